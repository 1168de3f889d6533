#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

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

// Stand-in until the adverts arrive: the operational configuration's holder. It fetches nothing yet,
// so `homeItem` stays unset and GetConfig answers its failure action. The real adverts replace
// this class in place with the same names.
class ConfigManager {
public:
    static ConfigManager* Instance();

    std::optional<OKSpinPlacement> homeItem;

    // The record type of the answer arrives with the adverts; the stand-in never succeeds.
    void GetConfig(std::function<void()> success, std::function<void(const std::string&)> fail);
};

} // namespace sdk
