#pragma once
// A component that plays clips through the engine's audio system: one main clip (Play, Stop,
// loop) and any number of overlapping one-shots. The settings are read again every frame, so a
// change of volume or mute is heard from the next frame on. The effective volume of every voice is
// volume x one-shot scale x group volume x listener volume, or 0 while muted.
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource();
    AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;
    // Plays the clip each time the source is enabled.
    bool playOnAwake = true;
    // Keeps playing while the listener is paused (music, UI sounds).
    bool ignoreListenerPause = false;
    // The mixer group whose volume also scales this source ("" is none); the game's sound switch
    // silences the effects group this way.
    std::string group;

    // Plays `clip` from its beginning, cutting off the one playing; one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding (a paused source is not playing).
    bool IsPlaying() const;
    // Seconds into the main clip.
    float Time() const { return static_cast<float>(time); }
    // Plays a clip once on top of whatever plays, at volume x `volumeScale`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    int OneShotCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the audio system once per frame.
    void Sync(AudioSystem& system, float realDelta);

private:
    static constexpr size_t RESERVED_ONE_SHOTS = 8;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    bool CanPlay(const char* what) const;
    float EffectiveVolume(const AudioSystem& system, float scale) const;
    bool EffectivePaused(const AudioSystem& system) const;
    void StopVoices(AudioSystem* system);

    VoiceId mainVoice = 0;
    std::vector<OneShot> oneShots;
    double time = 0;
    bool fresh = false;  // started since the last frame: like the voice, its clock starts next frame
    bool paused = false;
};

}  // namespace engine
