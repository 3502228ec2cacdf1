#pragma once
// The audio facility of one engine: a back-end, the global listener (volume and pause) and the
// audio sources that play through it. Once per frame (late-frame step) it moves the back-end's
// clocks on by real time and brings every source's voices in line with its settings.
// The application adds one (CreateDefault); when a source plays in an engine that has none, a
// silent one on the null back-end is made that lives with the engine.
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::LateFrame; }
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem() override;

    // SDL_mixer on the audio device, or the null back-end when `headless` or when no device
    // opens (said once in the log).
    static std::unique_ptr<AudioSystem> CreateDefault(bool headless);
    // The current engine's audio system, made on the null back-end when there is none.
    static AudioSystem& Get();

    IAudioBackend& Backend() { return *backend; }

    void LateFrame() override;

    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float volume);
    bool ListenerPaused() const { return listenerPaused; }
    void SetListenerPaused(bool paused);
    // The volume (0..1) of a mixer group: it scales every source that names the group. A group
    // never set, and the empty name, are at 1.
    float GroupVolume(std::string_view group) const;
    void SetGroupVolume(const std::string& group, float volume);

    // Sources register while enabled.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    const std::vector<AudioSource*>& Sources() const { return sources; }

private:
    // Brings every source in line with its settings and the listener; `realDelta` moves clocks.
    void SyncAll(float realDelta);

    std::unique_ptr<IAudioBackend> backend;
    static constexpr size_t RESERVED_SOURCES = 256;
    std::vector<AudioSource*> sources;
    std::vector<std::pair<std::string, float>> groupVolumes;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

}  // namespace engine
