// The native callback message "id|part|part|part" as the device sends it, delivered to bound actions
// that read their payload the way the SDK's own do (a login JSON, an envelope).
#include "tests/fuzz/FuzzTarget.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/text/Json.h"
#include "framework/StringUtils.h"
#include "sdk/core/LoginInfo.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/ServerEnvelope.h"

#include <memory>
#include <string>

namespace {

sdk::SDKGaming& Host() {
    static auto* harness = new engine::testing::Harness();  // kept for the whole run
    static sdk::SDKGaming* host = [] {
        (void)harness;
        auto* object = engine::GameObject::Create(sdk::SDKGaming::ObjectName);
        engine::GameObject::Create("SDKCamera", object);
        auto* made = object->AddComponent<sdk::SDKGaming>();
        made->bindCallBack([](const std::string& payload) {
            auto pieces = fw::StringUtils::Split(payload, '|');
            if (pieces.size() >= 2) (void)engine::json::Parse<sdk::LoginInfo>(pieces[1]);
        });
        made->bindCallBack([](const std::string& payload) { (void)sdk::ServerEnvelope::Read(payload); });
        sdk::CallbackOptions once;
        once.singleAnswer = true;
        made->bindCallBack([](const std::string&) {}, once);
        return made;
    }();
    return *host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Host().SDKCallBack(std::string(fuzz::Text(data, size)));
    return 0;
}
