/*
 * Answers the advert-materials request with the account's own list or, when none is set, with a
 * default list whose image addresses start at this server's base address.
 */
#include "sim/servers/MaterialsRoutes.h"

#include "sim/servers/Route.h"
#include "sim/servers/Servers.h"

namespace sim {
namespace {

// The header is checked before the query, so a request that carries an authorization and lacks
// app_key gets 401, not 400.
ServerReply Materials(const ServerRequest& request, Account& account) {
    if (!request.Header("Authorization").empty()) return ServerReply::Envelope(401, "no authorization is taken here");
    if (request.Param("app_key").empty()) return ServerReply::Envelope(400, "app_key is required");
    nlohmann::json materials = account.With([](Account::Data& data) {
        auto it = data.values.find("materials");
        // A stored value replaces the default list whole; the two are not merged.
        return it == data.values.end() ? MaterialsRoutes::DefaultMaterials(Servers::BaseUrl()) : *it;
    });
    return ServerReply::Ok(materials);
}

const RouteRegistration materialsRoute("GET", MaterialsRoutes::MaterialsPath, &Materials);

} // namespace

nlohmann::json MaterialsRoutes::DefaultMaterials(const std::string& base) {
    // The paths begin with a slash, so base must not end with one.
    const auto at = [&base](const char* path) { return base + path; };
    return nlohmann::json::array({
        {{"placement_id", "home_banner"}, {"country_code", "br,mx"},
         {"urls", {at("/static/materials/home_latam_1.png"), at("/static/materials/home_latam_2.png")}}},
        {{"placement_id", "home_banner"}, {"country_code", ""}, {"urls", {at("/static/materials/home_1.png")}}},
        {{"placement_id", "offer_wall"}, {"country_code", ""}, {"urls", {at("/static/materials/offer_wall.png")}}},
    });
}

} // namespace sim
