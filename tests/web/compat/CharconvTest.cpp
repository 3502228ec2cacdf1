// The browser build's float to_chars and from_chars (web/compat/charconv) against the standard
// library's own here: the same text for every value, and the same value read back.
#include <charconv>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference text. to_chars writes no terminating null, so the string is cut at the returned
// end pointer. The shortest form of a double takes at most 24 characters, so 64 are plenty.
template <typename T>
std::string Standard(T value) {
    char text[64];
    auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

// Mirrors Standard, but also checks the error code, so a failed write is reported as such and not
// just as a text mismatch.
template <typename T>
std::string Ours(T value) {
    char text[64];
    auto r = std::blastback_compat::ShortestChars(text, text + sizeof text, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

// Random bit patterns (every exponent, subnormals, infinities and NaNs among them) and values with
// few digits, where the plain and the exponent forms compete.
template <typename T, typename Bits>
void CompareWritingAndReading(int count) {
    // A fixed seed, so a failing value comes up again on the next run.
    std::mt19937_64 random(7);
    for (int i = 0; i < count; ++i) {
        Bits bits = static_cast<Bits>(random());
        T value;
        // Copies the bits as they are; a cast would convert the number instead.
        std::memcpy(&value, &bits, sizeof value);
        // A whole number from -100000 to 99999 over a power of ten from 0 to 11, such as -31250 /
        // 10^4 = -3.125. The cast to int comes before the subtraction because the unsigned result
        // would wrap below zero.
        T plain = static_cast<T>(static_cast<int>(random() % 200000) - 100000) / static_cast<T>(std::pow(10, random() % 12));
        for (T v : {value, plain}) {
            std::string text = Standard(v);
            ASSERT_EQ(Ours(v), text) << "bits " << bits;
            T standard{}, ours{};
            auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
            auto b = std::blastback_compat::ReadChars(text.data(), text.data() + text.size(), ours);
            ASSERT_EQ(a.ec, b.ec) << text;
            ASSERT_EQ(a.ptr, b.ptr) << text;
            // A NaN is unequal even to itself, so only its text, error code and end pointer are
            // compared.
            if (!std::isnan(v)) {
                ASSERT_EQ(standard, ours) << text;
            }
        }
    }
}

TEST(CharconvCompatTest, FloatsAreWrittenAndReadAsTheStandardLibraryDoes) { CompareWritingAndReading<float, uint32_t>(50000); }

TEST(CharconvCompatTest, DoublesAreWrittenAndReadAsTheStandardLibraryDoes) { CompareWritingAndReading<double, uint64_t>(50000); }

struct ReadCase {
    const char* text;
    std::errc error;
    size_t read;  // characters taken
};

// The error column is checked against both readers, so the table also pins down the standard
// library. "0x1p3" reads as a plain 0 and stops at the x, while "1e999" is out of range yet all 5
// characters are taken.
TEST(CharconvCompatTest, ReadingRefusesWhatFromCharsRefuses) {
    const ReadCase cases[] = {
        {"", std::errc::invalid_argument, 0},       {" 1", std::errc::invalid_argument, 0},
        {"+1", std::errc::invalid_argument, 0},     {"-", std::errc::invalid_argument, 0},
        {"0x1p3", std::errc(), 1},                  {"1e999", std::errc::result_out_of_range, 5},
        {"1e-999", std::errc::result_out_of_range, 6}, {"2.5abc", std::errc(), 3},
        {"inf", std::errc(), 3},                    {"-0", std::errc(), 2},
    };
    for (const ReadCase& c : cases) {
        // Both start from the same value that no case contains, so a reader that writes a result
        // on failure where the other doesn't is caught.
        double standard = 42, ours = 42;
        size_t n = std::strlen(c.text);
        auto a = std::from_chars(c.text, c.text + n, standard);
        auto b = std::blastback_compat::ReadChars(c.text, c.text + n, ours);
        EXPECT_EQ(a.ec, c.error) << c.text;
        EXPECT_EQ(b.ec, c.error) << c.text;
        EXPECT_EQ(static_cast<size_t>(b.ptr - c.text), c.read) << c.text;
        // 0 and -0 compare equal, so the sign of "-0" needs its own check.
        EXPECT_EQ(std::signbit(standard), std::signbit(ours)) << c.text;
        if (!std::isnan(standard)) {
            EXPECT_EQ(standard, ours) << c.text;
        }
    }
}

TEST(CharconvCompatTest, WritingIntoTooSmallABufferSaysSo) {
    char text[4];
    // "0.125" needs 5 characters and the buffer has 4. The end pointer must then be the end of the
    // buffer, as with to_chars.
    auto r = std::blastback_compat::ShortestChars(text, text + sizeof text, 0.125);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, text + sizeof text);
}

}  // namespace
