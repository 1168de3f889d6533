/*
 * Opens, hides and destroys pages of three families, each with its own table of objects, and
 * settles what a page leaves behind. A new page passes from its configuration through Create,
 * OnShow, Activate and OnOpen into its table; one already there is reactivated and reordered.
 * Show, hide, destroy and get look pages up through Live, which turns an entry with a dead object
 * into a ForgetPage call. The SceneType family also tracks in bannerTaken_ which pages hold the
 * banner back. An open time is written at each successful show and used up by the page_take
 * report.
 */
#include "sdk/core/SDKUIManager.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/core/JQExtendsView.h"
#include "sdk/core/JQView.h"
#include "sdk/core/SDKCommonResConfig.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKResConfig.h"

#include <string_view>
#include <vector>

namespace sdk {
namespace {

constexpr const char* missingConfigLog = "<color=#FF0000>{0} 打开失败，请检查 JQSDK->资源配置 </color>";
constexpr const char* missingExtendsConfigLog = "<color=#FF0000>{0} 打开失败，请检查 JQSDK->拓展资源配置 </color>";

// Replaces the first {0} only, whose three characters are the 3 given to replace; a pattern
// without the marker comes back unchanged.
std::string WithName(std::string_view pattern, const std::string& name) {
    std::string text(pattern);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
    return text;
}

void LogLife(const std::string& name, const char* event) {
    engine::Log::Info("<color=#0000FF>" + name + " " + event + "</color>");
}
// The common and extension families log hide and destroy here, while their OnShow and OnOpen go
// through LogLife like those of the first family.
void LogOtherLife(const std::string& name, const char* event) {
    engine::Log::Info("<color=#0000FFFF>" + name + " " + event + "</color>");
}

// The map must be one of the manager's own tables: for a dead object the key's type picks the
// ForgetPage overload, which erases from that table and invalidates the iterator, so nothing reads
// it afterwards. A mere lookup can therefore log a warning, report page_take and, for a SceneType,
// show the banner.
template <class Map, class Key>
engine::GameObject* Live(Map& map, Key key) {
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    if (auto* object = it->second.Get()) return object;
    // Destroyed by other means without its base hearing of it: there is no page any more, and what
    // the page held (the banner, its open time) is settled as a destroy would.
    SDKUIManager::Instance()->ForgetPage(key);
    return nullptr;
}

// A page shown again takes the new listener and hears only OnOpen.
template <class View>
void ReopenPage(engine::GameObject* page, const std::shared_ptr<SDKViewLifeListener>& listener,
                const std::string& name) {
    // The assignment is made for a null listener too, so reopening a page without one cuts the
    // earlier listener off from later hide and destroy events.
    if (auto* view = page->GetComponent<View>()) view->listener = listener;
    if (listener) {
        listener->OnOpen();
        LogLife(name, "OnOpen");
    }
}

// A newly made page (still inactive) takes its listener and type, and hears OnShow before it wakes.
template <class View, class Type>
void ShowNewPage(engine::GameObject* page, const std::shared_ptr<SDKViewLifeListener>& listener, Type type,
                 const std::string& name) {
    // Hide and destroy read the listener from this component. A page lacking it still gets OnShow
    // and OnOpen, which use the parameter, but no OnHide or OnDestroy.
    if (auto* view = page->GetComponent<View>()) {
        view->listener = listener;
        view->sceneType = type;
    }
    if (listener) {
        listener->OnShow();
        LogLife(name, "OnShow");
    }
}

// The page is active: its listener hears OnOpen.
void OpenNewPage(const std::shared_ptr<SDKViewLifeListener>& listener, const std::string& name) {
    if (listener) {
        listener->OnOpen();
        LogLife(name, "OnOpen");
    }
}

// Common and extension pages never take the banner: hiding and destroying one only tells its listener.
template <class View, class Map, class Key>
void HideOtherPage(Map& map, Key type) {
    engine::GameObject* page = Live(map, type);
    if (!page) return;
    // Deactivation comes before OnHide, so the listener finds the page already inactive. The table
    // entry and the open time both stay: a later show reuses the object, and hidden time counts
    // until then.
    page->SetActive(false);
    auto* view = page->GetComponent<View>();
    if (view && view->listener) {
        view->listener->OnHide();
        LogOtherLife(ToString(type), "OnHide");
    }
}

// Returns the destroyed page's name, empty when there was none.
template <class View, class Map, class Key>
std::string DestroyOtherPage(Map& map, Key type) {
    engine::GameObject* page = Live(map, type);
    if (!page) return {};
    std::string name = ToString(type);
    if (auto* view = page->GetComponent<View>(); view && view->listener) {
        // The local shared_ptr keeps the listener alive through its own callback, even if that
        // callback resets the one held by the view.
        auto listener = view->listener;
        listener->OnDestroy();
        LogOtherLife(name, "OnDestroy");
    }
    engine::Object::Destroy(page);
    // With the entry gone, a later PageDestroyed for this object finds no match and settles
    // nothing again.
    map.erase(type);
    return name;
}

template <class Map>
void PruneMap(Map& map) {
    // Two passes are needed because ForgetPage erases from this same map, which would invalidate
    // the iterator of the loop that finds the dead entries.
    std::vector<typename Map::key_type> dead;
    for (const auto& [type, page] : map)
        if (!page) dead.push_back(type);
    for (auto type : dead) SDKUIManager::Instance()->ForgetPage(type);
}

// The particle renderer's layer, whether it is a plain member or behind a setter.
template <class R>
void SetParticleLayer(R& renderer, const std::string& layer) {
    // Chosen at compile time: the test depends on R, so the branch that the renderer type could
    // not compile is discarded. That works only inside a template.
    if constexpr (requires { renderer.SetSortingLayerName(layer); }) renderer.SetSortingLayerName(layer);
    else renderer.sortingLayerName = layer;
}

// Accepts a null page and returns null for it or for a page without a canvas, so SetOrder can skip
// both quietly.
engine::Canvas* PageCanvas(engine::GameObject* page) { return page ? page->GetComponent<engine::Canvas>() : nullptr; }

void SetOrder(engine::GameObject* page, int order) {
    if (auto* canvas = PageCanvas(page)) canvas->SetSortingOrder(order);
}

} // namespace

SDKUIManager* SDKUIManager::Instance() {
    // Built on the first call and kept until the program exits, so the tables and cached
    // references are the same for all callers.
    static SDKUIManager manager;
    return &manager;
}

engine::Transform* SDKUIManager::UIRoot() {
    // The cached reference is used while its object lives; once it is empty the host is searched
    // for again, and the result stays null if no such object exists.
    if (auto* root = uiRoot_.Get()) return root;
    if (auto* host = engine::GameObject::Find("SDKGaming")) uiRoot_ = host->GetTransform();
    return uiRoot_.Get();
}

void SDKUIManager::SetUIRoot(engine::Transform* root) { uiRoot_ = root; }

engine::Camera* SDKUIManager::UICamera() {
    // Searched for only while the reference is empty. An object that has no Camera component also
    // yields null, which Activate has to handle.
    if (!uiCamera) uiCamera = engine::GameObject::Find("SDKGaming/SDKCamera");
    auto* object = uiCamera.Get();
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

void SDKUIManager::PruneDead() {
    PruneMap(viewDic);
    PruneMap(commonViewDic);
    PruneMap(extendsViewDic);
}

int SDKUIManager::GetViewCount() {
    // Dead entries must go first or they would raise the order of new pages. Pruning settles them
    // through ForgetPage, so asking for the count can also show the banner and send reports.
    PruneDead();
    int pages = static_cast<int>(viewDic.size() + commonViewDic.size() + extendsViewDic.size());
    // The factor is applied after the subtraction: three pages with a FloatBox among them give 10
    // * (3 - 1) = 20, and a lone FloatBox gives 0. The steps of ten leave room between
    // neighbouring pages.
    if (viewDic.contains(SceneType::FloatBox)) --pages;
    return 10 * pages;
}

// Overwrites the earlier time, so showing a page again restarts its interval. The key is the bare
// name, so two families using the same name would share one entry.
void SDKUIManager::RecordOpen(const std::string& name) { viewOpenDateTime[name] = engine::Clock::UtcNowMilliseconds(); }

void SDKUIManager::ReportTake(const std::string& name) {
    auto it = viewOpenDateTime.find(name);
    if (it == viewOpenDateTime.end()) return;
    const std::int64_t interval = engine::Clock::UtcNowMilliseconds() - it->second;
    // Erasing the entry lets each recorded show be reported at most once; a second call for the
    // same name returns above. A page last shown at 1000 ms and destroyed at 4500 ms reports
    // "3500", including any time it spent hidden.
    viewOpenDateTime.erase(it);
    ReportValues values;
    values.Set("interval", std::to_string(interval));
    values.Set("pageName", name);
    SDKReport::Report(SDKReportEvent::page_take, values);
}

engine::GameObject* SDKUIManager::Staging() {
    // One holder serves all pages and is made again if it has died. Without a root it is created
    // with no parent.
    if (auto* staging = staging_.Get()) return staging;
    auto* root = UIRoot();
    auto* staging = engine::GameObject::Create("SDKPageStaging", root ? root->GetGameObject() : nullptr);
    // Switched off while still empty, so that pages instantiated under it start out inactive in
    // the hierarchy.
    staging->SetActive(false);
    staging_ = staging;
    return staging;
}

// A page is made inside an inactive holder, so that it is told its listener and type, and its opener
// hears OnShow, before any of its own components wake; Activate then puts it in place.
engine::GameObject* SDKUIManager::Create(const std::string& view) {
    auto source = engine::Resources::Load<engine::GameObjectTemplate>(view);
    engine::GameObject* page = engine::Instantiate(source, Staging()->GetTransform(), true);
    if (!page) return nullptr;
    std::string name = page->Name();
    // The 7 is the length of "(Clone)": a page named "Slot(Clone)" becomes "Slot".
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    page->SetName(name);
    return page;
}

void SDKUIManager::Activate(engine::GameObject* page, const std::string& sortingLayer, int sortingOrder) {
    // The canvas is set up while the page still sits under the inactive holder, so its camera,
    // layer and order are ready when it wakes. Without a camera the canvas keeps the render mode
    // it came with.
    if (auto* canvas = PageCanvas(page)) {
        if (auto* camera = UICamera()) {
            canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        canvas->SetSortingLayerName(sortingLayer);
        canvas->SetSortingOrder(sortingOrder);
    }
    auto* transform = page->GetTransform();
    // Moving the page out of the holder is what lets it become active in the hierarchy. The local
    // position, scale and rotation are then reset, so no offset from the template remains.
    transform->SetParent(UIRoot(), false);
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalRotation(engine::Quaternion::identity());
    page->SetActive(true);
}

// Particles draw in the page's layer; their own orders stay.
void SDKUIManager::LayerParticles(engine::GameObject* page) {
    // Must run after Activate, which sets the layer name read here. The true argument takes in
    // inactive children, so effects switched on later are in the right layer too.
    if (auto* canvas = PageCanvas(page))
        for (auto* particles : page->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
            SetParticleLayer(*particles, canvas->SortingLayerName());
}

void SDKUIManager::ForgetPage(SceneType type) {
    // The erase doubles as the guard: only the call that really removes the entry goes on, so
    // Live, PruneMap and PageDestroyed may all report the same page. The listener hears nothing on
    // this path.
    if (viewDic.erase(type) == 0) return;
    const std::string name = ToString(type);
    engine::Log::Warning("<color=#0000FF>" + name + " destroyed outside the view manager</color>");
    if (bannerTaken_.erase(type) > 0) AdModel::ShowBanner(name);
    ReportTake(name);
}

void SDKUIManager::ForgetPage(SceneCommonType type) {
    if (commonViewDic.erase(type) == 0) return;
    engine::Log::Warning("<color=#0000FFFF>" + ToString(type) + " destroyed outside the view manager</color>");
    ReportTake(ToString(type));
}

void SDKUIManager::ForgetPage(ExtendsSceneType type) {
    if (extendsViewDic.erase(type) == 0) return;
    engine::Log::Warning("<color=#0000FFFF>" + ToString(type) + " destroyed outside the view manager</color>");
    ReportTake(ToString(type));
}

void SDKUIManager::PageDestroyed(SceneType type, const engine::GameObject* page) {
    auto it = viewDic.find(type);
    // Comparing the object as well as the type protects a newer page: if the entry already refers
    // to another object, the end of the old one leaves it alone.
    if (it != viewDic.end() && it->second.Get() == page) ForgetPage(type);
}

void SDKUIManager::PageDestroyed(SceneCommonType type, const engine::GameObject* page) {
    auto it = commonViewDic.find(type);
    if (it != commonViewDic.end() && it->second.Get() == page) ForgetPage(type);
}

void SDKUIManager::PageDestroyed(ExtendsSceneType type, const engine::GameObject* page) {
    auto it = extendsViewDic.find(type);
    if (it != extendsViewDic.end() && it->second.Get() == page) ForgetPage(type);
}

void SDKUIManager::ShowView(SceneType type, std::shared_ptr<SDKViewLifeListener> listener) {
    const std::string name = ToString(type);
    const SDKResConfig* resources = SDKResConfig::Instance();
    const SDKUIConfig* config = resources ? resources->GetConfig(type) : nullptr;
    // Checked before the banner or a table is touched, so a failure here has nothing to undo.
    if (!config) {
        if (listener) listener->OnFail("config is null");
        engine::Log::Error(WithName(missingConfigLog, name));
        return;
    }
    // With two other live pages, neither a FloatBox, a new Top page gets 1000 + 20 = 1020, a
    // Bottom page 10 + 20 = 30 and a Free page 100 + 20 = 120.
    const int base = config->showType == ShowType::Top      ? _topSortingOrder
                     : config->showType == ShowType::Bottom ? _bottomSortingOrder
                                                            : _sortingOrder;
    if (engine::GameObject* existing = Live(viewDic, type)) {
        engine::GameObject* page = existing;
        // A hidden page gave the banner back when it was hidden: showing it again takes it away
        // again, as a new page does, so that the count stays balanced.
        if (bannerTaken_.insert(type).second) AdModel::HideBanner(name);
        page->SetActive(true);
        // The page is in the table already and counts itself: a lone Free page other than
        // FloatBox, first opened at 100, moves to 110 when shown again.
        SetOrder(page, base + GetViewCount());
        ReopenPage<JQView>(page, listener, name);
    } else {
        AdModel::HideBanner(name);
        // Taken before the page enters viewDic, so a new page does not count itself.
        const int order = base + GetViewCount();
        engine::GameObject* page = Create(config->view);
        if (!page) {
            // A configured view without a template: no page, and the banner is given back.
            if (listener) listener->OnFail("view is null");
            // The type is not in bannerTaken_ yet, so the banner is given back directly instead of
            // through that set.
            AdModel::ShowBanner(name);
            return;
        }
        bannerTaken_.insert(type);
        ShowNewPage<JQView>(page, listener, type, name);
        Activate(page, config->sortingLayer, order);
        OpenNewPage(listener, name);
        // Entered only after OnOpen, so GetView or IsShow called from a new page's OnShow or
        // OnOpen finds no page yet.
        viewDic[type] = page;
        LayerParticles(page);
    }
    RecordOpen(name);
}

void SDKUIManager::ShowView(ExtendsSceneType type, std::shared_ptr<SDKViewLifeListener> listener) {
    const std::string name = ToString(type);
    const SDKExtendsResConfig* resources = SDKExtendsResConfig::Instance();
    const SDKExtendsUIConfig* config = resources ? resources->GetConfig(type) : nullptr;
    if (!config) {
        if (listener) listener->OnFail("config is null");
        engine::Log::Error(WithName(missingExtendsConfigLog, name));
        return;
    }
    // The same two paths as for a SceneType, but without the banner and with the common base of
    // 100 for every page.
    if (engine::GameObject* existing = Live(extendsViewDic, type)) {
        engine::GameObject* page = existing;
        page->SetActive(true);
        SetOrder(page, _sortingOrder + GetViewCount());
        ReopenPage<JQExtendsView>(page, listener, name);
    } else {
        const int order = _sortingOrder + GetViewCount();
        engine::GameObject* page = Create(config->view);
        if (!page) {
            if (listener) listener->OnFail("view is null");
            return;
        }
        ShowNewPage<JQExtendsView>(page, listener, type, name);
        Activate(page, config->sortingLayer, order);
        OpenNewPage(listener, name);
        extendsViewDic[type] = page;
        LayerParticles(page);
    }
    RecordOpen(name);
}

engine::GameObject* SDKUIManager::ShowView(SceneCommonType type, std::shared_ptr<SDKViewLifeListener> listener,
                                           int sortingOrder) {
    const std::string name = ToString(type);
    const SDKCommonResConfig* resources = SDKCommonResConfig::Instance();
    const SDKCommonUIConfig* config = resources ? resources->GetConfig(type) : nullptr;
    if (!config) {
        if (listener) listener->OnFail("config is null");
        engine::Log::Error(WithName(missingConfigLog, name));
        return nullptr;
    }
    // Evaluated at each use, because the count depends on whether the page is in the table yet. An
    // explicit order of 1 or more skips GetViewCount and with it the pruning; 0 or a negative
    // value asks for the computed order.
    auto orderNow = [&] { return sortingOrder >= 1 ? sortingOrder : _sortingOrder + GetViewCount(); };
    engine::GameObject* page = Live(commonViewDic, type);
    if (page) {
        page->SetActive(true);
        SetOrder(page, orderNow());
        ReopenPage<JQCommonView>(page, listener, name);
    } else {
        const int order = orderNow();
        page = Create(config->view);
        if (!page) {
            if (listener) listener->OnFail("view is null");
            return nullptr;
        }
        ShowNewPage<JQCommonView>(page, listener, type, name);
        Activate(page, config->sortingLayer, order);
        OpenNewPage(listener, name);
        commonViewDic[type] = page;
        LayerParticles(page);
    }
    // Reached by new and reopened pages alike; the failure returns above leave no open time
    // behind.
    RecordOpen(name);
    return page;
}

void SDKUIManager::HideView(SceneType type) {
    engine::GameObject* page = Live(viewDic, type);
    if (!page) return;
    const std::string name = ToString(type);
    page->SetActive(false);
    auto* view = page->GetComponent<JQView>();
    // There is no check for a page that was hidden already, so a repeated hide sends OnHide again,
    // although the banner is given back only once.
    if (view && view->listener) {
        view->listener->OnHide();
        LogLife(name, "OnHide");
    }
    // Hiding a page that is already hidden gives nothing back a second time.
    if (bannerTaken_.erase(type) > 0) AdModel::ShowBanner(name);
}

void SDKUIManager::HideView(SceneCommonType type) { HideOtherPage<JQCommonView>(commonViewDic, type); }

void SDKUIManager::HideView(ExtendsSceneType type) { HideOtherPage<JQExtendsView>(extendsViewDic, type); }

void SDKUIManager::DestroyView(SceneType type) {
    engine::GameObject* page = Live(viewDic, type);
    if (!page) return;
    const std::string name = ToString(type);
    if (auto* view = page->GetComponent<JQView>(); view && view->listener) {
        auto listener = view->listener;
        // The listener is told while the page is still in the table, so GetView can still reach it
        // from inside OnDestroy.
        listener->OnDestroy();
        LogLife(name, "OnDestroy");
    }
    engine::Object::Destroy(page);
    viewDic.erase(type);
    // A hidden page gave the banner back when it was hidden.
    if (bannerTaken_.erase(type) > 0) AdModel::ShowBanner(name);
    // The banner set and the open time are each cleared on first use, so if the page was already
    // settled through ForgetPage, these steps do nothing more.
    ReportTake(name);
}

void SDKUIManager::DestroyView(SceneCommonType type) {
    // An empty name means there was no page, and then nothing is reported.
    if (auto name = DestroyOtherPage<JQCommonView>(commonViewDic, type); !name.empty()) ReportTake(name);
}

void SDKUIManager::DestroyView(ExtendsSceneType type) {
    if (auto name = DestroyOtherPage<JQExtendsView>(extendsViewDic, type); !name.empty()) ReportTake(name);
}

bool SDKUIManager::IsShow(SceneType type) {
    auto* page = Live(viewDic, type);
    // Reads the page's own active flag. As the lookup goes through Live, even this query can
    // settle a page that died.
    return page && page->ActiveSelf();
}

bool SDKUIManager::IsShow(ExtendsSceneType type) {
    auto* page = Live(extendsViewDic, type);
    return page && page->ActiveSelf();
}

// Returns hidden pages too; use IsShow where visibility matters.
engine::GameObject* SDKUIManager::GetView(SceneType type) { return Live(viewDic, type); }
engine::GameObject* SDKUIManager::GetView(SceneCommonType type) { return Live(commonViewDic, type); }
engine::GameObject* SDKUIManager::GetView(ExtendsSceneType type) { return Live(extendsViewDic, type); }

} // namespace sdk
