#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// One task of a partner game on the offer wall.
struct JQIntegralItemTask {
    int id = 0;
    std::string gameCode;
    std::string title;
    int levels = 0;
    int currentLevel = 0;
    int video = 0;
    double amount = 0;
    int taked = 0;
    template <class V> void Json(V& v) {
        v("id", id); v("gameCode", gameCode); v("title", title); v("levels", levels);
        v("currentLevel", currentLevel); v("video", video); v("amount", amount); v("taked", taked);
    }
};

// A partner game of the offer wall.
struct JQIntegralItem {
    int index = 0;
    int id = 0;
    std::string prdId;
    std::string image;
    std::string homeImage;
    std::vector<JQIntegralItemTask> tasks;
    std::string mediaSource;
    std::string pkgName;
    std::string clsName;
    std::string oneLinkUrl;
    // 0: not installed through the wall.
    int invitedType = 0;
    template <class V> void Json(V& v) {
        v("index", index); v("id", id); v("prdId", prdId); v("image", image); v("homeImage", homeImage);
        v("tasks", tasks); v("mediaSource", mediaSource); v("pkgName", pkgName); v("clsName", clsName);
        v("oneLinkUrl", oneLinkUrl); v("invitedType", invitedType);
    }
};

// The offer wall's configuration, as far as the score store reads it: its partner games.
struct JQIntegralWallConfig {
    std::vector<JQIntegralItem> withdrawItems;
    template <class V> void Json(V& v) { v("withdrawItems", withdrawItems); }
};

// Stand-in until the offer wall arrives: its model keeps only the last configuration, which the score
// store counts installed partner games from. The offer wall replaces this header in place.
class JQIntegralWallModel {
public:
    static JQIntegralWallModel* Instance() {
        static JQIntegralWallModel model;
        return &model;
    }

    // None until the offer wall has answered.
    std::optional<JQIntegralWallConfig> integralWallConfig;
};

} // namespace sdk
