#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The kind of the home banner.
enum class JQOtherItemType : int { OkSpin = 0, Quillet = 1 };

// A placement of the offer-wall advert network in the operational configuration.
struct OKSpinPlacement {
    std::string Placement;
    int isShow = 0;
    int isApi = 0;
    std::vector<std::string> images;
    int time = 0;
    std::string image;
    int index = 0;
    template <class V> void Json(V& v) {
        v("Placement", Placement); v("isShow", isShow); v("isApi", isApi); v("images", images); v("time", time);
        v("image", image); v("index", index);
    }
};

// The base of the two home-banner records. `type` is set by ConfigManager, never read from the JSON.
struct BannerItem {
    virtual ~BannerItem() = default;
    JQOtherItemType type = JQOtherItemType::OkSpin;
    std::vector<std::string> images;
    int time = 0;
};

// The URL banner: a tap opens `url`.
struct Quillet : BannerItem {
    std::string url;
    template <class V> void Json(V& v) { v("images", images); v("time", time); v("url", url); }
};

struct OKSpin : BannerItem {
    std::string AppKey;
    std::optional<OKSpinPlacement> home;
    std::optional<OKSpinPlacement> offerwall;
    template <class V> void Json(V& v) {
        v("images", images); v("time", time); v("AppKey", AppKey); v("home", home); v("offerwall", offerwall);
    }
};

// The scene adverts that now and then replace a bubble or float box (0 or less: off).
struct SceneAd {
    std::string OKSpinPlacement;
    std::string ClickURL;
    int FloatBoxFirstInterstitial = 0;
    int FloatBoxInterstitial = 0;
    int BubbleBoxFirstInterstitial = 0;
    int BubbleBoxInterstitial = 0;
    template <class V> void Json(V& v) {
        v("OKSpinPlacement", OKSpinPlacement); v("ClickURL", ClickURL);
        v("FloatBoxFirstInterstitial", FloatBoxFirstInterstitial); v("FloatBoxInterstitial", FloatBoxInterstitial);
        v("BubbleBoxFirstInterstitial", BubbleBoxFirstInterstitial); v("BubbleBoxInterstitial", BubbleBoxInterstitial);
    }
};

struct WeMediaConfig {
    std::string ShowURL;
    std::string ClickURL;
    template <class V> void Json(V& v) { v("ShowURL", ShowURL); v("ClickURL", ClickURL); }
};

// The operational configuration ("client_json" of the game service).
struct ConfigModel {
    std::optional<sdk::Quillet> Quillet;
    std::optional<sdk::OKSpin> OKSpin;
    std::optional<sdk::SceneAd> SceneAd;
    std::optional<WeMediaConfig> WeMedia;
    template <class V> void Json(V& v) { v("Quillet", Quillet); v("OKSpin", OKSpin); v("SceneAd", SceneAd); v("WeMedia", WeMedia); }
};

// The operational configuration's holder: the home banner, the offer-wall placements, the materials of
// the advert-materials service (cached for the run once received) and the scene-advert pacing of the
// bubble and float boxes. A failed request keeps what was there. Main thread only.
class ConfigManager {
public:
    struct OKSpinMaterials {
        std::string placement_id;
        std::string country_code;
        std::vector<std::string> urls;
        template <class V> void Json(V& v) { v("placement_id", placement_id); v("country_code", country_code); v("urls", urls); }
    };
    using MaterialsAction = std::function<void(const std::optional<std::vector<OKSpinMaterials>>&)>;

    static ConfigManager* Instance();

    std::optional<ConfigModel> _configModel;
    std::shared_ptr<BannerItem> bannerItem;
    std::optional<OKSpinPlacement> homeItem;
    std::optional<OKSpinPlacement> offerWallItem;
    std::map<std::string, int> firstSceneOpenTime;
    std::map<std::string, int> sceneOpenTime;

    static inline std::optional<std::vector<OKSpinMaterials>> _okSpinMaterialsArray;
    static inline bool isOkSpinLoading = false;
    static inline std::vector<MaterialsAction> materialsFinish;

    // Every call sends a new request; either action may be empty.
    void GetConfig(std::function<void(const ConfigModel&)> success, std::function<void(const std::string&)> fail);
    bool IsTimeToShowSceneAd(const std::string& sceneType);
    static bool ShowSceneAd(const std::string& sceneType, const std::string& placement, const std::string& clickURL);
    // While a request runs, callers are only queued; each queued caller hears the answer once.
    static void GetOkSpinMaterials(const std::string& appKey, MaterialsAction finish);
    std::optional<std::vector<std::string>> GetOkSpinUrls(const std::string& placement) const;
    std::string GetOkSpinOfferWallUrl() const;

    // Replaces the configuration as an answer would and runs the banner set-up (tests, replays).
    void ApplyConfig(ConfigModel model);

private:
    void SetUpBanner();
    static void MaterialsAnswered(std::optional<std::vector<OKSpinMaterials>> materials);
};

// Opens a link from a server answer only when it is http or https; false (logged) otherwise.
bool OpenServerUrl(const std::string& url);

} // namespace sdk
