/*
 * Holds a sound as its encoded bytes, WAV or Ogg Vorbis, together with the channel count, sample
 * rate and length taken from the headers; nothing is decoded here. Files, resources and raw
 * samples all end in FromBytes, which tells the format by content rather than by file extension.
 * Bad input is reported as a DataError carrying the given name.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/data/DataError.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Atomic, so clips made on different threads still get different numbers; counting starts at 1.
std::atomic<uint64_t> nextSerial{1};

constexpr size_t OGG_PAGE_HEADER = 27;

struct OggInfo {
    int channels = 0;
    int frequency = 0;
    int64_t sampleFrames = 0;
};

// Reads channels and rate from the Vorbis identification header (first page) and the length from
// the granule position of the last page.
OggInfo ReadOgg(const std::vector<uint8_t>& b, const std::string& name) {
    if (b.size() < OGG_PAGE_HEADER || std::memcmp(b.data(), "OggS", 4) != 0)
        throw DataError(name, "", "not an Ogg file");
    size_t segments = b[26];
    // The header's last byte counts the segment table entries that follow it. With one segment,
    // the packet starts at byte 28.
    size_t packet = OGG_PAGE_HEADER + segments;
    if (b.size() < packet + 16 || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0)
        throw DataError(name, "", "not an Ogg Vorbis stream");
    OggInfo info;
    info.channels = b[packet + 11];
    // Little-endian: bytes 68, 172, 0, 0 give 68 + 172 * 256 = 44100.
    info.frequency = static_cast<int>(b[packet + 12] | (b[packet + 13] << 8) | (b[packet + 14] << 16) |
                                      (uint32_t(b[packet + 15]) << 24));
    if (info.channels < 1 || info.channels > 8) throw DataError(name, "", "bad channel count");
    if (info.frequency < 1000 || info.frequency > 384000) throw DataError(name, "", "bad sample rate");
    // Searches backwards for the last page, starting where a whole page header still fits, so the
    // reads below stay inside the buffer.
    for (size_t pos = b.size() - OGG_PAGE_HEADER + 1; pos-- > 0;) {
        if (std::memcmp(b.data() + pos, "OggS", 4) != 0) continue;
        int64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[pos + 6 + i];
        // Header pages carry 0, and -1 marks a page on which no packet ends; both are passed over
        // for an earlier page.
        if (granule > 0) {
            info.sampleFrames = granule;
            return info;
        }
    }
    throw DataError(name, "", "Ogg stream holds no audio");
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

AudioClip::AudioClip() : serial(nextSerial++) {}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, const std::string& name) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        OggInfo info = ReadOgg(bytes, name);
        clip->encoding = Encoding::OggVorbis;
        clip->channels = info.channels;
        clip->frequency = info.frequency;
        clip->sampleFrames = info.sampleFrames;
    } else {
        WavFormat f = WavFile::ReadFormat(bytes, name);
        clip->encoding = Encoding::Wav;
        clip->channels = f.channels;
        clip->frequency = f.frequency;
        clip->sampleFrames = f.sampleFrames;
    }
    // For example, 22050 sample frames at 44100 Hz give 0.5 seconds.
    clip->seconds = static_cast<double>(clip->sampleFrames) / clip->frequency;
    // Moved last, because the header readers above need the bytes.
    clip->data = std::move(bytes);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(const std::vector<int16_t>& samples, int channels, int frequency) {
    // Encoded as WAV in memory, so generated clips take the same path as loaded ones.
    return FromBytes(WavFile::Encode(samples, channels, frequency), "(samples)");
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file, "", "audio clip cannot be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DataError(file, "", "audio clip cannot be read");
    return FromBytes(std::move(bytes), file);
}

std::unique_ptr<AudioClip> AudioClip::LoadResource(const std::string& resourcePath, const std::string& fullPath) {
    if (EndsWith(fullPath, ".wav") || EndsWith(fullPath, ".ogg")) return FromFile(fullPath);
    // When both files exist, the .wav is taken.
    for (const char* ext : {".wav", ".ogg"})
        if (std::filesystem::exists(fullPath + ext)) return FromFile(fullPath + ext);
    throw DataError(resourcePath + ".wav", "", "audio clip \"" + resourcePath + "\" not found (neither .wav nor .ogg)");
}

}  // namespace engine
