#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/SceneType.h"

#include <memory>
#include <set>

namespace sdk {

// Stand-in until the SDK view manager arrives: it keeps which reward pages were asked for and tells
// their listeners, without making any page. The real view manager replaces this class in place
// with the same names.
class SDKUIManager {
public:
    static SDKUIManager* Instance();

    // The camera of the SDK pages (its object, "SDKGaming/SDKCamera"); set by the SDK host object.
    engine::Ref<engine::GameObject> uiCamera;

    void ShowView(SceneType type, std::shared_ptr<SDKViewLifeListener> listener);
    void HideView(SceneType type);
    void DestroyView(SceneType type);
    bool IsShow(SceneType type) const;

private:
    std::set<SceneType> shown_;
};

} // namespace sdk
