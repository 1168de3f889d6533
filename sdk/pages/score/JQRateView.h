#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/pages/score/JQRateModel.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}

namespace sdk {

// The rating guide: asks the player for one to five stars. Above three stars the store's page of the
// app opens; any confirmed rating ends the guide on this device for good, while a close leaves it
// free to come back within the server's limits. Every page shown counts one open for the day and
// one in total.
class JQRateView : public JQCommonView {
public:
    static constexpr const char* ConfigPath = "/api/score/getByPrdId";
    static constexpr const char* ThanksText = "We have received your feedback, thank you!";

    static inline std::optional<JQRateModel> rateModel;
    static inline int dayCount = 0;
    static inline int totalCount = 0;

    engine::Ref<engine::Button> btn_close, btn_ok;
    std::array<engine::Ref<engine::Image>, 5> img_stars;
    std::shared_ptr<engine::Sprite> img_star, img_star_grey;
    engine::Ref<engine::Text> titleText, contentText;
    int rateStar = 5;

    // Already rated: only logged. Otherwise fetches the configuration and opens the page when it is
    // on, allows this version and the day's and the total opens are below their limits.
    static void ShowView();
    static void ResetForTests();

    void OnStartClick(int num);
    void OnOKClick();
    void CloseView();

protected:
    void Start() override;

private:
    static void Configured(const std::string& text);
};

} // namespace sdk
