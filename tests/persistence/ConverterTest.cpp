/*
 * Checks the text conversions: hex colours, minute and second clocks, MD5 digests, shortened
 * numbers, UTF-16 byte arrays and JSON. Each test feeds literal inputs to static Converter calls
 * and compares the results with fixed values, so the tables below are the contract a change must
 * keep. Malformed colours and JSON have to raise ParseError, while a byte array of odd length
 * raises std::invalid_argument. Only the shortened numbers are checked under several locales,
 * which a ScopedLocale installs.
 */
#include "persistence/utility/Converter.h"

#include "PersistenceFixture.h"
#include "persistence/utility/ParseError.h"

#include <limits>
#include <stdexcept>

using Framework::ParseError;
using Framework::Utility::Converter;

namespace {

class ConverterTest : public PersistenceFixture {};

}  // namespace

TEST_F(ConverterTest, StringToColorReadsTheLowThreeBytes) {
    struct Case {
        const char* text;
        float r, g, b;
    };
    // Empty text gives mid grey. Otherwise the hex value is split into its low three bytes: "abc"
    // is 0x000ABC, so red 0, green 0x0A = 10 and blue 0xBC = 188. A fourth byte, as in "80FF0000",
    // is dropped and alpha stays 1.
    const Case cases[] = {{"", 0.5f, 0.5f, 0.5f},      {"FF0000", 1, 0, 0},   {"80FF0000", 1, 0, 0},
                          {"0x00FF00", 0, 1, 0},       {"0000ff", 0, 0, 1},   {"abc", 0, 10 / 255.0f, 188 / 255.0f},
                          {"7F8001", 127 / 255.0f, 128 / 255.0f, 1 / 255.0f},
                          // More than eight digits is fine while the value fits in 32 bits.
                          {"000000FF00", 0, 1, 0},     {"0x00000000800000", 128 / 255.0f, 0, 0},
                          {"0000000000", 0, 0, 0},     {"00FFFFFFFF", 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Color color = Converter::StringToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.r);
        EXPECT_FLOAT_EQ(color.g, c.g);
        EXPECT_FLOAT_EQ(color.b, c.b);
        EXPECT_EQ(color.a, 1.0f);
    }
    // The limit is the value, not the length: "100000000" is 2^32, one more than 32 bits hold. A
    // prefix without digits, a sign, a space at either end and a leading # are refused too.
    for (const char* bad : {"GG0000", "0x", "123456789", "100000000", "0x0100000000", "-1", " FF", "#FF0000", "00FF00 "}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Converter::StringToColor(bad), ParseError);
    }
}

TEST_F(ConverterTest, SecondsToTimeStringShowsUncappedMinutes) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are padded to two digits but never roll over into hours: 599999 = 9999 * 60 + 59.
    const Case cases[] = {{75, "01:15"}, {5, "00:05"}, {0, "00:00"}, {3600, "60:00"}, {599999, "9999:59"}};
    for (const auto& c : cases) EXPECT_EQ(Converter::SecondsToTimeString(c.seconds), c.text);
}

// Digests from the md5sum command line.
TEST_F(ConverterTest, Md5SumIsLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Converter::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Converter::Md5Sum("hello"), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(Converter::Md5Sum("привет"), "608333adc72f545078ede3aad71bfe74");
}

TEST_F(ConverterTest, KNotationInAPointDecimalCommaGroupingLocale) {
    ScopedLocale locale(new PointDecimalCommaGroups);
    struct Case {
        int64_t value;
        const char* text;
    };
    // The suffix is chosen before rounding, so 999999 becomes 999.999 and then "1000k", not "1M".
    // Thousands keep up to two decimals and millions up to three, with trailing zeros dropped.
    // Negative numbers are not shortened; they only get the locale's digit groups.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {1500, "1,5k"},
        {1234, "1,23k"},
        {1005, "1,01k"},  // 1.005 is rounded on its 15 significant digits, half away from zero
        {1995, "2k"},
        {999999, "1000k"},
        {1000000, "1M"},
        {1234567, "1,235M"},
        {2500000000, "2,5G"},
        {-1500, "-1,500"},
        {std::numeric_limits<int64_t>::max(), "9,223E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Converter::GetKNotation(c.value), c.text);
    }
}

TEST_F(ConverterTest, KNotationFollowsOtherLocales) {
    EXPECT_EQ(Converter::GetKNotation(-1500), "-1500");  // "C" has no digit groups
    EXPECT_EQ(Converter::GetKNotation(1500), "1,5k");
    ScopedLocale comma(new CommaDecimal);
    // The group separator of a negative number follows the locale, while the decimal comma of a
    // shortened one is the same in all three locales tested.
    EXPECT_EQ(Converter::GetKNotation(-1500), "-1.500");
    EXPECT_EQ(Converter::GetKNotation(1234567), "1,235M");
}

TEST_F(ConverterTest, BytesArraysAreUtf16LowByteFirst) {
    std::vector<uint8_t> bytes = Converter::StringToBytesArray("Aж😀");
    // The emoji U+1F600 lies above 16 bits and takes the surrogate pair D83D DE00, hence four
    // bytes, each unit low byte first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x41, 0x00, 0x36, 0x04, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(Converter::BytesArrayToString(bytes), "Aж😀");
    // The unpaired D800 turns into U+FFFD, three bytes in UTF-8. The literal is split because
    // "\xBDA" would be read as one hex escape.
    EXPECT_EQ(Converter::BytesArrayToString({0x00, 0xD8, 0x41, 0x00}), "\xEF\xBF\xBD" "A");  // lone surrogate
    EXPECT_THROW(Converter::BytesArrayToString({0x41, 0x00, 0x42}), std::invalid_argument);
    EXPECT_TRUE(Converter::StringToBytesArray("").empty());
}

TEST_F(ConverterTest, TextToJsonGivesNothingForEmptyTextAndRaisesForMalformedText) {
    EXPECT_FALSE(Converter::TextToJSON("").has_value());
    auto doc = Converter::TextToJSON(R"({"level": 3, "name": "x"})");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["level"], 3);
    EXPECT_THROW(Converter::TextToJSON("{\"level\":"), ParseError);
    // The number is well formed but too large for a double, and that counts as a parse error as
    // well.
    EXPECT_THROW(Converter::TextToJSON("{\"level\": 1e999}"), ParseError);
}
