// Sound clips for the resource loader.
#include "engine/audio/AudioClip.h"
#include "engine/resources/AssetLoaders.h"

namespace engine {
namespace {

AssetLoader ClipLoader() {
    AssetLoader loader;
    loader.typeName = "AudioClip";
    loader.extensions = {".wav", ".ogg", ".mp3"};
    loader.fromFile = [](const std::filesystem::path& file, std::string name) -> Result<std::shared_ptr<Asset>> {
        // An unreadable file still gives a clip, with length, frequency and channels at 0, not an
        // error result.
        return std::shared_ptr<Asset>(AudioClip::FromFile(file, std::move(name)));
    };
    return loader;
}

// A namespace-scope object, so the loader is handed over during static initialisation without an
// explicit call.
const AssetLoaderRegistration clips(AssetKind::Audio, ClipLoader());

}  // namespace
} // namespace engine
