/*
 * Ties an entrance button to the page named by its sceneType: Start wires the tap and then sets
 * the button's visibility from the page's switch. The second class writes page events to the log,
 * each line led by the text given at construction.
 */
#include "sdk/core/JQEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/PageModels.h"

namespace sdk {

void JQEntrance::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The handler holds a Ref and checks it, so a tap does nothing once the Ref gives null.
        auto self = engine::Ref<JQEntrance>(this);
        button->onClick.Add(self, [self] {
            if (auto* entrance = self.Get()) entrance->OpenView();
        });
    }
    FlushUI();
}

// The switch is read only at this moment; after it changes, call this again.
void JQEntrance::FlushUI() { GetGameObject()->SetActive(JQSDK::SceneEntrance(sceneType)); }

void JQEntrance::OpenView() {
    switch (sceneType) {
    case SceneType::Slot:
    case SceneType::ScratchCard:
    // Switched off, the turntable's entrance never shows; its model refuses a show all the same.
    case SceneType::Turntable: PageModels::Show(ToString(sceneType), nullptr); break;
    default: break;
    }
}

void FriendsPrizeLifeListener::OnShow() { engine::Log::Info(type_ + " OnShow"); }
void FriendsPrizeLifeListener::OnOpen() { engine::Log::Info(type_ + " OnOpen"); }
void FriendsPrizeLifeListener::OnFail(const std::string& error) { engine::Log::Info(type_ + "打开失败，因为" + error); }
void FriendsPrizeLifeListener::OnHide() { engine::Log::Info(type_ + " OnHide"); }
void FriendsPrizeLifeListener::OnDestroy() { engine::Log::Info(type_ + " OnDestroy"); }

} // namespace sdk
