/*
 * Reads and writes WAV data in memory. Parse walks the chunks, checks the format and finds where
 * the samples lie; ReadFormat hands on just the format, while ReadSamples turns the samples into
 * floats, channels still interleaved. Encode goes the other way and writes 16-bit PCM behind a
 * header of 44 bytes. Input that Parse rejects ends in a DataError bearing the given name.
 */
#include "engine/audio/WavFile.h"

#include "engine/data/DataError.h"

#include <cstring>

namespace engine {

namespace {

// Built from shifts, so the host's byte order and alignment don't matter: the bytes 44 AC 00 00
// give 44100. The top byte is widened first to keep its shift out of int's sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Byte by byte: GCC 12 at -O2 takes a range insert after reserve() for an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (; *tag; ++tag) out.push_back(static_cast<uint8_t>(*tag));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

struct Layout {
    WavFormat format;
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

Layout Parse(const std::vector<uint8_t>& b, const std::string& name) {
    // The size in bytes 4 to 7 is not looked at; the real length of the buffer sets the bounds.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw DataError(name, "", "not a RIFF/WAVE file");
    Layout l;
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = U32(b.data() + pos + 4);
        size_t body = pos + 8;
        // Subtracting cannot wrap, since the loop has made sure that `body` is within the buffer;
        // adding a huge size to `body` could where size_t has 32 bits.
        if (size > b.size() - body) {
            // A truncated data chunk still plays what is there.
            if (std::memcmp(b.data() + pos, "data", 4) != 0) throw DataError(name, "", "chunk runs past the end of the file");
            size = static_cast<uint32_t>(b.size() - body);
        }
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) throw DataError(name, "", "format chunk too short");
            uint16_t tag = U16(b.data() + body);
            // The extensible tag only says that the real one comes later, in the first two bytes
            // of the subformat at offset 24.
            if (tag == FORMAT_EXTENSIBLE && size >= 40) tag = U16(b.data() + body + 24);
            l.format.channels = U16(b.data() + body + 2);
            l.format.frequency = static_cast<int>(U32(b.data() + body + 4));
            l.format.bitsPerSample = U16(b.data() + body + 14);
            bool pcm = tag == FORMAT_PCM && (l.format.bitsPerSample == 8 || l.format.bitsPerSample == 16);
            bool flt = tag == FORMAT_FLOAT && l.format.bitsPerSample == 32;
            if (!pcm && !flt)
                throw DataError(name, "", "unsupported sample format (tag " + std::to_string(tag) + ", " +
                                              std::to_string(l.format.bitsPerSample) + " bits)");
            l.format.isFloat = flt;
            if (l.format.channels < 1 || l.format.channels > 8) throw DataError(name, "", "bad channel count");
            // A rate too large for int turns negative in the cast above and is refused here too.
            if (l.format.frequency < 1000 || l.format.frequency > 384000) throw DataError(name, "", "bad sample rate");
            haveFormat = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            l.dataOffset = body;
            l.dataSize = size;
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size has a pad byte: a body of 5 moves on by 6.
        // Unknown chunks are skipped this way as well.
        pos = body + size + (size & 1);
    }
    if (!haveFormat) throw DataError(name, "", "no format chunk");
    if (!haveData) throw DataError(name, "", "no data chunk");
    // Worked out after the loop, so the data chunk may come before the format. The checks above
    // keep the divisor from being 0.
    size_t frameBytes = static_cast<size_t>(l.format.channels) * (l.format.bitsPerSample / 8);
    // Rounds down, dropping a partial frame: 10 bytes of 16-bit stereo, 4 bytes a frame, hold 2
    // frames. ReadSamples relies on this to stay within the data.
    l.format.sampleFrames = static_cast<int64_t>(l.dataSize / frameBytes);
    return l;
}

}  // namespace

WavFormat WavFile::ReadFormat(const std::vector<uint8_t>& bytes, const std::string& name) {
    return Parse(bytes, name).format;
}

std::vector<float> WavFile::ReadSamples(const std::vector<uint8_t>& bytes, const std::string& name, WavFormat* out) {
    Layout l = Parse(bytes, name);
    if (out) *out = l.format;
    size_t count = static_cast<size_t>(l.format.sampleFrames) * l.format.channels;
    std::vector<float> samples(count);
    const uint8_t* d = bytes.data() + l.dataOffset;
    for (size_t i = 0; i < count; ++i) {
        if (l.format.isFloat) {
            uint32_t raw = U32(d + i * 4);
            float f;
            // Copies the bit pattern; a cast would convert the number instead.
            std::memcpy(&f, &raw, 4);
            samples[i] = f;
        } else if (l.format.bitsPerSample == 16) {
            // The cast to int16_t brings the sign back: 0x8000 becomes -32768 and so -1, while
            // 32767 ends just below 1.
            samples[i] = static_cast<int16_t>(U16(d + i * 2)) / 32768.f;
        } else {
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
            samples[i] = (d[i] - 128) / 128.f;
        }
    }
    return samples;
}

std::vector<uint8_t> WavFile::Encode(const std::vector<int16_t>& samples, int channels, int frequency) {
    std::vector<uint8_t> out;
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts all that follows this field: the 44 header bytes less the first 8, plus the data. One
    // 16-bit stereo frame has 4 data bytes, so 40 is written and the whole is 48 bytes long.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, FORMAT_PCM);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(frequency));
    Put32(out, static_cast<uint32_t>(frequency * channels * 2));  // byte rate
    Put16(out, static_cast<uint16_t>(channels * 2));              // block align
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    // Two bytes a sample keep the data size even, so no pad byte is needed.
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
