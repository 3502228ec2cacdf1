/*
 * Makes the audio components known by name to the component registry, with the fields and methods
 * that can be reached by name, and gives the resource system its way of loading clips.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

namespace engine {

void RegisterAudioComponents() {
    auto& registry = ComponentRegistry::Get();
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume, 0, 1)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("group", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    registry.Register<AudioListener>("AudioListener");
    // The type is the key here, so the loader hands its clip back as a plain Asset; ownership
    // passes on with the unique_ptr.
    Resources::RegisterAssetLoader(typeid(AudioClip), [](const std::string& path, const std::string& fullPath) {
        return std::unique_ptr<Asset>(AudioClip::LoadResource(path, fullPath));
    });
}

}  // namespace engine
