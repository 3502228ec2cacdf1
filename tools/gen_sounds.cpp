// Synthesises the game's sounds as 16-bit mono 44.1 kHz WAV files:
//   gen_sounds <output folder>
// rocket_launch_1..3, explosion, coin, click, win, lose and music_loop (a 16 s loop at 120 BPM).
// The output is the same on every run (fixed seeds), so the files need not be stored.
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;

using Buffer = std::vector<float>;

// ---------------------------------------------------------------- building blocks

// xorshift64*: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [-1, 1).
    float Noise() { return static_cast<float>(Next() >> 11) * (2.0f / 9007199254740992.0f) - 1.0f; }
    // Uniform in [0, 1).
    float Unit() { return (Noise() + 1) * 0.5f; }

private:
    uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    uint64_t state;
};

// State-variable filter (trapezoidal): stays stable while its cutoff sweeps every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float x, double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, RATE * 0.45);
        double g = std::tan(PI * cutoff / RATE);
        double k = 1.0 / std::max(q, 0.05);
        double a1 = 1 / (1 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
    }

private:
    double ic1 = 0, ic2 = 0;
};

// Smoothed random wobble (for the roughness of a rocket motor, crackle density...).
class Wobble {
public:
    Wobble(uint64_t seed, double rateHz) : rng(seed), coefficient(1 - std::exp(-TWO_PI * rateHz / RATE)) {}
    float Next() {
        if (--countdown <= 0) {
            target = rng.Noise();
            countdown = RATE / 40;
        }
        value += (target - value) * coefficient;
        return value;
    }

private:
    Rng rng;
    double coefficient;
    float target = 0, value = 0;
    int countdown = 0;
};

// Band-limited sawtooth and square (polyBLEP), phase in [0, 1).
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
double Saw(double phase, double dt) { return 2 * phase - 1 - PolyBlep(phase, dt); }
double Square(double phase, double dt) {
    double s = phase < 0.5 ? 1 : -1;
    s += PolyBlep(phase, dt);
    s -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
    return s;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
double Seconds(size_t i) { return static_cast<double>(i) / RATE; }
// Exponential sweep from a to b as u goes 0..1.
double Sweep(double a, double b, double u) { return a * std::pow(b / a, std::clamp(u, 0.0, 1.0)); }
double Attack(double t, double seconds) { return t >= seconds ? 1 : t / seconds; }

void Normalise(Buffer& b, float peak) {
    float max = 0;
    for (float s : b) max = std::max(max, std::fabs(s));
    if (max > 0)
        for (float& s : b) s *= peak / max;
}

// Level to a peak through a soft knee (`drive` sets how much the loudest parts are rounded off),
// nothing below hearing, and short fades so no file starts or ends with a click.
void Finish(Buffer& b, float peak, double fadeIn = 0.002, double fadeOut = 0.03, float drive = 1.2f) {
    Svf dc;  // below hearing it only eats headroom
    for (float& s : b) s = dc.Process(s, 30, 0.7).high;
    Normalise(b, 1);
    for (float& s : b) s = std::tanh(drive * s);
    Normalise(b, peak);
    size_t in = static_cast<size_t>(fadeIn * RATE), out = static_cast<size_t>(fadeOut * RATE);
    for (size_t i = 0; i < in && i < b.size(); ++i) b[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

// ---------------------------------------------------------------- effects

struct RocketStyle {
    uint64_t seed;
    double length;      // seconds
    double sweepFrom;   // whoosh band, Hz
    double sweepTo;
    double whistleFrom; // the falling tone inside the whoosh, Hz
    double whistleTo;
    double q;
};

// Roughly pink noise (equal energy per octave): a whoosh of it sounds like air, not hiss.
class PinkNoise {
public:
    explicit PinkNoise(uint64_t seed) : rng(seed) {}
    float Next() {
        float w = rng.Noise();
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        return (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
    }

private:
    Rng rng;
    float b0 = 0, b1 = 0, b2 = 0;
};

// Ignition crack and thump, then a resonant band of noise whose centre and inner tone fall as
// the rocket leaves, darkening with distance, over a rough motor rumble.
Buffer RocketLaunch(const RocketStyle& s) {
    Buffer b(static_cast<size_t>(s.length * RATE));
    PinkNoise pink(s.seed);
    Rng white(s.seed ^ 0xA5A5ull);
    Svf band1, band2, crack, rumble, whistleTone, distance;
    Wobble motor(s.seed * 7 + 1, 22);
    double whistlePhase = 0, thumpPhase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i), u = t / s.length;
        float n = pink.Next();
        double bodyEnv = Attack(t, 0.03) * std::exp(-t / (s.length * 0.4));
        double rough = 1 + 0.4 * motor.Next();

        double centre = Sweep(s.sweepFrom, s.sweepTo, std::pow(u, 0.7));
        float whoosh = band2.Process(band1.Process(n, centre, s.q).band, centre, s.q).band;
        float low = rumble.Process(n, 150, 0.7).low;
        float crackHigh = crack.Process(white.Noise(), 3000, 0.6).high;

        double wf = Sweep(s.whistleFrom, s.whistleTo, std::pow(u, 0.8));
        whistlePhase = std::fmod(whistlePhase + wf / RATE, 1.0);
        float tone = whistleTone.Process(static_cast<float>(Saw(whistlePhase, wf / RATE)), wf * 2.5, 0.8).low;

        double thumpFreq = Sweep(95, 45, t / 0.15);
        thumpPhase = std::fmod(thumpPhase + thumpFreq / RATE, 1.0);
        double thump = std::sin(TWO_PI * thumpPhase) * std::exp(-t / 0.11);

        double v = 5.0 * whoosh * bodyEnv * rough                               // whoosh
                   + 1.6 * low * Attack(t, 0.01) * std::exp(-t / 0.45) * rough  // rumble
                   + 0.12 * tone * bodyEnv                                      // falling whistle
                   + 0.5 * crackHigh * std::exp(-t / 0.01)                      // ignition crack
                   + 0.7 * thump;
        // Farther away, less treble.
        b[i] = distance.Process(static_cast<float>(v), Sweep(12000, 1800, u), 0.7).low;
    }
    Finish(b, 0.85f, 0.001, 0.06, 1.6f);
    return b;
}

// Sub thump with a falling pitch, a noise blast whose brightness dies fast and whose body dies
// slowly, a rumble and scattered debris crackles.
Buffer Explosion() {
    const double length = 2.8;
    Buffer b(static_cast<size_t>(length * RATE));
    Rng rng(0xB0011ull);
    Rng debris(0xDEB815ull);
    Svf body, rumbleFilter, crackle;
    double subPhase = 0, brown = 0, crackEnv = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        float n = rng.Noise();

        double subFreq = Sweep(110, 36, t / 0.45);
        subPhase = std::fmod(subPhase + subFreq / RATE, 1.0);
        double sub = std::sin(TWO_PI * subPhase) * Attack(t, 0.003) * std::exp(-t / 0.38);

        double blastEnv = Attack(t, 0.004) * (0.6 * std::exp(-t / 0.14) + 0.4 * std::exp(-t / 0.75));
        float blast = body.Process(n, Sweep(5200, 220, t / 1.3), 0.8).low;

        brown = 0.995 * brown + 0.05 * n;
        float rumble = rumbleFilter.Process(static_cast<float>(brown), 120, 0.8).low;

        // Debris: bursts start at random, more often early on.
        double chance = 0.0016 * std::exp(-t / 0.6);
        if (t > 0.05 && debris.Unit() < chance) crackEnv = 0.5 + 0.5 * debris.Unit();
        crackEnv *= 0.9985;
        float crack = crackle.Process(debris.Noise(), 2800, 1.5).band * static_cast<float>(crackEnv);

        b[i] = static_cast<float>(1.0 * sub + 1.3 * blast * blastEnv + 1.4 * rumble * std::exp(-t / 0.9) +
                                  0.45 * crack * std::exp(-t / 1.2));
    }
    Finish(b, 0.9f, 0.001, 0.25, 3.0f);
    return b;
}

// A bright bell-like tone: sine partials with a faster-dying inharmonic one.
double Chime(double freq, double t, double decay) {
    double env = Attack(t, 0.002) * std::exp(-t / decay);
    double v = std::sin(TWO_PI * freq * t) + 0.35 * std::sin(TWO_PI * 2 * freq * t) +
               0.15 * std::sin(TWO_PI * 3 * freq * t) + 0.25 * std::sin(TWO_PI * 2.76 * freq * t) * std::exp(-t / 0.04);
    return v * env;
}

// Two quick rising tones, the second one ringing.
Buffer Coin() {
    const double length = 0.6, second = 0.075;
    Buffer b(static_cast<size_t>(length * RATE));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        double first = t < second + 0.005 ? Chime(Note(83), t, 0.06) * std::clamp((second + 0.005 - t) / 0.005, 0.0, 1.0)
                                          : 0;
        double ring = t >= second ? Chime(Note(88), t - second, 0.17) : 0;
        b[i] = static_cast<float>(0.8 * first + ring);
    }
    Finish(b, 0.8f, 0.001, 0.05);
    return b;
}

// A short tick: a high ping, a noise snap and a little body.
Buffer Click() {
    const double length = 0.06;
    Buffer b(static_cast<size_t>(length * RATE));
    Rng rng(0xC11Cull);
    Svf snap;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        double ping = std::sin(TWO_PI * 1900 * t) * std::exp(-t / 0.006);
        double noise = snap.Process(rng.Noise(), 4000, 0.7).high * std::exp(-t / 0.0015);
        double thock = std::sin(TWO_PI * 320 * t) * std::exp(-t / 0.01);
        b[i] = static_cast<float>(0.7 * ping + 0.5 * noise + 0.45 * thock);
    }
    Finish(b, 0.7f, 0.0003, 0.01);
    return b;
}

// A square-wave lead voice with a soft filter; `vibrato` in semitones.
void AddLead(Buffer& b, double start, double length, double freq, double level, double vibrato = 0) {
    Svf tone;
    double phase = 0;
    size_t first = static_cast<size_t>(start * RATE);
    size_t count = static_cast<size_t>((length + 0.4) * RATE);
    for (size_t k = 0; k < count && first + k < b.size(); ++k) {
        double t = Seconds(k);
        double f = freq * std::pow(2.0, vibrato * std::sin(TWO_PI * 5.5 * t) * std::min(1.0, t / 0.3) / 12);
        phase = std::fmod(phase + f / RATE, 1.0);
        double raw = 0.6 * Square(phase, f / RATE) + 0.4 * std::sin(TWO_PI * phase);
        double env = Attack(t, 0.005) * (0.65 + 0.35 * std::exp(-t / 0.08));
        if (t > length) env *= std::exp(-(t - length) / 0.08);
        b[first + k] += static_cast<float>(level * env * tone.Process(static_cast<float>(raw), 3200, 0.7).low);
    }
}

// A rising arpeggio and a held major chord.
Buffer Win() {
    const double length = 1.8, step = 0.11;
    Buffer b(static_cast<size_t>(length * RATE));
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddLead(b, i * step, step * 0.9, Note(arpeggio[i]), 0.5);
    for (int midi : {72, 76, 79, 84}) AddLead(b, 4 * step, 0.95, Note(midi), 0.3, 0.15);
    // Sparkle on top of the chord.
    for (size_t i = static_cast<size_t>(4 * step * RATE); i < b.size(); ++i) {
        double t = Seconds(i) - 4 * step;
        b[i] += static_cast<float>(0.12 * std::sin(TWO_PI * Note(96) * t) * std::exp(-t / 0.25));
    }
    Finish(b, 0.85f, 0.001, 0.2);
    return b;
}

// A saw voice through a "wah" filter that opens and closes over the note; the pitch may droop.
void AddWah(Buffer& b, double start, double length, double freq, double level, double droop, double vibrato) {
    Svf wah;
    double phase = 0;
    size_t first = static_cast<size_t>(start * RATE);
    size_t count = static_cast<size_t>((length + 0.25) * RATE);
    for (size_t k = 0; k < count && first + k < b.size(); ++k) {
        double t = Seconds(k), u = std::min(1.0, t / length);
        double f = freq * std::pow(2.0, (-droop * u * u + vibrato * std::sin(TWO_PI * 5 * t) * u) / 12);
        phase = std::fmod(phase + f / RATE, 1.0);
        double open = std::sin(PI * std::min(1.0, t / std::min(length, 0.45)));
        double cutoff = 350 + 1700 * open;
        double env = Attack(t, 0.02);
        if (t > length) env *= std::exp(-(t - length) / 0.07);
        b[first + k] += static_cast<float>(level * env * wah.Process(static_cast<float>(Saw(phase, f / RATE)), cutoff, 2.0).low);
    }
}

// Four falling tones, the last one long, wavering and sagging.
Buffer Lose() {
    const double length = 2.0, step = 0.34;
    Buffer b(static_cast<size_t>(length * RATE));
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) AddWah(b, i * step, step * 0.85, Note(notes[i]), 0.6, 0, 0);
    AddWah(b, 3 * step, 0.85, Note(64), 0.6, 1.2, 0.35);
    Finish(b, 0.85f, 0.002, 0.15);
    return b;
}

// ---------------------------------------------------------------- music

// The loop is rendered onto a ring: every note that runs past the end goes on at the start, so
// the file loops without a seam.
class Ring {
public:
    explicit Ring(size_t n) : data(n, 0.f) {}
    void Add(size_t at, float v) { data[at % data.size()] += v; }
    size_t Size() const { return data.size(); }
    Buffer& Data() { return data; }

private:
    Buffer data;
};

constexpr double BPM = 120;
constexpr double BEAT = 60 / BPM;
constexpr int BARS = 8;

size_t At(double beats) { return static_cast<size_t>(beats * BEAT * RATE); }

void Kick(Ring& r, double beat, float level) {
    double phase = 0;
    for (size_t k = 0; k < static_cast<size_t>(0.35 * RATE); ++k) {
        double t = Seconds(k);
        double f = Sweep(160, 48, t / 0.07);
        phase = std::fmod(phase + f / RATE, 1.0);
        double v = std::sin(TWO_PI * phase) * std::exp(-t / 0.16) + 0.3 * std::exp(-t / 0.002) * std::sin(TWO_PI * 3000 * t);
        r.Add(At(beat) + k, static_cast<float>(level * v));
    }
}

void Snare(Ring& r, double beat, float level, Rng& rng) {
    Svf band;
    for (size_t k = 0; k < static_cast<size_t>(0.25 * RATE); ++k) {
        double t = Seconds(k);
        double noise = band.Process(rng.Noise(), 1900, 0.9).band * std::exp(-t / 0.07);
        double tone = std::sin(TWO_PI * 190 * t) * std::exp(-t / 0.04);
        r.Add(At(beat) + k, static_cast<float>(level * (1.4 * noise + 0.5 * tone)));
    }
}

void Hat(Ring& r, double beat, float level, double decay, Rng& rng) {
    Svf high;
    for (size_t k = 0; k < static_cast<size_t>(decay * 6 * RATE); ++k) {
        double t = Seconds(k);
        r.Add(At(beat) + k, static_cast<float>(level * high.Process(rng.Noise(), 7500, 0.7).high * std::exp(-t / decay)));
    }
}

// Plucked bass: a saw through a closing low-pass, with a sine under it.
void Bass(Ring& r, double beat, double beats, int midi, float level) {
    Svf filter;
    double f = Note(midi), phase = 0;
    double length = beats * BEAT;
    for (size_t k = 0; k < static_cast<size_t>((length + 0.05) * RATE); ++k) {
        double t = Seconds(k);
        phase = std::fmod(phase + f / RATE, 1.0);
        double cutoff = 250 + 900 * std::exp(-t / 0.07);
        double raw = filter.Process(static_cast<float>(Saw(phase, f / RATE)), cutoff, 1.1).low + 0.6 * std::sin(TWO_PI * phase);
        double env = Attack(t, 0.004) * (t < length ? 1.0 : std::exp(-(t - length) / 0.015));
        r.Add(At(beat) + k, static_cast<float>(level * env * raw));
    }
}

// Warm pad: two detuned saws per note through a gentle low-pass, slow attack and release.
void Pad(Ring& r, double beat, double beats, const std::vector<int>& chord, float level) {
    double length = beats * BEAT;
    for (size_t n = 0; n < chord.size(); ++n) {
        Svf filter;
        double f = Note(chord[n]);
        double p1 = 0.13 * n, p2 = 0.57 + 0.11 * n;
        for (size_t k = 0; k < static_cast<size_t>((length + 0.6) * RATE); ++k) {
            double t = Seconds(k);
            p1 = std::fmod(p1 + f * 1.004 / RATE, 1.0);
            p2 = std::fmod(p2 + f * 0.996 / RATE, 1.0);
            double raw = Saw(p1, f / RATE) + Saw(p2, f / RATE);
            double env = Attack(t, 0.08) * (t < length ? 1.0 : std::exp(-(t - length) / 0.18));
            r.Add(At(beat) + k, static_cast<float>(level * env * filter.Process(static_cast<float>(raw), 1100, 0.6).low));
        }
    }
}

// Soft plucked arpeggio notes.
void Pluck(Ring& r, double beat, int midi, float level) {
    double f = Note(midi);
    for (size_t k = 0; k < static_cast<size_t>(0.4 * RATE); ++k) {
        double t = Seconds(k);
        double v = (std::sin(TWO_PI * f * t) + 0.3 * std::sin(TWO_PI * 2 * f * t)) * Attack(t, 0.003) * std::exp(-t / 0.12);
        r.Add(At(beat) + k, static_cast<float>(level * v));
    }
}

// 8 bars at 120 BPM in A minor: Am F C G | Am F G E, drums, bass, pads and an arpeggio.
Buffer MusicLoop() {
    Ring r(At(BARS * 4));
    Rng rng(0x5EEDull);
    struct Bar {
        int root;                // bass note
        std::vector<int> chord;  // pad voicing
    };
    const Bar bars[BARS] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
                            {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}}};
    for (int bar = 0; bar < BARS; ++bar) {
        double b0 = bar * 4.0;
        const Bar& c = bars[bar];
        // Drums: kick on 1 and 3 (and a push before 3 every other bar), snare on 2 and 4, eighth hats.
        Kick(r, b0, 0.9f);
        Kick(r, b0 + 2, 0.9f);
        if (bar % 2 == 1) Kick(r, b0 + 1.5, 0.6f);
        Snare(r, b0 + 1, 0.55f, rng);
        Snare(r, b0 + 3, 0.55f, rng);
        for (int e = 0; e < 8; ++e) Hat(r, b0 + e * 0.5, e % 2 ? 0.16f : 0.11f, e == 7 ? 0.09 : 0.025, rng);
        // Bass: eighths on the root with an octave jump.
        const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
        for (int e = 0; e < 8; ++e) Bass(r, b0 + e * 0.5, 0.42, c.root + pattern[e], 0.32f);
        Pad(r, b0, 4, c.chord, 0.05f);
        // Arpeggio over the chord, an octave up.
        const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) Pluck(r, b0 + e * 0.5 + 0.25, c.chord[order[e]] + 12, 0.07f);
    }
    Buffer b = std::move(r.Data());
    Svf dc;
    for (int pass = 0; pass < 2; ++pass)  // the second pass starts with the filter settled: no seam
        for (float& s : b) {
            float out = dc.Process(s, 30, 0.7).high;
            if (pass == 1) s = out;
        }
    // Level and soft knee only: fades would break the loop.
    Normalise(b, 1);
    for (float& s : b) s = std::tanh(1.3f * s);
    Normalise(b, 0.85f);
    return b;
}

// ---------------------------------------------------------------- output

std::vector<int16_t> ToPcm(const Buffer& b) {
    std::vector<int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.f, 1.f) * 32767));
    return pcm;
}

// Whole file or nothing: written aside, then renamed over the old one.
bool Write(const std::filesystem::path& dir, const std::string& name, const Buffer& b) {
    auto bytes = engine::WavFile::Encode(ToPcm(b), 1, RATE);
    auto path = dir / (name + ".wav");
    auto temp = dir / (name + ".wav.tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", temp.string().c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "gen_sounds: cannot write %s: %s\n", path.string().c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? argv[1] : "assets/Audio";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "gen_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const RocketStyle rockets[] = {
        {0x0C1ull, 1.3, 3800, 380, 1300, 260, 1.6},
        {0x0C2ull, 1.5, 3200, 300, 1050, 210, 1.3},
        {0x0C3ull, 1.15, 4500, 450, 1500, 320, 2.0},
    };
    struct Sound {
        std::string name;
        std::function<Buffer()> make;
    };
    std::vector<Sound> sounds = {
        {"rocket_launch_1", [&] { return RocketLaunch(rockets[0]); }},
        {"rocket_launch_2", [&] { return RocketLaunch(rockets[1]); }},
        {"rocket_launch_3", [&] { return RocketLaunch(rockets[2]); }},
        {"explosion", Explosion},
        {"coin", Coin},
        {"click", Click},
        {"win", Win},
        {"lose", Lose},
        {"music_loop", MusicLoop},
    };
    bool ok = true;
    for (const Sound& s : sounds) ok = Write(dir, s.name, s.make()) && ok;
    return ok ? 0 : 1;
}
