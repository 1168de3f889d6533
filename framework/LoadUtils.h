#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/WebUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

// Puts pictures on image widgets by URL (through the web cache) or by resource name, and sounds on
// sources. One download serves every image waiting for the same URL; pictures stay in memory for the
// whole run. A download whose component died with its scene never answers: its waiting entry is
// then treated as gone, so the URL is fetched again by the next caller instead of waiting for ever.
class LoadUtils {
public:
    static inline std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cacheImage;
    // URL -> the images waiting for its download; an entry exists while that download runs.
    static inline std::unordered_map<std::string, std::vector<engine::Ref<engine::Image>>> loadingImage;

    // `image` may be null (fetch only); `finish` runs once the picture is set, or at once when it joins
    // a running download.
    static void SetImage(const std::string& url, engine::Image* image, const std::string& befor = "",
                         std::function<void()> finish = {});
    static void SetAudio(const std::string& url, engine::AudioSource* audio, const std::string& befor = "");
    static void SetChildImage(engine::Image* image, const std::string& url, const std::string& name);

private:
    // The component running each URL's download, to see whether it can still answer.
    static inline std::unordered_map<std::string, engine::Ref<WebUtils>> downloaders_;
};

} // namespace fw
