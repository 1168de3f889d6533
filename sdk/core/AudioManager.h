#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace sdk {

// Stand-in until the SDK audio arrives: the component that the SDK host object puts on its
// "AudioManager" object; it plays nothing yet. The real audio replaces this class in place.
class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> Instance;

    void SoundPlay(const std::string& name, float volume = 1.0f);

protected:
    void Awake() override { Instance = this; }
};

} // namespace sdk
