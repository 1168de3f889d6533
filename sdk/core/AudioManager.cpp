#include "sdk/core/AudioManager.h"

namespace sdk {

void AudioManager::SoundPlay(const std::string&, float) {}

} // namespace sdk
