/*
 * Checks audio sources by looking at the voices they start on a null backend: which clip, at what
 * volume and position, looping or paused. The fixture keeps a plain pointer to the backend, which
 * the audio system owns, and adds that system to the engine, so running frames moves the voices
 * on. A test changes a source, runs frames of 1/60 s and compares the source's answers with the
 * voices. The last two tests leave the system out to see when one is created on demand.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float DT = 1.f / 60.f;

std::unique_ptr<AudioClip> Tone(float seconds, const std::string& path) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
    auto clip = AudioClip::FromSamples(samples, 1, 44100);
    // Voices report their clip by this path, which is how a test tells the clips apart.
    clip->SetPath(path);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto owned = std::make_unique<NullAudioBackend>();
        // Taken before the move below, which leaves owned empty.
        backend = owned.get();
        audio = std::make_unique<AudioSystem>(std::move(owned));
        eng.AddSystem(audio.get());
    }
    AudioSource* NewSource(AudioClip* clip = nullptr, bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Speaker");
        // The source is set up while its object is inactive, so activating the object is what
        // enables it, with clip and playOnAwake already in place.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        return s;
    }
    const NullAudioBackend::Voice& OnlyVoice() {
        // EXPECT lets the function go on, and ASSERT cannot be used where a value is returned, so
        // an empty list hands back a blank voice instead of reading a front element that is not
        // there.
        EXPECT_EQ(backend->Voices().size(), 1u);
        static NullAudioBackend::Voice none;
        return backend->Voices().empty() ? none : *backend->Find(backend->Voices().front().id);
    }
    Engine eng;
    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<AudioClip> shortClip = Tone(0.5f, "Audio/short");
    std::unique_ptr<AudioClip> longClip = Tone(2.f, "Audio/long");
};

TEST_F(AudioSourceTest, ClipLengthComesFromItsSamples) {
    EXPECT_FLOAT_EQ(shortClip->Length(), 0.5f);
    EXPECT_EQ(shortClip->Channels(), 1);
    EXPECT_EQ(shortClip->Frequency(), 44100);
}

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthInRealTime) {
    AudioSource* s = NewSource(shortClip.get());
    Time::SetTimeScale(0.1f);  // sound does not slow down with the game
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    eng.RunFrames(20, DT);
    EXPECT_TRUE(s->IsPlaying());
    // One of the 20 frames adds nothing to the position, hence 19 steps, about 0.317 s. After 15
    // more frames the 0.5 s clip has run out, while the game, at a time scale of 0.1, has moved on
    // by less than 0.06 s.
    EXPECT_NEAR(s->Time(), 19 * DT, 1e-3f);
    eng.RunFrames(15, DT);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->Voices().size(), 0u);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource* s = NewSource(shortClip.get());
    s->loop = true;
    s->Play();
    // 100 frames are more than 1.6 s, over three passes of the clip, yet the reported time stays
    // within one pass.
    eng.RunFrames(100, DT);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_LT(s->Time(), 0.5f);
    EXPECT_TRUE(OnlyVoice().loop);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->Voices().size(), 0u);
}

TEST_F(AudioSourceTest, PlayAgainStartsFromTheBeginningOnOneVoice) {
    AudioSource* s = NewSource(longClip.get());
    s->Play();
    eng.RunFrames(30, DT);
    EXPECT_GT(s->Time(), 0.4f);
    // Play with another clip replaces the running voice and does not add a second.
    s->clip = shortClip.get();
    s->Play();
    EXPECT_EQ(s->Time(), 0.f);
    EXPECT_EQ(OnlyVoice().clip, "Audio/short");
    EXPECT_EQ(OnlyVoice().position, 0.0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndSurviveAPlay) {
    AudioSource* s = NewSource(longClip.get());
    s->volume = 0.5f;
    s->PlayOneShot(shortClip.get());
    eng.RunFrames(5, DT);
    s->PlayOneShot(shortClip.get(), 0.5f);
    s->PlayOneShot(longClip.get());
    EXPECT_EQ(s->OneShotCount(), 3);
    s->Play();
    EXPECT_EQ(backend->Voices().size(), 4u);
    // Voices are listed in the order they were started, so index 1 is the second one-shot: the
    // source's volume 0.5 times its own 0.5.
    EXPECT_FLOAT_EQ(backend->Voices()[1].volume, 0.25f);
    // The first one-shot ends first, the others go on.
    eng.RunFrames(28, DT);
    // After 5 + 28 frames the first one-shot has passed its 0.5 s. The second started 5 frames
    // later and is at 28/60 = 0.467 s at most.
    EXPECT_EQ(s->OneShotCount(), 2);
    EXPECT_EQ(s->clip, longClip.get());  // one-shots do not change the clip
    s->Stop();
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_EQ(backend->Voices().size(), 0u);
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeMultiply) {
    AudioSource* s = NewSource(longClip.get());
    s->volume = 0.8f;
    s->Play();
    EXPECT_FLOAT_EQ(OnlyVoice().volume, 0.8f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    // The listener's volume reaches a running voice at once, 0.8 * 0.5 = 0.4. The source's mute
    // and volume are plain fields, so the checks on them below run a frame first.
    EXPECT_FLOAT_EQ(OnlyVoice().volume, 0.4f);
    s->mute = true;
    eng.RunFrame(DT);
    EXPECT_EQ(OnlyVoice().volume, 0.f);
    EXPECT_TRUE(s->IsPlaying());  // muted, not stopped
    s->mute = false;
    s->volume = 3.f;  // out of range: full volume
    eng.RunFrame(DT);
    EXPECT_FLOAT_EQ(OnlyVoice().volume, 0.5f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
    AudioSource* effects = NewSource(longClip.get());
    AudioSource* music = NewSource(longClip.get());
    music->ignoreListenerPause = true;
    effects->Play();
    music->Play();
    eng.RunFrames(10, DT);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::IsPaused());
    float held = effects->Time();
    eng.RunFrames(30, DT);
    EXPECT_EQ(effects->Time(), held);
    // 30 frames are 0.5 s of real time, which only the source that ignores the pause has played.
    EXPECT_GT(music->Time(), held + 0.4f);
    // A one-shot started during the pause waits too.
    effects->PlayOneShot(shortClip.get());
    EXPECT_TRUE(backend->Voices().back().paused);
    AudioListener::SetPause(false);
    eng.RunFrames(6, DT);
    EXPECT_GT(effects->Time(), held);
    for (const auto& v : backend->Voices()) EXPECT_FALSE(v.paused);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    AudioSource* quiet = NewSource(longClip.get(), false);
    AudioSource* loud = NewSource(longClip.get(), true);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_TRUE(loud->IsPlaying());
    // Switching the object off drops the voice; switching it on enables the source anew, and
    // playOnAwake starts the clip again.
    loud->gameObject()->SetActive(false);
    EXPECT_EQ(backend->Voices().size(), 0u);
    loud->gameObject()->SetActive(true);
    EXPECT_TRUE(loud->IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
    ScopedMemoryLog log;
    AudioSource* s = NewSource(longClip.get());
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot(shortClip.get());
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->StartCount(), 0u);
    EXPECT_TRUE(log->Contains("cannot play on the disabled audio source of \"Speaker\""));
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsVoices) {
    AudioSource* s = NewSource(longClip.get());
    s->loop = true;
    s->Play();
    s->PlayOneShot(longClip.get());
    // The destruction needs a frame to take effect, so one runs before the voices and the system's
    // list of sources are checked.
    Object::Destroy(s->gameObject());
    eng.RunFrame(DT);
    EXPECT_EQ(backend->Voices().size(), 0u);
    EXPECT_TRUE(audio->Sources().empty());
    eng.RunFrames(3, DT);
}

TEST_F(AudioSourceTest, PauseAndUnpauseOfOneSource) {
    AudioSource* s = NewSource(longClip.get());
    s->Play();
    eng.RunFrames(10, DT);
    s->Pause();
    // A paused source counts as not playing but keeps its position, and UnPause goes on from
    // there.
    EXPECT_FALSE(s->IsPlaying());
    float at = s->Time();
    eng.RunFrames(10, DT);
    EXPECT_EQ(s->Time(), at);
    s->UnPause();
    eng.RunFrames(10, DT);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_GT(s->Time(), at);
}

TEST_F(AudioSourceTest, MissingClipsPlayNothing) {
    ScopedMemoryLog log;
    AudioSource* s = NewSource(nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->StartCount(), 0u);
    EXPECT_TRUE(log->Contains("PlayOneShot without a clip on \"Speaker\""));
}

TEST(AudioOnDemandTest, SourcesWorkWithoutAnAddedSystem) {
    Engine eng;
    auto clip = Tone(0.25f, "Audio/t");
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // No audio system was added, so playing the clip is what brings one into being, on the null
    // backend.
    s->PlayOneShot(clip.get());
    ASSERT_NE(engine::FindSystem<AudioSystem>(), nullptr);
    EXPECT_STREQ(engine::FindSystem<AudioSystem>()->Backend().Name(), "null");
    EXPECT_TRUE(s->IsPlaying());
    eng.RunFrames(30, DT);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioOnDemandTest, ListenerReadsDefaultsWithoutASystem) {
    Engine eng;
    EXPECT_EQ(AudioListener::Volume(), 1.f);
    EXPECT_FALSE(AudioListener::IsPaused());
    // Reading the listener must not create a system; the defaults 1 and false are given without
    // one.
    EXPECT_EQ(engine::FindSystem<AudioSystem>(), nullptr);
}

}  // namespace
