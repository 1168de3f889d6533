#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace sim {

// The advert-materials service, an outside service with a base address of its own (the host setting
// "materials"; the stand-in serves it beside the maker's servers): GET "/v1/materials/get" with the
// query member "app_key", unsigned. It answers the envelope with an array of {placement_id,
// country_code, urls}. A request that carries an authorization header is refused: the SDK's header
// must never leave for an outside service.
class MaterialsRoutes {
public:
    static constexpr const char* MaterialsPath = "/v1/materials/get";
    // The materials of a fresh account (the account value "materials" replaces them), their images
    // at absolute addresses under `base`.
    static nlohmann::json DefaultMaterials(const std::string& base);
};

} // namespace sim
