/*
 * Loads media and text over the network or from the disk cache, and stores what came over http.
 * LoadAs and LoadFile choose the address, the cached file if there is one and else the url, and
 * start a coroutine that sends the request, waits, reports to the callback and then writes the
 * cache. The address decides the follow-up as well: an http address leads to a cache write, while
 * a cached media file that fails to decode is deleted.
 */
#include "framework/WebUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "framework/PathTools.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fw {
namespace {

// Matches https too, since only the first four characters are compared.
bool IsHttp(const std::string& address) { return address.rfind("http", 0) == 0; }

// Through a temporary name, so that a reader never finds half a file under the cache name.
void WriteCache(const std::string& path, const std::string& bytes) {
    const std::string part = path + ".part";
    std::error_code ec;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may only reach the disk here and a full
        // disk would otherwise go unnoticed.
        out.close();
        if (!out) {
            std::filesystem::remove(part, ec);
            engine::Log::Warning("WebUtils: cannot write the cache file " + path);
            return;
        }
    }
    // The final name appears only after all bytes are written; if the rename fails, the temporary
    // file is removed and the next load uses the network again.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        engine::Log::Warning("WebUtils: cannot write the cache file " + path);
    }
}

std::string LocalFile(const std::string& url) {
    // GetLoadPath is "file:///" + an absolute path.
    return url.substr(std::string("file:///").size());
}

}  // namespace

WebUtils* WebUtils::Instance() {
    if (!instance) {
        auto* carrier = engine::GameObject::Create("");
        // AddComponent's result is stored here in addition to the assignment in Awake, so the
        // return below does not depend on when Awake runs.
        instance = carrier->AddComponent<WebUtils>();
    }
    return instance.Get();
}

void WebUtils::Awake() { instance = this; }

bool WebUtils::isExists(const std::string& url) {
    // The error_code overload reports a file system error as false instead of throwing, so such a
    // url counts as not cached.
    std::error_code ec;
    return std::filesystem::is_regular_file(PathTools::GetSavePath(url), ec);
}

void WebUtils::LoadAs(const std::string& url, Kind kind, std::function<void(std::shared_ptr<engine::Asset>)> endAction) {
    if (url.empty()) {
        if (endAction) endAction(nullptr);
        engine::Log::Error("WebUtils error: url is null!");
        return;
    }
    std::string address = isExists(url) ? PathTools::GetLoadPath(url) : url;
    // The coroutine takes url and address by value, because it outlives this call and the caller's
    // strings.
    StartCoroutine(DownLoad(url, std::move(address), kind, std::move(endAction)));
}

engine::Coroutine WebUtils::DownLoad(std::string url, std::string address, Kind kind,
                                     std::function<void(std::shared_ptr<engine::Asset>)> endAction) {
    const bool sound = kind == Kind::Audio;
    // Only a suffix containing "ogg" selects the Vorbis decoder; every other sound is decoded as
    // MPEG.
    auto request = sound ? engine::WebRequest::GetAudioClip(address, PathTools::GetSuffix(address).find("ogg") != std::string::npos
                                                                         ? engine::AudioType::OggVorbis
                                                                         : engine::AudioType::Mpeg)
                         : engine::WebRequest::GetTexture(address);
    request.SetHost(engine::Ref<WebUtils>(this)).Send();
    co_await request;

    if (!request.Succeeded()) {
        if (endAction) endAction(nullptr);
        engine::Log::Error("DownLoad error:" + request.Error() + "  url:" + address);
        // A cached file that does not decode any more is dropped: the next load fetches it anew.
        if (!IsHttp(address) && request.GetResult() == engine::WebRequest::Result::DataProcessingError) {
            std::error_code ec;
            std::filesystem::remove(LocalFile(address), ec);
        }
        co_return;
    }
    // Stays null for Kind::Other, which is requested as a texture but never unpacked.
    std::shared_ptr<engine::Asset> asset;
    if (kind == Kind::Audio) {
        asset = request.Clip();
    } else if (kind == Kind::Sprite || kind == Kind::Texture) {
        // Named after the address, not the cache file, so that both give the same name.
        auto texture = request.Texture();
        texture->SetName(PathTools::GetFileName(url));
        if (kind == Kind::Sprite) asset = engine::Sprite::FromTexture(texture, texture->Name());
        else asset = texture;
    }
    if (endAction) endAction(asset);
    // Tests the address and not the url, so a file just read from the cache is not written back.
    // The callback comes first and does not wait for the disk.
    if (IsHttp(address)) WriteCache(PathTools::GetSavePath(url), request.Data());
}

void WebUtils::LoadFile(const std::string& url, const std::string& _suffix, std::function<void(const std::string&)> endAction,
                        std::function<void(float)> proAction) {
    // The suffix is part of the cache key only; the network request uses the bare url. One url can
    // therefore have separate cache files under different suffixes.
    const std::string key = url + _suffix;
    if (key.empty()) {
        engine::Log::Error("WebUtils error: url is null!");
        return;
    }
    std::string address = isExists(key) ? PathTools::GetLoadPath(key) : url;
    StartCoroutine(DownLoadFile(key, std::move(address), std::move(endAction), std::move(proAction)));
}

engine::Coroutine WebUtils::DownLoadFile(std::string cacheKey, std::string address,
                                         std::function<void(const std::string&)> endAction,
                                         std::function<void(float)> proAction) {
    auto request = engine::WebRequest::Get(address);
    request.SetHost(engine::Ref<WebUtils>(this)).Send();
    while (!request.IsDone()) {
        if (proAction) proAction(request.Progress());
        co_await engine::NextFrame();
    }
    // Sent before the success check, so a failed download also reports 1.
    if (proAction) proAction(1.0f);
    if (!request.Succeeded()) {
        engine::Log::Error("DownLoadFile error:" + request.Error() + "  url:" + address);
        co_return;
    }
    if (endAction) endAction(request.Text());
    if (IsHttp(address)) WriteCache(PathTools::GetSavePath(cacheKey), request.Data());
}

} // namespace fw
