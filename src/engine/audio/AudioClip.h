#pragma once
// A sound as an asset: the encoded file (WAV or Ogg Vorbis) and what it holds. Loaded by
// resource path, {"asset": "Audio/coin"} -> assets/Audio/coin.wav (or .ogg). Back-ends decode
// it themselves when it first plays.
#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
public:
    enum class Encoding { Wav, OggVorbis };

    // Reads a clip file; throws DataError naming the file when it is missing or malformed.
    static std::unique_ptr<AudioClip> FromFile(const std::string& file);
    // The loader for Resources: tries the path as given, then with ".wav" and ".ogg".
    static std::unique_ptr<AudioClip> LoadResource(const std::string& resourcePath, const std::string& fullPath);
    // A clip from encoded bytes; `name` names it in errors.
    static std::unique_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, const std::string& name);
    // A clip made in code from 16-bit samples (channels interleaved).
    static std::unique_ptr<AudioClip> FromSamples(const std::vector<int16_t>& samples, int channels, int frequency);

    float Length() const { return static_cast<float>(seconds); }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    int64_t SampleFrames() const { return sampleFrames; }
    Encoding GetEncoding() const { return encoding; }
    const std::vector<uint8_t>& Data() const { return data; }
    // Never reused, unlike addresses: back-ends key their decoded copies by it.
    uint64_t Serial() const { return serial; }
    // Expires when the clip is gone, so back-ends can drop their decoded copies.
    std::weak_ptr<const int> LifeToken() const { return token; }

private:
    AudioClip();

    std::vector<uint8_t> data;
    Encoding encoding = Encoding::Wav;
    int channels = 0;
    int frequency = 0;
    int64_t sampleFrames = 0;
    double seconds = 0;
    uint64_t serial;
    std::shared_ptr<const int> token = std::make_shared<const int>(0);
};

}  // namespace engine
