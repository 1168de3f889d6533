#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace sdk {

struct ConfigModel;

// Every request of the SDK and its pages to the maker's servers, as stepwise tasks to start on the
// SDK host object, plus a few small utilities. Each request ends in exactly one call of its success
// or its failure action, never retries, and never writes the authorization header to the log.
class SDKTool {
public:
    using TextAction = std::function<void(const std::string&)>;

    // The transfers' time-outs in whole seconds; tests of the time-out path shorten them.
    static inline int PostTimeoutSeconds = 20;
    static inline int GetTimeoutSeconds = 10;

    // JSON POST of `bodyStr` (an empty body sends none) with the login's authorization header;
    // time-out 20 s. A transfer error or a status other than 200 fails with the server's answer
    // when there is one, else the transfer's error; a 200 succeeds with the answer as received.
    static engine::Coroutine SendPostRequest(std::string url, std::string bodyStr, TextAction success,
                                             TextAction fail);

    // GET with the members of `data` (a JSON object, or null for none) as query parameters, keys and
    // values percent-encoded, in the object's order; time-out 10 s. JSON null members of the answer
    // arrive as empty texts. `authorize` false leaves the authorization header out (services outside
    // the maker's servers).
    static engine::Coroutine SendGetRequest(std::string url, nlohmann::ordered_json data, TextAction success,
                                            TextAction fail, bool authorize = true);

    // The operational configuration (POST "/api/game/config" for "client_json"): `success` gets
    // `data.config` read into its record, whether the server sent it as an object or as a text
    // holding JSON. Anything that does not read into the record fails, once, naming what was wrong.
    static void GetConfig(std::function<void(const ConfigModel&)> success, TextAction fail);

    // A GET of the full URL without headers whose answer is only logged.
    static void PingUrl(std::string fullUrl);

    static engine::Coroutine Invoke(float delayTime, std::function<void()> action);

    // The currency's sprite on `image`, aspect kept: the last coin system of the SDK configuration
    // with this `sysCode`; without one, the picture at `url` (unless empty) through the image loader.
    // A missing or destroyed image is left alone.
    static void SetCurrencyIcon(engine::Ref<engine::Image> image, const std::string& sysCode, const std::string& url);
    // Every particle system under `root`, inactive ones included, drawn on `sortingLayerName`, and at
    // `sortingOrder` unless it is negative (then each keeps its order). A null root does nothing.
    static void SetParticleLayer(engine::GameObject* root, const std::string& sortingLayerName, int sortingOrder = -1);
    static void SetParticleLayer(engine::Transform* root, const std::string& sortingLayerName, int sortingOrder = -1);

    // Eight hexadecimal digits RRGGBBAA; anything else reads as clear.
    static engine::Color HexToColor(const std::string& hex);
    // Screen height / width above 1.5.
    static bool IsPhone();
    // Deletes the directory with everything in it; false on any failure.
    static bool DeleteADirectory(const std::string& path);

    // Percent-encoding of a query part: everything but letters, digits and "-_.~".
    static std::string EscapeQuery(const std::string& text);
    // The answer with every JSON null member made an empty text; a text that is not JSON, or holds
    // no null member, comes back unchanged.
    static std::string NullMembersToEmpty(const std::string& text);
};

} // namespace sdk
