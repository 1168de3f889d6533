#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/IComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace fw {

// Downloads of pictures, textures, sounds and texts with the disk cache of PathTools: a file
// fetched once over http(s) is read from disk afterwards. The component lives in the scene that was
// current when it was made; its downloads die with it, callbacks and all. A download is cached only
// once it has decoded, through a temporary name; a cached file that no longer decodes is dropped,
// so that the next load fetches it again. Every callback runs on the main thread.
class WebUtils : public IComponent {
public:
    // The live instance, or a new one on a new unnamed object of the active scene.
    static WebUtils* Instance();

    bool isExists(const std::string& url);

    // T is a Sprite (the whole texture, pivot in the centre), a Texture2D or an AudioClip; any other
    // T gets null. Failures give null and are logged.
    template <class T>
    void Load(const std::string& url, std::function<void(std::shared_ptr<T>)> endAction) {
        LoadAs(url, KindOf<T>(), [endAction](std::shared_ptr<engine::Asset> asset) {
            if (endAction) endAction(std::dynamic_pointer_cast<T>(asset));
        });
    }

    // A text download of the cache file of url + _suffix when it exists, else of url. Progress goes
    // to proAction once a frame and 1 at the end; a failure is logged and endAction is not called.
    void LoadFile(const std::string& url, const std::string& _suffix, std::function<void(const std::string&)> endAction,
                  std::function<void(float)> proAction = {});

protected:
    void Awake() override;

private:
    enum class Kind { Sprite, Texture, Audio, Other };
    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, engine::Sprite>) return Kind::Sprite;
        else if constexpr (std::is_same_v<T, engine::Texture2D>) return Kind::Texture;
        else if constexpr (std::is_same_v<T, engine::AudioClip>) return Kind::Audio;
        else return Kind::Other;
    }
    void LoadAs(const std::string& url, Kind kind, std::function<void(std::shared_ptr<engine::Asset>)> endAction);
    engine::Coroutine DownLoad(std::string url, std::string address, Kind kind,
                               std::function<void(std::shared_ptr<engine::Asset>)> endAction);
    engine::Coroutine DownLoadFile(std::string cacheKey, std::string address, std::function<void(const std::string&)> endAction,
                                   std::function<void(float)> proAction);

    static inline engine::Ref<WebUtils> instance;
};

} // namespace fw
