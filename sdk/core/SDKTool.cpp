/*
 * Sends the SDK's HTTP requests and passes their outcome to callbacks, beside small helpers for
 * icons, particle layers, colours and folders. The two request coroutines check the login state in
 * FrameConst, wait for the transfer and then call the success or the failure action; GetConfig
 * starts one of them on SDKGaming's instance and unpacks the answer. GET answers go through
 * NullMembersToEmpty before the log and the caller see them, while POST answers are handed on as
 * received.
 */
#include "sdk/core/SDKTool.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "engine/text/Json.h"
#include "engine/ui/Image.h"
#include "framework/LoadUtils.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PersonalData.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/ServerEnvelope.h"

#include <filesystem>
#include <system_error>

namespace sdk {
namespace {

// Compact JSON. Bytes that are not valid UTF-8 become the replacement character; with the
// library's default handler, dump would throw on them.
std::string Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Requests and answers go to the log with the player's personal data masked.
void LogGet(const std::string& url, const std::string& result, long status) {
    engine::Log::Info("<color=#00FF00>Get</color> " + PersonalData::Mask(url) + " ,返回结果=" + PersonalData::Mask(result) +
                      ",结果码=" + std::to_string(status));
}

// Only members: the answers' records read absent texts as empty, and a null inside an array is a
// value of its own.
bool ReplaceNullMembers(nlohmann::ordered_json& value) {
    // Works in place and tells whether anything changed: {"a":null,"b":[null,{"c":null}]} becomes
    // {"a":"","b":[null,{"c":""}]}. A null at the top level stays too.
    bool changed = false;
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (member.is_null()) {
                member = "";
                changed = true;
            } else {
                // The call stands left of the ||: with `changed` first, an earlier replacement
                // would short-circuit it and leave the nulls deeper down in place.
                changed = ReplaceNullMembers(member) || changed;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) changed = ReplaceNullMembers(element) || changed;
    }
    return changed;
}

// A string goes out without its JSON quotes, other values as their JSON text: 5 as "5", true as
// "true", null as "null".
std::string ValueText(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : Dump(value);
}

}  // namespace

std::string SDKTool::EscapeQuery(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // char may be signed; without this cast a byte above 0x7F could turn negative and index
        // outside `hex`.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else {
            // The high half of the byte comes first: a space (0x20) gives "%20", and a two-byte
            // UTF-8 letter such as C3 A9 gives "%C3%A9".
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string SDKTool::NullMembersToEmpty(const std::string& text) {
    auto parsed = engine::json::ParseOrderedValue(text);
    if (!parsed) return text;
    // Handing back the received text keeps its spacing and number spelling; only an answer that
    // really changed is written anew, with its members in the same order.
    if (!ReplaceNullMembers(*parsed)) return text;
    return Dump(*parsed);
}

// The texts and actions are taken by value because they are used after the wait, when the caller's
// own variables may be gone.
engine::Coroutine SDKTool::SendPostRequest(std::string url, std::string bodyStr, TextAction success, TextAction fail) {
    // AdHeader is dereferenced below, so it has to be present before the request is built.
    if (!FrameConst::loginInfo || !FrameConst::AdHeader) {
        if (fail) fail("login info is null");
        co_return;
    }
    auto request = engine::WebRequest::Post(url, bodyStr);
    request.SetRequestHeader("Authorization", *FrameConst::AdHeader);
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetTimeout(PostTimeoutSeconds);
    co_await request;
    const std::string status = std::to_string(request.ResponseCode());
    if (!request.Succeeded() || request.ResponseCode() != 200) {
        engine::Log::Info("<color=#00FF00>POST</color> " + PersonalData::Mask(url) + " ,参数=" + PersonalData::Mask(bodyStr) +
                          ", 返回结果=" + request.Error() + ", 服务器返回结果=" + PersonalData::Mask(request.Text()) +
                          ",结果码=" + status);
        std::string reason = request.Text().empty() ? request.Error() : request.Text();
        // A status other than 200 with neither body nor transfer error still says what went wrong.
        if (reason.empty()) reason = "HTTP " + status;
        if (fail) fail(reason);
        co_return;
    }
    engine::Log::Info("<color=#00FF00>POST</color> " + PersonalData::Mask(url) + " ,参数=" + PersonalData::Mask(bodyStr) +
                      ", 返回结果=" + PersonalData::Mask(request.Text()) + ",结果码=" + status);
    if (success) success(request.Text());
}

engine::Coroutine SDKTool::SendGetRequest(std::string url, nlohmann::ordered_json data, TextAction success,
                                          TextAction fail, bool authorize) {
    // The login is needed even when `authorize` is false; that flag only lifts the demand for a
    // header.
    if (!FrameConst::loginInfo) {
        engine::Log::Error("logininfo is null");
        if (fail) fail("logininfo is null");
        co_return;
    }
    // Without a header the request could not be sent as the servers expect; the caller hears of it
    // at once instead of waiting for an answer that never comes.
    if (authorize && !FrameConst::AdHeader) {
        engine::Log::Error("login info is null");
        if (fail) fail("login info is null");
        co_return;
    }
    std::string fullUrl = url;
    // {"a":"x y","n":5} appends "?a=x%20y&n=5". The '?' is added for any object, even an empty
    // one, so `url` should come without a query of its own; null data leaves it as it is.
    if (data.is_object()) {
        fullUrl += '?';
        bool first = true;
        for (const auto& [key, value] : data.items()) {
            if (!first) fullUrl += '&';
            first = false;
            fullUrl += EscapeQuery(key) + "=" + EscapeQuery(ValueText(value));
        }
    }
    auto request = engine::WebRequest::Get(fullUrl);
    if (authorize) request.SetRequestHeader("Authorization", *FrameConst::AdHeader);
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetTimeout(GetTimeoutSeconds);
    co_await request;
    if (!request.Succeeded() || request.ResponseCode() != 200) {
        // Unlike the POST, the answer's body plays no part in the reason: a 404 with an empty
        // transfer error fails with "HTTP 404".
        std::string reason = request.Error().empty() ? "HTTP " + std::to_string(request.ResponseCode()) : request.Error();
        LogGet(fullUrl, reason, request.ResponseCode());
        if (fail) fail(reason);
        co_return;
    }
    const std::string text = NullMembersToEmpty(request.Text());
    LogGet(fullUrl, text, request.ResponseCode());
    if (success) success(text);
}

void SDKTool::GetConfig(std::function<void(const ConfigModel&)> success, TextAction fail) {
    SDKGaming* host = SDKGaming::instance.Get();
    // All failures of this request meet here, those of the transfer included, so each writes one
    // log line and calls `fail` once. It holds a copy of `fail`, since it runs after GetConfig has
    // returned.
    auto failed = [fail](const std::string& reason) {
        engine::Log::Error("<color=#FF0000>请求通用配置失败</color> 返回结果=" + reason);
        if (fail) fail(reason);
    };
    if (!host) {
        failed("no SDK host object");
        return;
    }
    // Unpacks the answer layer by layer: the envelope, its own verdict, data.config, then the
    // record. The first layer that does not fit ends the chain through `failed`.
    auto answered = [success, failed](const std::string& text) {
        auto reply = ServerEnvelope::Read(text);
        if (!reply) return failed("malformed answer: " + reply.error());
        if (!reply->Ok()) return failed(reply->msg);
        // Starts as null, so an answer without data.config needs no branch of its own: it fails
        // the object check below.
        nlohmann::json config;
        if (reply->data.is_object() && reply->data.contains("config")) config = reply->data["config"];
        // Some servers send the configuration as a text holding JSON.
        if (config.is_string()) {
            // Only one layer of text is opened; a text that holds another text fails the object
            // check.
            auto inner = engine::json::ParseValue(config.get_ref<const std::string&>());
            if (!inner) return failed("data.config: " + inner.error());
            config = std::move(*inner);
        }
        if (!config.is_object()) return failed("data.config: expected an object");
        auto model = engine::json::FromJson<ConfigModel>(config);
        if (!model) return failed("data.config: " + model.error());
        if (success) success(*model);
    };
    host->StartCoroutine(SendPostRequest(FrameConst::ServerHost() + "/api/game/config",
                                         R"({"data": {"gameCode": "client_json"}})", answered, failed));
}

void SDKTool::PingUrl(std::string fullUrl) {
    auto request = engine::WebRequest::Get(fullUrl);
    request.SetTimeout(GetTimeoutSeconds);
    // Set before Send, so the handler is in place when the answer comes; it owns a copy of the URL
    // because this function has returned by then.
    request.OnCompleted([fullUrl](engine::WebRequest& done) {
        const bool ok = done.Succeeded() && done.ResponseCode() == 200;
        LogGet(fullUrl, ok ? NullMembersToEmpty(done.Text()) : done.Error(), done.ResponseCode());
    });
    // The host is optional here: without one the ping still goes out, whereas GetConfig gives up.
    if (SDKGaming* host = SDKGaming::instance.Get()) request.SetHost(engine::Ref<SDKGaming>(host));
    request.Send();
}

void SDKTool::SetCurrencyIcon(engine::Ref<engine::Image> image, const std::string& sysCode, const std::string& url) {
    engine::Image* target = image.Get();
    if (!target || target->IsDestroyed()) return;
    std::shared_ptr<engine::Sprite> sprite;
    if (const SDKConfig* config = SDKConfig::Instance()) {
        // The last entry of a code wins: a later entry of the asset overrides an earlier one.
        const CoinCodes* match = nullptr;
        for (const auto& coin : config->currencyConfig)
            if (coin.sysCode == sysCode) match = &coin;
        // A match without an image path, or whose sprite does not load, leaves `sprite` empty, and
        // the picture at `url` gets its turn below.
        if (match && !match->image.empty()) sprite = engine::Resources::Load<engine::Sprite>(match->image);
    }
    if (sprite) {
        target->SetSprite(std::move(sprite));
        target->SetPreserveAspect(true);
        return;
    }
    if (!url.empty()) fw::LoadUtils::SetImage(url, target);
}

void SDKTool::SetParticleLayer(engine::GameObject* root, const std::string& sortingLayerName, int sortingOrder) {
    if (!root) return;
    for (auto* system : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        engine::GameObject* object = system->GetGameObject();
        // A system that has never been active has not added its renderer yet; it keeps this one.
        auto* renderer = object->GetComponent<engine::ParticleSystemRenderer>();
        if (!renderer) renderer = object->AddComponent<engine::ParticleSystemRenderer>();
        renderer->SetSortingLayerName(sortingLayerName);
        // 0 is an order like others and is applied; only negative values, such as the default -1,
        // leave the renderer's order alone.
        if (sortingOrder >= 0) renderer->SetSortingOrder(sortingOrder);
    }
}

void SDKTool::SetParticleLayer(engine::Transform* root, const std::string& sortingLayerName, int sortingOrder) {
    SetParticleLayer(root ? root->GetGameObject() : nullptr, sortingLayerName, sortingOrder);
}

engine::Coroutine SDKTool::Invoke(float delayTime, std::function<void()> action) {
    // `action` is a by-value parameter and so lives in the coroutine through the wait; what it
    // captures by reference must last as long.
    co_await engine::Seconds(delayTime);
    if (action) action();
}

engine::Color SDKTool::HexToColor(const std::string& hex) {
    // The exact length also keeps the index i * 2 + j below within 0 to 7.
    if (hex.size() != 8) return engine::Color::clear();
    float parts[4];
    for (int i = 0; i < 4; ++i) {
        unsigned value = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = hex[static_cast<size_t>(i * 2 + j)];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return engine::Color::clear();
            // The first digit of a pair weighs 16: "80" gives 8 * 16 + 0 = 128, which is about
            // 0.502 after the division. "FF800040" thus reads as 1, 0.502, 0 and 0.251.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

bool SDKTool::IsPhone() {
    const int width = engine::Screen::Width();
    // The width check guards the division. 1080 x 1920 gives about 1.78 and counts as a phone; 720
    // x 1080 gives exactly 1.5 and does not.
    return width > 0 && static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) > 1.5f;
}

bool SDKTool::DeleteADirectory(const std::string& path) {
    std::error_code ec;
    // The error_code forms report failures without throwing. A missing path or a plain file ends
    // here with false and is not touched.
    if (!std::filesystem::is_directory(path, ec)) return false;
    // Removal can stop partway, so false may also mean that some of the contents are already gone.
    std::filesystem::remove_all(path, ec);
    return !ec;
}

} // namespace sdk
