#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"
#include "sdk/core/LogVO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}

namespace sdk {

// The SDK log page: every log line of the app while the page exists, and a configuration panel. It
// shows only what the engine's log hands its listeners, which is already redacted; the panel never
// shows keys, tokens or the authorization header.
class JQLog : public JQView {
public:
    static inline engine::Ref<JQLog> Instance;

    struct LogItem {
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::Text> text;
        LogVO log;
    };

    engine::Ref<engine::GameObject> logRoot, textParent, logTxtObj;
    engine::Ref<engine::GameObject> switchBtn, clearBtn, copyBtn, configCopyBtn, showAdDebugBtn;
    engine::Ref<engine::Text> configText;
    std::vector<LogItem> logList;
    int click = 0;
    std::int64_t lastClickTime = 0;  // device clock, milliseconds

    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void OnSwitchClick();
    void OnClearClick();
    void OnCopyClick();
    void OnConfigCopyClick();
    void OnShowAdDebugClick();
    void FillConfig();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddLogToView(const LogVO& log);
    int listenerId_ = -1;
};

} // namespace sdk
