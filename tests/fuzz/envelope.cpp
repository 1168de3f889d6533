// A server's answer as the SDK reads it: the envelope, the text with null members made empty, and a
// few of the records the answers carry.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/text/Json.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/JQEnterSdkConfig.h"
#include "sdk/core/LoginInfo.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    auto envelope = sdk::ServerEnvelope::Read(text);
    if (!envelope && envelope.error().empty()) std::abort();
    if (envelope) {
        const auto object = envelope->DataObject();
        (void)engine::json::FromJson<sdk::ConfigModel>(object);
        (void)engine::json::FromJson<sdk::JQEnterSdkConfig>(object);
        (void)engine::json::FromJson<sdk::LoginInfo>(envelope->data);
        (void)object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    (void)sdk::SDKTool::NullMembersToEmpty(text);
    (void)engine::json::Parse<sdk::LoginInfo>(text);
    // What the records read is written back the same way the SDK sends it.
    if (auto login = engine::json::Parse<sdk::LoginInfo>(text)) (void)engine::json::Serialize(*login);
    return 0;
}
