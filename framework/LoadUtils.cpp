/*
 * Pictures come from one of three places, tried in this order: the memory cache, a web download
 * for addresses starting with "http", or the built-in resources. Web callers share loadingImage
 * and downloaders_, which are filled before a download starts and emptied when it answers. Sounds
 * take the same web or resource split but pass through neither map.
 */
#include "framework/LoadUtils.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace fw {
namespace {

// "icons/a.b.png" becomes "icons/a", and a name without a dot is returned whole.
std::string BeforeFirstDot(const std::string& url) {
    auto dot = url.find('.');
    return dot == std::string::npos ? url : url.substr(0, dot);
}

// The image is tested here because it may have been destroyed while its picture was loading.
void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image && !image->IsDestroyed()) image->SetSprite(sprite);
}

}  // namespace

void LoadUtils::SetImage(const std::string& url, engine::Image* image, const std::string& befor,
                         std::function<void()> finish) {
    if (auto cached = cacheImage.find(url); cached != cacheImage.end()) {
        Show(image, cached->second);
        if (finish) finish();
        return;
    }
    if (url.rfind("http", 0) == 0) {
        auto waiting = loadingImage.find(url);
        // An empty Ref means the component is gone; a URL with no entry gets an empty one here and
        // counts the same.
        if (waiting != loadingImage.end() && !downloaders_[url]) {
            // Its download ended with its scene and will never answer: start again, keeping the
            // images that are still there.
            std::erase_if(waiting->second, [](const engine::Ref<engine::Image>& i) { return !i; });
        } else if (waiting != loadingImage.end()) {
            if (image) waiting->second.emplace_back(image);
            if (finish) finish();
            return;
        }
        // After a restart this is the old list with its surviving images, otherwise a new one. It
        // must be filled before Load, so that the answer finds the images.
        auto& list = loadingImage[url];
        if (image) list.emplace_back(image);
        WebUtils* web = WebUtils::Instance();
        downloaders_[url] = engine::Ref<WebUtils>(web);
        web->Load<engine::Sprite>(url, [url, finish](std::shared_ptr<engine::Sprite> sprite) {
            auto it = loadingImage.find(url);
            if (sprite) {
                cacheImage[url] = sprite;
                if (it != loadingImage.end())
                    for (const auto& waiting : it->second) Show(waiting.Get(), sprite);
            }
            // Both entries go even when the download failed, so a later call tries again. They go
            // before finish runs, which may therefore request the same URL anew.
            loadingImage.erase(url);
            downloaders_.erase(url);
            if (finish) finish();
        });
        return;
    }
    const std::string path = befor + "/" + BeforeFirstDot(url);
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (sprite && image) {
        cacheImage[path] = sprite;
        Show(image, sprite);
    }
    if (finish) finish();
}

void LoadUtils::SetAudio(const std::string& url, engine::AudioSource* audio, const std::string& befor) {
    if (url.empty() || !audio) return;
    // The source may be destroyed before the download answers, so the callback holds a Ref and not
    // the raw pointer.
    engine::Ref<engine::AudioSource> target(audio);
    if (url.substr(0, 4) == "http") {
        WebUtils::Instance()->Load<engine::AudioClip>(url, [target](std::shared_ptr<engine::AudioClip> clip) {
            if (auto* source = target.Get()) {
                source->SetClip(std::move(clip));
                source->Play();
            }
        });
        return;
    }
    // No slash is put in between here, unlike in SetImage: "snd/" and "a.mp3" give "snd/a".
    audio->SetClip(engine::Resources::Load<engine::AudioClip>(befor + BeforeFirstDot(url)));
    audio->Play();
}

void LoadUtils::SetChildImage(engine::Image* image, const std::string& url, const std::string& name) {
    auto sprites = engine::Resources::LoadAll<engine::Sprite>(url);
    if (sprites.empty()) {
        engine::Log::Error("SetChildImage url error:" + url);
        return;
    }
    std::shared_ptr<engine::Sprite> chosen;
    // The loop runs to the end, so the last of several sprites with the same name wins.
    for (const auto& sprite : sprites)
        if (sprite->Name() == name) chosen = sprite;
    if (chosen) Show(image, chosen);
}

} // namespace fw
