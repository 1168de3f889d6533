#include "sdk/core/SDKReport.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "sdk/core/TrackModel.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

std::string ValuesJson(const ReportValues& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void SDKReport::Report(const std::string& eventName, const ReportValues& values) {
    engine::Log::Info("<color=#737373>上报事件：" + eventName + ", 属性：" + ValuesJson(values) + "</color>");
    TrackModel::ReportEvent(eventName, values);
}

void SDKReport::TrackLogin(double interval, bool isSuccessful) {
    Report("sdk_login", {{"interval", engine::Format("{0:N2}", interval)}, {"is_successful", isSuccessful ? "1" : "0"}});
}

void SDKReport::TrackOnlineTime(int time) { Report("online_time", {{"interval", std::to_string(time)}}); }

} // namespace sdk
