// Starting, stopping and ending sounds on the null back-end takes nothing from the heap once it has
// played as many at once before: the voices and their clip names keep their room.
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

TEST(SteadyVoiceAllocationTest, SoundsStartedStoppedAndEndedAllocateNothing) {
    // Names longer than a string holds in place, as real resource paths are.
    auto shortClip = AudioClip::FromSamples(std::vector<int16_t>(441, 0), 1, 44100);  // 10 ms
    shortClip->SetPath("Audio/Explosions/explosion_large_far");
    auto longClip = AudioClip::FromSamples(std::vector<int16_t>(44100, 0), 1, 44100);
    longClip->SetPath("Audio/Rockets/rocket_launch_whoosh");
    NullAudioBackend backend;
    int ended = 0;
    auto play = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            VoiceId blast = backend.Start(*shortClip, 1, false, false);
            VoiceId launch = backend.Start(*longClip, 0.5f, false, false);
            VoiceId loop = backend.Start(*longClip, 1, true, false);
            backend.SetVolume(launch, 0.2f);
            for (int f = 0; f < 3; ++f) backend.Update(1.f / 60);
            ended += backend.IsPlaying(blast) ? 0 : 1;
            backend.Stop(launch);
            backend.Stop(loop);
        }
    };
    play(5);
    ended = 0;
    allocation_counter::Span counted;
    play(20);
    const long long newCalls = counted.NewCalls();
    EXPECT_EQ(ended, 20);  // the short one ended on its own each round
    EXPECT_EQ(backend.Voices().size(), 0u);
    EXPECT_EQ(newCalls, 0);
}

}  // namespace
