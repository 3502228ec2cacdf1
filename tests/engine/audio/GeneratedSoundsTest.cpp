// The sounds the build synthesises into assets/Audio: present, well-formed, audible, unclipped,
// and shaped like what they stand for.
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace engine;

namespace {

// Slice, CrossingRate and Pitch turn seconds and hertz into samples with this one rate, so their
// results hold only for files at 44100 Hz. The table test checks that rate for the files it lists.
constexpr int RATE = 44100;

struct Sound {
    WavFormat format;
    std::vector<float> samples;

    // Both ends are clamped to the sample count, so a window past the end comes back shorter or
    // empty instead of reading out of bounds. Times must not be negative, and from must not exceed
    // to. Slice(0.5, 1.0) holds samples 22050 up to but not including 44100.
    std::vector<float> Slice(double from, double to) const {
        size_t a = std::min(samples.size(), static_cast<size_t>(from * RATE));
        size_t b = std::min(samples.size(), static_cast<size_t>(to * RATE));
        return {samples.begin() + a, samples.begin() + b};
    }
    double Seconds() const { return format.Seconds(); }
};

// A missing file is a non-fatal failure, so the caller goes on with an empty Sound. Code that
// indexes the samples or takes front() or back() must first assert that there are some.
Sound Read(const std::string& name) {
    std::string path = std::string(BLASTBACK_ASSET_DIR) + "/Audio/" + name + ".wav";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " missing: the build generates it";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sound s;
    if (bytes.empty()) return s;
    s.samples = WavFile::ReadSamples(bytes, path, &s.format);
    return s;
}

// Squares are summed in double to keep precision over long sounds. An empty slice gives 0 instead
// of dividing by zero.
double Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / x.size());
}

// Sign changes per second: a rough measure of brightness.
double CrossingRate(const std::vector<float>& x) {
    size_t n = 0;
    // The comparison adds 0 or 1, and a zero sample counts as positive. A pure 440 Hz tone gives
    // about 880 crossings per second, two per cycle.
    for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
    return x.empty() ? 0 : n * double(RATE) / x.size();
}

// Fundamental by autocorrelation: the shortest lag that comes close to the best match.
double Pitch(const std::vector<float>& x, double lowHz = 150, double highHz = 2500) {
    // A lag is a period in samples, so the highest pitch sets the shortest lag: with the defaults,
    // 2500 Hz gives 17 and 150 Hz gives 294.
    int minLag = static_cast<int>(RATE / highHz), maxLag = static_cast<int>(RATE / lowHz);
    std::vector<double> r(maxLag + 1, 0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        for (size_t i = 0; i + lag < x.size(); ++i) r[lag] += double(x[i]) * x[i + lag];
        best = std::max(best, r[lag]);
    }
    // Twice the period matches almost as well as the period itself, so taking the outright best
    // lag could report an octave too low. The first local peak within 90% of the best wins
    // instead. The two end lags are left out because both neighbours are read. Lags are whole
    // samples: a 987.8 Hz tone has a period of 44.6 samples, and lag 45 reads as 980 Hz, well
    // inside the 3% the tests allow.
    for (int lag = minLag + 1; lag < maxLag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return double(RATE) / lag;
    return 0;
}

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
    bool oneShot;  // starts and ends in silence (the music loop does not)
};

class GeneratedSoundTest : public ::testing::TestWithParam<SoundCase> {};

// The emptiness check is an ASSERT because front() and back() below need at least one sample.
TEST_P(GeneratedSoundTest, IsAudibleUnclippedAndOfSensibleLength) {
    const SoundCase& sound = GetParam();
    Sound s = Read(sound.name);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_EQ(s.format.channels, 1);
    EXPECT_EQ(s.format.frequency, RATE);
    EXPECT_EQ(s.format.bitsPerSample, 16);
    EXPECT_GE(s.Seconds(), sound.minSeconds);
    EXPECT_LE(s.Seconds(), sound.maxSeconds);
    float peak = 0;
    size_t fullScale = 0;
    for (float v : s.samples) {
        peak = std::max(peak, std::fabs(v));
        fullScale += std::fabs(v) >= 0.999f;
    }
    EXPECT_EQ(fullScale, 0u);
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(peak, 0.97f);
    EXPECT_GT(Rms(s.samples), 0.05);
    // A one-shot that began or ended away from zero would jump from or to silence, which is heard
    // as a click.
    if (sound.oneShot) {
        EXPECT_LT(std::fabs(s.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(s.samples.back()), 0.01f);
    }
}

// The last argument names each test after its sound. GoogleTest accepts only letters, digits and
// underscores there, so a new entry's name must keep to them.
INSTANTIATE_TEST_SUITE_P(Table, GeneratedSoundTest,
                         ::testing::Values(SoundCase{"rocket_launch_1", 0.6, 2.5, true},
                                           SoundCase{"rocket_launch_2", 0.6, 2.5, true},
                                           SoundCase{"rocket_launch_3", 0.6, 2.5, true},
                                           SoundCase{"explosion", 1.2, 4, true}, SoundCase{"coin", 0.2, 1.2, true},
                                           SoundCase{"click", 0.02, 0.15, true}, SoundCase{"win", 0.8, 3, true},
                                           SoundCase{"lose", 0.8, 3, true}, SoundCase{"music_loop", 8, 16.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratedSoundCharacterTest, RocketWhooshFallsAndFades) {
    for (const char* name : {"rocket_launch_1", "rocket_launch_2", "rocket_launch_3"}) {
        Sound s = Read(name);
        double end = s.Seconds();
        // Both windows skip the outer 50 ms, where the sound starts or dies out. The late one
        // needs a sound of at least 0.35 s; at the table's minimum of 0.6 s the two overlap by 0.1
        // s.
        auto early = s.Slice(0.05, 0.35), late = s.Slice(end - 0.35, end - 0.05);
        EXPECT_GT(CrossingRate(early), 1.5 * CrossingRate(late)) << name;
        EXPECT_GT(Rms(early), 2 * Rms(late)) << name;
    }
}

TEST(GeneratedSoundsTest, RocketVariantsDiffer) {
    Sound a = Read("rocket_launch_1"), b = Read("rocket_launch_2");
    EXPECT_NE(a.samples.size(), b.samples.size());
}

TEST(GeneratedSoundCharacterTest, ExplosionHitsHardAndRumblesAway) {
    Sound s = Read("explosion");
    double end = s.Seconds();
    // The tail is the last full second, so the explosion must last at least that long or its start
    // would be negative. The table asks for 1.2 s.
    auto hit = s.Slice(0, 0.3), tail = s.Slice(end - 1.0, end);
    EXPECT_GT(Rms(hit), 4 * Rms(tail));
    EXPECT_GT(CrossingRate(hit), 2 * CrossingRate(tail));
    // Mostly low: far fewer crossings than the bright coin.
    EXPECT_LT(CrossingRate(s.samples), 0.5 * CrossingRate(Read("coin").samples));
}

TEST(GeneratedSoundCharacterTest, CoinRisesFromOneToneToAHigherOne) {
    Sound s = Read("coin");
    // The gap between the windows, 0.07 to 0.1 s, leaves out the change of tone, which would blur
    // the autocorrelation.
    double first = Pitch(s.Slice(0.005, 0.07)), second = Pitch(s.Slice(0.1, 0.3));
    EXPECT_NEAR(first, 987.8, 987.8 * 0.03);
    EXPECT_NEAR(second, 1318.5, 1318.5 * 0.03);
}

TEST(GeneratedSoundCharacterTest, ClickIsOverAlmostAtOnce) {
    Sound s = Read("click");
    double end = s.Seconds();
    EXPECT_GT(Rms(s.Slice(0, 0.015)), 5 * Rms(s.Slice(end - 0.015, end)));
}

TEST(GeneratedSoundCharacterTest, WinClimbsAnOctave) {
    Sound s = Read("win");
    double low = Pitch(s.Slice(0.01, 0.09)), high = Pitch(s.Slice(0.34, 0.42));
    EXPECT_NEAR(low, 523.3, 523.3 * 0.03);
    // The ratio is checked as well as the first note, so the octave must hold between the two
    // measured pitches.
    EXPECT_NEAR(high / low, 2.0, 0.06);
}

TEST(GeneratedSoundCharacterTest, LoseSteps) {
    Sound s = Read("lose");
    // The search range is lower than the default here, with lags from 44 to 441 samples.
    double first = Pitch(s.Slice(0.03, 0.25), 100, 1000);
    double second = Pitch(s.Slice(0.37, 0.59), 100, 1000);
    double last = Pitch(s.Slice(1.05, 1.25), 100, 1000);
    EXPECT_NEAR(first, 392.0, 392.0 * 0.03);
    EXPECT_LT(second, first);
    EXPECT_NEAR(last, 329.6, 329.6 * 0.04);
}

TEST(GeneratedSoundCharacterTest, MusicLoopsSeamlesslyAndNeverDropsOut) {
    Sound s = Read("music_loop");
    ASSERT_GT(s.samples.size(), 1000u);
    // A whole number of beats at 120 BPM, so the beat goes on across the loop point.
    double beats = s.Seconds() * 2;
    // Two beats pass per second, so a 16 s loop has 32. The tolerance of 0.001 beat is half a
    // millisecond, about 22 samples.
    EXPECT_NEAR(beats, std::round(beats), 1e-3);
    std::vector<float> steps;
    for (size_t i = 1; i < s.samples.size(); ++i) steps.push_back(std::fabs(s.samples[i] - s.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    // This is the 99.9th percentile of the jumps between neighbouring samples. The jump from the
    // last sample back to the first may be no larger, so the seam is no rougher than the music
    // itself. In a 16 s loop about 700 steps lie above it.
    float typicalLargeStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), typicalLargeStep);
    // Windows are half a second long and do not overlap. A remainder shorter than that at the end
    // is not measured.
    for (double t = 0; t + 0.5 <= s.Seconds(); t += 0.5) EXPECT_GT(Rms(s.Slice(t, t + 0.5)), 0.05) << "at " << t;
}

}  // namespace
