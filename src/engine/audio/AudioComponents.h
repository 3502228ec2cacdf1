#pragma once

namespace engine {

// Registers AudioSource and AudioListener and the loader of AudioClip assets.
void RegisterAudioComponents();

}  // namespace engine
