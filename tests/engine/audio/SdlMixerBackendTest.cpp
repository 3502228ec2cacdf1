/*
 * Runs the SDL_mixer back end without real sound hardware, both directly through Open, Start and
 * Stop and through the AudioSystem that picks a back end. The tests that need a certain SDL driver
 * set SDL_AUDIODRIVER first, since it has to be in place before a device is opened. The others
 * check when the choice falls to the null back end and how many log lines that costs, with a
 * memory log opened just before the step it watches.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // name is kept only as a pointer, so it must outlive this object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name(name) {
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        if (old) oldValue = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set is removed again rather than set to an empty string, which
        // getenv would report as present.
        if (hadOld)
            setenv(name, oldValue.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    bool hadOld = false;
    std::string oldValue;
};

// A tenth of a second of square wave: the sign flips every 50 samples, so a cycle takes 100
// samples and the pitch is 441 Hz, at an amplitude of 8000.
std::unique_ptr<AudioClip> Tone() {
    std::vector<int16_t> samples(4410);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * ((i / 50) % 2 ? 1 : -1));
    return AudioClip::FromSamples(samples, 1, 44100);
}

TEST(SdlMixerBackendTest, PlaysOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine eng;
    auto audio = AudioSystem::CreateDefault(false);
    // Asserted first, because a fallback to the null back end would leave the rest of the test
    // checking the wrong one.
    ASSERT_STREQ(audio->Backend().Name(), "SDL_mixer");
    eng.AddSystem(audio.get());
    auto clip = Tone();
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->loop = true;  // keeps playing however slow the test runs
    source->Play();
    source->PlayOneShot(clip.get());
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    source->UnPause();
    eng.RunFrames(3, 1.f / 60);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(SdlMixerBackendTest, ManyOverlappingVoicesGrowTheChannels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixerAudioBackend mixer;
    std::string error;
    ASSERT_TRUE(mixer.Open(error)) << error;
    auto clip = Tone();
    std::vector<VoiceId> voices;
    // The voices loop, so none ends by itself before the checks below. Forty is well past the 8
    // channels SDL_mixer sets up by default.
    for (int i = 0; i < 40; ++i) voices.push_back(mixer.Start(*clip, 0.5f, true, false));
    for (VoiceId v : voices) EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_GE(mixer.ChannelCount(), 40);
    // Stopping one voice must leave its neighbour playing, so an id has to stay tied to its own
    // voice.
    mixer.Stop(voices[3]);
    EXPECT_FALSE(mixer.IsPlaying(voices[3]));
    EXPECT_TRUE(mixer.IsPlaying(voices[4]));
}

TEST(SdlMixerBackendTest, SecondDeviceFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixerAudioBackend first;
    std::string error;
    ASSERT_TRUE(first.Open(error)) << error;
    ScopedMemoryLog log;
    // The first mixer still holds the device here, so the default choice ends at the null back end
    // and logs one line.
    auto audio = AudioSystem::CreateDefault(false);
    EXPECT_STREQ(audio->Backend().Name(), "null");
    EXPECT_EQ(log->Entries().size(), 1u);
}

TEST(SdlMixerBackendTest, NoDeviceFallsBackToTheNullBackEndWithOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    ScopedMemoryLog log;
    auto audio = AudioSystem::CreateDefault(false);
    EXPECT_STREQ(audio->Backend().Name(), "null");
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Warning);
    // rfind with position 0 matches only at the start, so this is a prefix test. The rest of the
    // message is left open.
    EXPECT_EQ(log->Entries()[0].message.rfind("no audio device (", 0), 0u) << log->Entries()[0].message;
}

TEST(SdlMixerBackendTest, HeadlessRunsUseTheNullBackEnd) {
    ScopedMemoryLog log;
    auto audio = AudioSystem::CreateDefault(true);
    EXPECT_STREQ(audio->Backend().Name(), "null");
    // Here the null back end is asked for rather than fallen back to, so nothing is logged.
    EXPECT_TRUE(log->Entries().empty());
}

TEST(SdlMixerBackendTest, UndecodableClipPlaysNothing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixerAudioBackend mixer;
    std::string error;
    ASSERT_TRUE(mixer.Open(error)) << error;
    // An Ogg header without a stream behind it passes the clip reader but not the decoder.
    std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 30};
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1, 0x44, 0xAC, 0, 0};
    id.resize(30, 0);
    bytes.insert(bytes.end(), id.begin(), id.end());
    std::vector<uint8_t> last = {'O', 'g', 'g', 'S', 0, 4, 0x10, 0, 0, 0, 0, 0, 0, 0};
    last.resize(28, 0);
    bytes.insert(bytes.end(), last.begin(), last.end());
    auto clip = AudioClip::FromBytes(bytes, "fake.ogg");
    // Opened after the clip has been read, so only what Start logs is counted.
    ScopedMemoryLog log;
    clip->SetPath("Audio/fake");
    // Start reports failure with id 0, and its one log line names the clip by the path set above.
    EXPECT_EQ(mixer.Start(*clip, 1, false, false), 0u);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].message.rfind("audio clip \"Audio/fake\" cannot be decoded: ", 0), 0u)
        << log->Entries()[0].message;
}

}  // namespace
