/*
 * Checks the sound and music services, which share one set of rules for mute and muffle, and the
 * button that switches both. Muffle is a temporary mute that leaves a mark, and UnMuffle lifts it
 * only if the mark is set and the service is muted, so a mute chosen by the player survives. Sound
 * and music differ in where the volume comes from: sound returns to 1, music to the volume it
 * remembered. SoundSwitchButton reads the stored choice when it starts, applies it to both
 * services and writes it back on each click.
 */
#include "ServicesTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"
#include "services/audio/SoundSwitchButton.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace services_test;

namespace {

class AudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        effects = Source("Effects");
        // 0.6 differs from the full volume of 1, so a test can see whether music returns to its
        // own remembered volume.
        music = Source("Music", 0.6f);
        sound = Make<SoundAudioSystem>("Sound");
        sound->soundAudioSource = effects;
        auto* go = engine::GameObject::Create("MusicService", scene);
        // The object stays inactive while the component gets its source, because waking reads that
        // source: it copies the volume and sets the pause flag. Activating it first would wake the
        // service without one.
        go->SetActive(false);
        musicService = go->AddComponent<MusicAudioSystem>();
        musicService->bgMusicAudioSource = music;
        go->SetActive(true);
        log->Clear();
    }
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* music = nullptr;
    SoundAudioSystem* sound = nullptr;
    MusicAudioSystem* musicService = nullptr;
};

enum class Op { Mute, Unmute, Muffle, UnMuffle };

// Works through the interface, so one list of operations can drive either service.
void Apply(IAudioSystem& s, Op op) {
    switch (op) {
        case Op::Mute: s.Mute(); break;
        case Op::Unmute: s.Unmute(); break;
        case Op::Muffle: s.Muffle(); break;
        case Op::UnMuffle: s.UnMuffle(); break;
    }
}

struct StateCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::string> soundLog;  // the music's texts follow from these by the same rules
    bool muted;
    bool muffled;
};

// Translates an expected sound line into the music's line for the same step. Text that matches
// none of the three comparisons gets the last wording, so a new sound line needs its own branch
// here.
std::string MusicText(const std::string& sound) {
    if (sound == "Звук выключен") return "Музыка выключена";
    if (sound == "Звук включен") return "Музыка включена";
    if (sound == "Звук заглушен") return "Музыка заглушена";
    return "Музыка разглушена";
}

TEST_F(AudioTest, MuteAndMuffleStatesWriteTheirLinesInOrder) {
    // Muffle does nothing when the service is already muted, so no mark is set and the later
    // UnMuffle has nothing to lift. Unmute does not clear the mark: after Muffle and Unmute a
    // second Muffle is ignored. Once Mute is added, both conditions of UnMuffle hold again and it
    // works. Mute and Unmute themselves check no state and repeat their line.
    const std::vector<StateCase> cases = {
        {"mute twice repeats the line", {Op::Mute, Op::Mute}, {"Звук выключен", "Звук выключен"}, true, false},
        {"muffle from playing", {Op::Muffle}, {"Звук заглушен", "Звук выключен"}, true, true},
        {"muffle then unmuffle", {Op::Muffle, Op::UnMuffle}, {"Звук заглушен", "Звук выключен", "Звук разглушен", "Звук включен"}, false, false},
        {"a user's mute survives a muffle pair", {Op::Mute, Op::Muffle, Op::UnMuffle}, {"Звук выключен"}, true, false},
        {"muffle, unmute, muffle: the mark is still set", {Op::Muffle, Op::Unmute, Op::Muffle},
         {"Звук заглушен", "Звук выключен", "Звук включен"}, false, true},
        {"then mute makes unmuffle work", {Op::Muffle, Op::Unmute, Op::Mute, Op::UnMuffle},
         {"Звук заглушен", "Звук выключен", "Звук включен", "Звук выключен", "Звук разглушен", "Звук включен"}, false, false},
        {"unmute while playing", {Op::Unmute}, {"Звук включен"}, false, false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The casts give both pointers the one type that the braced list needs.
        for (IAudioSystem* service : {static_cast<IAudioSystem*>(sound), static_cast<IAudioSystem*>(musicService)}) {
            bool isMusic = service == musicService;
            // Fresh services for every case.
            if (isMusic) {
                // Unmute restores the volume but leaves the mark, so the mark has to be cleared by
                // hand; otherwise the next case would begin as if muffled. The log is cleared
                // after both, since Unmute writes a line.
                musicService->Unmute();
                musicService->IsMuffle = false;
            } else {
                sound->Unmute();
                sound->IsMuffle = false;
            }
            log->Clear();
            for (Op op : c.ops) Apply(*service, op);
            std::vector<std::string> expected;
            for (auto& line : c.soundLog) expected.push_back(isMusic ? MusicText(line) : line);
            if constexpr (engine::DevLog::ENABLED) {
                EXPECT_EQ(Lines(), expected) << (isMusic ? "music" : "sound");
            }
            bool muted = isMusic ? musicService->IsMuted() : sound->IsMuted();
            bool muffled = isMusic ? musicService->IsMuffle : sound->IsMuffle;
            EXPECT_EQ(muted, c.muted);
            EXPECT_EQ(muffled, c.muffled);
            engine::AudioSource* source = isMusic ? music : effects;
            // The real volume is checked too, so a state flag that changes without the source
            // falling silent would be caught.
            EXPECT_FLOAT_EQ(source->volume, c.muted ? 0.f : (isMusic ? 0.6f : 1.f));
        }
    }
}

TEST_F(AudioTest, SoundStateCallsItsCallbackBetweenTheLineAndTheVolume) {
    std::vector<std::string> seen;
    // Records the moment of the call: one line is already written and the volume is still 1, so a
    // callback can read the old volume.
    sound->SetOnAudioSourceMuted([&] {
        seen.push_back("muted, lines " + std::to_string(log->Entries().size()) + ", volume " + std::to_string(effects->volume));
    });
    sound->SetOnAudioSourceUnmuted([&] { seen.push_back("unmuted"); });
    sound->Mute();
    sound->Unmute();
    // Unmuting a service that is already playing calls the callback again.
    sound->Unmute();
    size_t linesAtCall = engine::DevLog::ENABLED ? 1 : 0;
    EXPECT_EQ(seen, (std::vector<std::string>{"muted, lines " + std::to_string(linesAtCall) + ", volume 1.000000", "unmuted", "unmuted"}));
}

TEST_F(AudioTest, MusicMuteVolumeTwiceRestoresSilence) {
    musicService->MuteVolume();
    EXPECT_FLOAT_EQ(musicService->currentBgVolume, 0.6f);
    // MuteVolume copies the source's present volume into currentBgVolume. The first call saves
    // 0.6, the second finds 0 and saves that, so UnmuteVolume returns to 0.
    musicService->MuteVolume();
    EXPECT_FLOAT_EQ(musicService->currentBgVolume, 0.f);
    musicService->UnmuteVolume();
    EXPECT_FALSE(musicService->IsMuted());
    EXPECT_FLOAT_EQ(music->volume, 0.f);
}

TEST_F(AudioTest, SoundMuteVolumeSilencesTheListener) {
    sound->MuteVolume();
    // The sound service silences the global listener, not its own source, so everything heard
    // through the listener is affected.
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.f);
    sound->UnmuteVolume();
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.f);
    EXPECT_FALSE(sound->IsMuted());
}

TEST_F(AudioTest, PlaySoundWhileMutedLeavesTheSourceAlone) {
    // The owner lives to the end of the test because the source is given only a pointer. 441
    // samples at 44100 per second make a clip of 10 ms.
    auto owned = engine::AudioClip::FromSamples(std::vector<int16_t>(441, 0), 1, 44100);
    engine::AudioClip& clip = *owned;
    sound->Mute();
    sound->PlaySound(&clip, 0.5f, false, true);
    // A muted service drops the request without keeping it: after Unmute the sound has to be asked
    // for again.
    EXPECT_EQ(effects->clip, nullptr);
    EXPECT_FLOAT_EQ(effects->volume, 0.f);
    sound->Unmute();
    sound->PlaySound(&clip, 0.5f, false, true);
    EXPECT_EQ(effects->clip, &clip);
    EXPECT_FLOAT_EQ(effects->volume, 0.5f);
    EXPECT_TRUE(effects->ignoreListenerPause);
    sound->Unmute();
    // Unmute sets the volume to 1 and does not return to the 0.5 of the last sound.
    EXPECT_FLOAT_EQ(effects->volume, 1.f);
}

TEST_F(AudioTest, MusicIgnoresListenerPauseFromItsWake) {
    EXPECT_TRUE(music->ignoreListenerPause);
    EXPECT_FLOAT_EQ(musicService->currentBgVolume, 0.6f);
}

TEST_F(AudioTest, TheSwitchSilencesEveryEffectSourceOfTheEffectsGroup) {
    engine::AudioSource* rocket = Source("Rocket", 0.8f);
    // Joining the group is enough to be silenced by the switch, without the service knowing this
    // source.
    rocket->group = SoundAudioSystem::EFFECTS_GROUP;
    engine::AudioSource* ui = Source("Ui", 0.5f);
    sound->Mute();
    // Mute sets the volume of the group and leaves each source's own volume as it is, so nothing
    // has to be restored one by one.
    EXPECT_FLOAT_EQ(audio.GroupVolume(SoundAudioSystem::EFFECTS_GROUP), 0.f);
    EXPECT_FLOAT_EQ(audio.GroupVolume(""), 1.f);
    sound->Unmute();
    EXPECT_FLOAT_EQ(audio.GroupVolume(SoundAudioSystem::EFFECTS_GROUP), 1.f);
    EXPECT_FLOAT_EQ(rocket->volume, 0.8f);  // its own setting is never touched
    (void)ui;
}

class SwitchTest : public AudioTest {
protected:
    // The order matters. Bindings exist before the component is added, the object stays inactive
    // until button and state objects are assigned, and the log is cleared before the frame in
    // which the switch starts, so that Lines holds just what the start wrote.
    SoundSwitchButton* MakeSwitch() {
        MakeRoot([this](engine::di::Container& c) {
            (void)c.Bind<SoundAudioSystem>().ToInstance(sound);
            (void)c.Bind<MusicAudioSystem>().ToInstance(musicService);
        });
        onState = engine::GameObject::Create("On", scene);
        offState = engine::GameObject::Create("Off", scene);
        button = Make<engine::Button>("Button");
        auto* go = engine::GameObject::Create("Switch", scene);
        go->SetActive(false);
        auto* s = go->AddComponent<SoundSwitchButton>();
        s->button = button;
        s->onState = onState;
        s->offState = offState;
        go->SetActive(true);
        log->Clear();
        Frame();
        return s;
    }
    engine::GameObject* onState = nullptr;
    engine::GameObject* offState = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(SwitchTest, StartsFromTheStoredChoice) {
    struct Case {
        const char* name;
        bool stored;
        int storedValue;
        bool on;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"nothing stored", false, 0, true, {"Звук включен", "Музыка включена"}},
        {"stored 0", true, 0, false, {"Звук выключен", "Музыка выключена"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt(SoundSwitchButton::SOUND_KEY, c.storedValue);
        // Each pass builds a new switch with its own button and state objects, and the members
        // then point to the newest ones.
        MakeSwitch();
        // With nothing stored the switch writes 1, so after the first start the choice is always
        // present.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSwitchButton::SOUND_KEY, -1), c.on ? 1 : 0);
        EXPECT_EQ(onState->ActiveSelf(), c.on);
        EXPECT_EQ(offState->ActiveSelf(), !c.on);
        EXPECT_EQ(sound->IsMuted(), !c.on);
        EXPECT_EQ(musicService->IsMuted(), !c.on);
        if constexpr (engine::DevLog::ENABLED) {
            EXPECT_EQ(Lines(), c.lines);
        }
    }
}

TEST_F(SwitchTest, AClickTogglesAndStores) {
    MakeSwitch();
    // The switch starts in the on state because nothing is stored, so the first press turns it off
    // and the second on again.
    button->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSwitchButton::SOUND_KEY, -1), 0);
    EXPECT_TRUE(sound->IsMuted());
    EXPECT_TRUE(offState->ActiveSelf());
    button->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSwitchButton::SOUND_KEY, -1), 1);
    EXPECT_FALSE(musicService->IsMuted());
    EXPECT_TRUE(onState->ActiveSelf());
}

TEST_F(SwitchTest, ADestroyedSwitchNoLongerListens) {
    SoundSwitchButton* s = MakeSwitch();
    engine::Object::Destroy(s->gameObject());
    // The frame lets the destruction finish; only then can the press show whether the switch has
    // let go of the button.
    Frame();
    button->Press();
    // The 1 comes from the start of the switch; a listener left behind would have turned it to 0.
    // The count of zero shows that the callback was removed and not just ignored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSwitchButton::SOUND_KEY, -1), 1);
    EXPECT_EQ(button->onClick.Count(), 0u);
}

}  // namespace
