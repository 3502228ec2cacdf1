#pragma once
// The ears of the scene (a camera usually carries one) and the global listener settings: a
// volume that scales every audio source, music included, and a pause that holds every source
// except those that ignore it.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);
    static bool IsPaused();
    static void SetPause(bool paused);
};

}  // namespace engine
