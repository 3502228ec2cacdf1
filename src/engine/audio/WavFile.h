#pragma once
// RIFF/WAVE files: reading the format and samples of PCM (8, 16 bit) and float (32 bit) files,
// and writing 16-bit PCM. Errors throw DataError naming the file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavFormat {
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    int64_t sampleFrames = 0;  // samples per channel
    double Seconds() const { return frequency > 0 ? static_cast<double>(sampleFrames) / frequency : 0; }
};

class WavFile {
public:
    // The format of a whole file in memory; `name` names it in errors.
    static WavFormat ReadFormat(const std::vector<uint8_t>& bytes, const std::string& name);
    // All samples as floats in [-1, 1], channels interleaved.
    static std::vector<float> ReadSamples(const std::vector<uint8_t>& bytes, const std::string& name,
                                          WavFormat* format = nullptr);
    // A 16-bit PCM file of interleaved samples.
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int channels, int frequency);
};

}  // namespace engine
