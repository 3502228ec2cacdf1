/*
 * Drives the sound of one engine. Late in each frame the back-end's clocks move first and the
 * sources sync after, so a source sees at once which voices have just ended. The listener and
 * group setters store their value and sync straight away with a delta of 0, which changes voices
 * but moves no clock. Sources are not owned: they put themselves on the list and must take
 * themselves off before they die.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps an audio system made on demand alive exactly as long as its engine.
class AudioSystemHolder : public Component {
public:
    // The engine is remembered, so the destructor removes the system from the engine it was added
    // to, whichever is current by then.
    AudioSystemHolder() : engine(&Engine::Current()), system(std::make_unique<NullAudioBackend>()) {
        engine->AddSystem(&system);
    }
    // Runs before the member `system` is destroyed, so the engine lets go of the pointer while it
    // is still valid.
    ~AudioSystemHolder() override { engine->RemoveSystem(&system); }
    Engine* engine;
    AudioSystem system;
};

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> b) : backend(std::move(b)) {
    // Backend() dereferences without a check, so a null argument is replaced by the silent
    // back-end.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    sources.reserve(RESERVED_SOURCES);  // pooled sources enabled for the first time find room
}

AudioSystem::~AudioSystem() {
}

std::unique_ptr<AudioSystem> AudioSystem::CreateDefault(bool headless) {
    if (headless) return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    auto mixer = std::make_unique<SdlMixerAudioBackend>();
    std::string error;
    // A device that fails to open is no error for the caller: voices on the null back-end still
    // run and end on time.
    if (!mixer->Open(error)) {
        Log::Warning("no audio device (" + error + "); sound is off");
        return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    }
    return std::make_unique<AudioSystem>(std::move(mixer));
}

AudioSystem& AudioSystem::Get() {
    if (AudioSystem* found = FindSystem<AudioSystem>()) return *found;
    GameObject* holder = GameObject::Create("[Audio]");
    // The holder owns the system, so it has to survive scene changes for the system to do so.
    SceneManager::DontDestroyOnLoad(holder);
    return holder->AddComponent<AudioSystemHolder>()->system;
}

void AudioSystem::LateFrame() {
    float realDelta = Time::UnscaledDeltaTime();
    backend->Update(realDelta);
    SyncAll(realDelta);
}

void AudioSystem::SyncAll(float realDelta) {
    // By index: a source may go away while others are brought in line.
    for (size_t i = 0; i < sources.size(); ++i) sources[i]->Sync(*this, realDelta);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume = Clamp01(volume);
    SyncAll(0);
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused = paused;
    SyncAll(0);
}

float AudioSystem::GroupVolume(std::string_view group) const {
    if (group.empty()) return 1;
    // Compares views, so a lookup builds no string; syncs come through here often.
    for (const auto& [name, volume] : groupVolumes)
        if (name == group) return volume;
    return 1;
}

void AudioSystem::SetGroupVolume(const std::string& group, float volume) {
    if (group.empty()) return;
    auto found = std::find_if(groupVolumes.begin(), groupVolumes.end(), [&](const auto& g) { return g.first == group; });
    if (found != groupVolumes.end())
        found->second = Clamp01(volume);
    else
        groupVolumes.emplace_back(group, Clamp01(volume));
    SyncAll(0);
}

void AudioSystem::Register(AudioSource* source) {
    // Both OnEnable and Play register. A second entry would sync the source twice a frame and run
    // its clock at double speed.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

}  // namespace engine
