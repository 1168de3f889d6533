#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/SceneType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {
class Camera;
class Transform;
}

namespace sdk {

// Creates, shows, hides and destroys the SDK's pages by type, from the three resource maps; gives
// each page its camera and sorting order, tells the page's listener, takes the advert banner away
// around the reward pages and reports how long each page was open. The manager owns the pages: every
// page closes through it. Main thread only.
class SDKUIManager {
public:
    static SDKUIManager* Instance();

    // The pages that exist (shown or hidden). An entry whose object died by other means counts as
    // no page: it is dropped at the next look.
    std::map<SceneType, engine::Ref<engine::GameObject>> viewDic;
    std::map<SceneCommonType, engine::Ref<engine::GameObject>> commonViewDic;
    std::map<ExtendsSceneType, engine::Ref<engine::GameObject>> extendsViewDic;
    // When each page was last shown (device clock, milliseconds), by its type's name; shared by
    // the three families.
    std::map<std::string, std::int64_t> viewOpenDateTime;

    // The camera object of the SDK pages ("SDKGaming/SDKCamera"); set by the SDK host object.
    engine::Ref<engine::GameObject> uiCamera;

    // Parent of every page: the transform of "SDKGaming" when none was set.
    engine::Transform* UIRoot();
    void SetUIRoot(engine::Transform* root);
    // The camera every page's canvas is given; found under "SDKGaming/SDKCamera" when unset. Null
    // without one: the pages then draw as overlays.
    engine::Camera* UICamera();

    void ShowView(SceneType type, std::shared_ptr<SDKViewLifeListener> listener);
    void ShowView(ExtendsSceneType type, std::shared_ptr<SDKViewLifeListener> listener);
    // A sortingOrder of 1 or more is the page's order; else the common base plus the view count.
    // Returns the page, null when the type has no configuration.
    engine::GameObject* ShowView(SceneCommonType type, std::shared_ptr<SDKViewLifeListener> listener,
                                 int sortingOrder = 0);

    void HideView(SceneType type);
    void HideView(SceneCommonType type);
    void HideView(ExtendsSceneType type);
    void DestroyView(SceneType type);
    void DestroyView(SceneCommonType type);
    void DestroyView(ExtendsSceneType type);

    // The page exists and its object is active.
    bool IsShow(SceneType type);
    bool IsShow(ExtendsSceneType type);
    // The page object of a type, null when there is none.
    engine::GameObject* GetView(SceneType type);
    engine::GameObject* GetView(SceneCommonType type);
    engine::GameObject* GetView(ExtendsSceneType type);

    // 10 x the pages of all three families, hidden ones included, less one for a float box.
    int GetViewCount();

    // A page object is going away (its base's OnDestroy). When the table still holds it, it was
    // destroyed by other means than DestroyView (a scene change, a stray Destroy): it leaves the
    // table, gives the banner back once and reports its "page_take", as a destroy would.
    void PageDestroyed(SceneType type, const engine::GameObject* page);
    void PageDestroyed(SceneCommonType type, const engine::GameObject* page);
    void PageDestroyed(ExtendsSceneType type, const engine::GameObject* page);
    // Drops the table's entry of a page that is gone, settling the banner and the open time.
    void ForgetPage(SceneType type);
    void ForgetPage(SceneCommonType type);
    void ForgetPage(ExtendsSceneType type);

    static constexpr int _sortingOrder = 100;
    static constexpr int _bottomSortingOrder = 10;
    static constexpr int _topSortingOrder = 1000;

private:
    void PruneDead();
    void RecordOpen(const std::string& name);
    void ReportTake(const std::string& name);
    engine::GameObject* Staging();
    engine::GameObject* Create(const std::string& view);
    void Activate(engine::GameObject* page, const std::string& sortingLayer, int sortingOrder);
    void LayerParticles(engine::GameObject* page);

    engine::Ref<engine::Transform> uiRoot_;
    engine::Ref<engine::GameObject> staging_;
    // The reward pages that took the banner away and have not given it back (shown, not hidden).
    std::set<SceneType> bannerTaken_;
};

} // namespace sdk
