#include "games/cashrain/CashRainComponent.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"

#include <nlohmann/json.hpp>

namespace games {
namespace {

// The envelope's code and message; an answer that does not read is a failure with the parser's text.
bool Succeeded(const std::string& answer, std::string& msg) {
    auto parsed = engine::json::ParseValue(answer);
    if (!parsed || !parsed->is_object()) {
        msg = parsed ? "the answer is not an object" : parsed.error();
        return false;
    }
    const nlohmann::json& json = *parsed;
    if (auto it = json.find("msg"); it != json.end() && it->is_string()) msg = it->get<std::string>();
    auto code = json.find("code");
    return code != json.end() && code->is_number_integer() && code->get<long long>() == 0;
}

}  // namespace

void CashRainComponent::GetGameData(std::function<void()> success, std::function<void(const std::string&)> fail) {
    auto* host = sdk::SDKGaming::instance.Get();
    if (!host) {
        if (fail) fail("no SDK host");
        return;
    }
    auto self = engine::Ref<CashRainComponent>(this);
    host->StartCoroutine(sdk::SDKTool::SendGetRequest(
        sdk::FrameConst::ServerHost() + "/api/money_rain", nullptr,
        [self, success, fail](const std::string& answer) {
            if (!self) return;
            std::string msg;
            if (Succeeded(answer, msg)) {
                if (success) success();
                return;
            }
            engine::Log::Error("<color=#FF0000>主界面</color> 返回结果=" + msg);
            if (fail) fail(msg);
        },
        [self, fail](const std::string& error) {
            if (!self) return;
            engine::Log::Error("<color=#FF0000>主界面</color> 返回结果=" + error);
            if (fail) fail(error);
        }));
}

void CashRainComponent::GetGameConfig(std::function<void()> finish, std::function<void()> fail) {
    auto* host = sdk::SDKGaming::instance.Get();
    if (!host) {
        if (fail) fail();
        return;
    }
    auto self = engine::Ref<CashRainComponent>(this);
    host->StartCoroutine(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/game/config", R"({"data":{"gameCode":"money_rain"}})",
        [self, finish, fail](const std::string& answer) {
            if (!self) return;
            std::string msg;
            if (Succeeded(answer, msg)) {
                if (finish) finish();
                return;
            }
            engine::Log::Error("<color=#FF0000>游戏配置数据失败</color> 返回结果=" + msg);
            if (fail) fail();
        },
        [self, fail](const std::string& error) {
            if (!self) return;
            engine::Log::Error("<color=#FF0000>游戏配置数据失败</color> 返回结果=" + error);
            if (fail) fail();
        }));
}

} // namespace games
