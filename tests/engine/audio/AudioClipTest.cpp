/*
 * Builds small WAV and Ogg files in memory, byte by byte, and checks what the clip code reads from
 * them: format, length and samples, or an error with its file name and reason. The helpers take
 * header fields as arguments, so a case can get a single one wrong. The resource tests write such
 * files into a temporary asset folder and load them by a path without extension.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;

namespace {

// Low byte first, whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A WAV file with a chosen header, for the reader's error paths.
std::vector<uint8_t> Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                         bool withData = true) {
    // The RIFF size stays 0. A clip built this way still loads, so the reader does not depend on
    // that field.
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(b, 16);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * (bits / 8));
    Put16(b, static_cast<uint16_t>(channels * (bits / 8)));
    Put16(b, bits);
    // An unknown chunk the reader must step over.
    b.insert(b.end(), {'L', 'I', 'S', 'T'});
    // The size says 3 but four bytes follow: RIFF pads a chunk to an even length without counting
    // the pad. A reader that steps by 3 would look for the next chunk one byte too early.
    Put32(b, 3);
    b.insert(b.end(), {1, 2, 3, 0});
    if (withData) {
        b.insert(b.end(), {'d', 'a', 't', 'a'});
        Put32(b, dataBytes);
        b.resize(b.size() + dataBytes, 0);
    }
    return b;
}

// The first and last pages of an Ogg Vorbis stream, which is all the clip reads.
std::vector<uint8_t> Ogg(uint8_t channels, uint32_t rate, int64_t totalSamples) {
    auto page = [](std::vector<uint8_t>& b, int64_t granule, const std::vector<uint8_t>& packet) {
        b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 2});
        // The granule position, low byte first. On the last page it is the stream's sample count,
        // from which the clip gets its length.
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(granule >> (8 * i)));
        b.resize(b.size() + 12, 0);  // serial, sequence, checksum
        b.push_back(1);
        // The packet is described by a single length byte, so it must stay below 255 bytes; the
        // two used here have 30 and 40.
        b.push_back(static_cast<uint8_t>(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
    Put32(id, rate);
    id.resize(30, 0);
    std::vector<uint8_t> b;
    page(b, 0, id);
    page(b, totalSamples, std::vector<uint8_t>(40, 7));
    return b;
}

TEST(WavFileTest, EncodedSamplesReadBack) {
    // Six values on two channels make three frames. Reading scales by 32768, so 16384 comes back
    // as 0.5 and -32768 as -1.
    std::vector<int16_t> pcm = {0, 16384, -16384, 32767, -32768, 100};
    auto bytes = WavFile::Encode(pcm, 2, 22050);
    WavFormat f;
    auto samples = WavFile::ReadSamples(bytes, "x.wav", &f);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.frequency, 22050);
    EXPECT_EQ(f.sampleFrames, 3);
    ASSERT_EQ(samples.size(), 6u);
    EXPECT_FLOAT_EQ(samples[1], 0.5f);
    EXPECT_FLOAT_EQ(samples[4], -1.f);
}

struct BadWav {
    std::vector<uint8_t> bytes;
    const char* message;
};

class BadWavTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(BadWavTest, IsRefusedWithAReason) {
    try {
        // The name ends in .wav for every row, yet the Ogg rows expect Ogg errors: the first bytes
        // choose the reader, not the extension.
        AudioClip::FromBytes(GetParam().bytes, "Audio/bad.wav");
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "Audio/bad.wav");
        EXPECT_NE(e.detail.find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadWavTest,
    ::testing::Values(BadWav{{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
                      BadWav{std::vector<uint8_t>(100, 0), "not a RIFF/WAVE file"},
                      BadWav{Wav(1, 1, 44100, 16, 100, false), "no data chunk"},
                      BadWav{Wav(1, 1, 44100, 24, 300), "unsupported sample format"},
                      BadWav{Wav(2, 1, 44100, 16, 100), "unsupported sample format"},
                      BadWav{Wav(1, 0, 44100, 16, 100), "bad channel count"},
                      BadWav{Wav(1, 1, 10, 16, 100), "bad sample rate"},
                      BadWav{{'O', 'g', 'g', 'S', 0, 0, 0, 0}, "not an Ogg file"},
                      BadWav{Ogg(1, 44100, 0), "holds no audio"},
                      BadWav{Ogg(0, 44100, 100), "bad channel count"}));

TEST(AudioClipTest, TruncatedDataChunkKeepsWhatIsThere) {
    // 2000 bytes are 1000 samples, one second at 1000 Hz. The cut leaves 500 samples, so half a
    // second, though the chunk header still claims them all.
    auto bytes = Wav(1, 1, 1000, 16, 2000);
    bytes.resize(bytes.size() - 1000);
    auto clip = AudioClip::FromBytes(bytes, "cut.wav");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST(AudioClipTest, OggLengthFromItsLastPage) {
    auto clip = AudioClip::FromBytes(Ogg(2, 48000, 96000), "music.ogg");
    EXPECT_EQ(clip->GetEncoding(), AudioClip::Encoding::OggVorbis);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 48000);
    EXPECT_FLOAT_EQ(clip->Length(), 2.f);
}

TEST(AudioClipTest, EveryClipHasItsOwnSerial) {
    auto a = AudioClip::FromSamples({1, 2}, 1, 44100);
    auto b = AudioClip::FromSamples({1, 2}, 1, 44100);
    EXPECT_NE(a->Serial(), b->Serial());
    // A weak token lets its holder notice that the clip is gone without keeping the clip alive.
    std::weak_ptr<const int> token = a->LifeToken();
    a.reset();
    EXPECT_TRUE(token.expired());
}

class AudioResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = (std::filesystem::temp_directory_path() / ("audio_assets_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir + "/Audio");
        eng.SetAssetDir(dir);
        RegisterAudioComponents();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void WriteFile(const std::string& rel, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test loads the file.
        std::ofstream(dir + "/" + rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
    }
    Engine eng;
    std::string dir;
};

TEST_F(AudioResourceTest, LoadsWavThenOggByResourcePath) {
    // 4410 frames at 44100 Hz last 0.1 s, and the 441000 of the Ogg file 10 s.
    WriteFile("Audio/beep.wav", WavFile::Encode(std::vector<int16_t>(4410, 0), 1, 44100));
    WriteFile("Audio/theme.ogg", Ogg(2, 44100, 441000));
    auto* beep = Resources::LoadAsset<AudioClip>("Audio/beep");
    auto* theme = Resources::LoadAsset<AudioClip>("Audio/theme");
    ASSERT_TRUE(beep && theme);
    EXPECT_FLOAT_EQ(beep->Length(), 0.1f);
    EXPECT_EQ(beep->Path(), "Audio/beep");
    EXPECT_FLOAT_EQ(theme->Length(), 10.f);
    EXPECT_EQ(Resources::LoadAsset<AudioClip>("Audio/beep"), beep);  // cached
}

TEST_F(AudioResourceTest, MissingClipNamesThePath) {
    try {
        Resources::LoadAsset<AudioClip>("Audio/nothing");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        // With neither kind of file present the error names the .wav one, relative to the asset
        // folder. A file that was found but is malformed is named by its full path instead.
        EXPECT_EQ(e.file, "Audio/nothing.wav");
        EXPECT_NE(e.detail.find("\"Audio/nothing\" not found"), std::string::npos) << e.what();
    }
}

TEST_F(AudioResourceTest, MalformedClipNamesTheFile) {
    WriteFile("Audio/broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    try {
        Resources::LoadAsset<AudioClip>("Audio/broken");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, dir + "/Audio/broken.wav");
    }
}

}  // namespace
