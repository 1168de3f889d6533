#pragma once
#include "sdk/core/SDKViewLifeListener.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace sdk {

// The page models above the core, as the core reaches them: by the name of their scene type
// ("Slot", "OfflineBox", "NewLuckyWheel"). The core knows the pages only as enumerations; each model
// hands down what the core may ask of it with a PageModelRegistration while the SDK loads, as
// templates register. A name that nobody registered, or a call a model did not give, does nothing.
class PageModels {
public:
    struct Calls {
        std::function<void(std::shared_ptr<SDKViewLifeListener>)> show;      // from an entrance
        std::function<void(std::shared_ptr<SDKViewLifeListener>)> autoShow;  // at login
        std::function<void(int)> setCurrentLevel;                             // the day's count
    };

    // Kept for the life of the program: registrations run once, while the SDK loads.
    static void Register(std::string typeName, Calls calls);
    static void Show(const std::string& typeName, std::shared_ptr<SDKViewLifeListener> listener);
    static void AutoShow(const std::string& typeName, std::shared_ptr<SDKViewLifeListener> listener);
    // Every registered model's count of the day back to 0: the daily reset.
    static void ResetCurrentLevels();
};

// A static object of this type registers a page model's calls while the SDK loads.
struct PageModelRegistration {
    PageModelRegistration(std::string typeName, PageModels::Calls calls) {
        PageModels::Register(std::move(typeName), std::move(calls));
    }
};

// The calls of a model of the usual shape (a ViewModel<T> with Show and SetCurrentLevel).
template <class Model>
PageModels::Calls ModelCalls() {
    return {[](std::shared_ptr<SDKViewLifeListener> listener) { Model::Instance()->Show(std::move(listener)); }, {},
            [](int level) { Model::Instance()->SetCurrentLevel(level); }};
}

} // namespace sdk
