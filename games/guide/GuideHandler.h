#pragma once
#include "engine/core/GameObject.h"
#include "games/tables/GameTables.h"

#include <array>
#include <string>

namespace games {

class GuideManagerComponent;

// Runs one guide step by its handle type: opens the guide view, points at, cuts holes around or
// shows the objects the step names, waits, stops time, and moves on as the step says. A step whose
// object cannot be found ends the guide: a guide pointing at nothing would refuse every tap.
class GuideHandler {
public:
    explicit GuideHandler(GuideManagerComponent* manager);
    ~GuideHandler();

    GuideManagerComponent* manager;
    std::array<std::string, 2> strs;
    std::array<std::string, 2> strs2;

    void HandleGuide(const TableGuide& gDazi);
    // An object below a window: "UIMain" is the root view, "UIGuide" the guide view; null (logged)
    // when the window or the path is not there.
    static engine::GameObject* Find(const std::string& window, const std::string& path);
};

// Hooks of the guide for features outside the games (none act here) and closing every view.
class GuideExtendsWrap {
public:
    static inline GuideHandler* handle = nullptr;
    static void Handle(int ty, GuideManagerComponent* manager, const TableGuide& gDazi);
    // Closes every games' view but the root view.
    static void CloseAllWindow();
};

} // namespace games
