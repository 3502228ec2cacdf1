/*
 * Pins the format of encrypted preferences from both ends. A value goes in through SafePlayerPrefs
 * as text, is padded with zero bytes to whole 16-byte blocks, encrypted by AES, turned into Base64
 * and kept in PlayerPrefs; a read undoes those steps and parses numbers last. Tests therefore
 * write on one side and look on the other: ciphertext is read raw from PlayerPrefs, and damaged
 * text is planted there for SafePlayerPrefs to meet. The store and SecuritySettings are reached
 * through static calls, so they are shared state, and a test that needs the shipped strings has to
 * call Reset first.
 */
#include "persistence/security/SafePlayerPrefs.h"

#include "PersistenceFixture.h"
#include "persistence/security/AES.h"
#include "persistence/security/DecryptError.h"
#include "persistence/utility/ParseError.h"
#include "persistence/utility/Utf8Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::PlayerPrefs;
using Framework::ParseError;
using Framework::Security::SafePlayerPrefs;
using Framework::Security::SecuritySettings;
using Framework::Security::SecuritySettingsError;
using Framework::Security::Cryptography::AES;
using Framework::Security::Cryptography::DecryptError;

namespace {

// Computed with the openssl command line, not with this code:
//   key=$(openssl kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:TestKey1
//         -kdfopt salt:TestSaltTestSalt -kdfopt iter:1000 PBKDF2)   -> 6d69a9b78ad4c9b13a3ef7d1942c13fe
//   <utf-8 bytes, zero-padded to 16 by hand> | openssl enc -aes-128-cbc -K $key
//         -iv $(printf TestIVTestIV1234 | xxd -p) -nopad | base64 -w0
struct KnownAnswer {
    std::string plain;
    std::string cipher;
};
// The plain texts sit on block edges. The 16-letter one fills a block exactly and gains no padding
// block, while the 17-letter one begins with the same cipher block and adds a second. The Cyrillic
// text has more bytes than characters, so a length taken in characters would give a wrong padding.
const KnownAnswer KNOWN_ANSWERS[] = {
    {"0", "Ki54Q+e79HEAwNBWPrWOzA=="},
    {"1", "PbRsJ3sHLEYRUtH8VzGJDg=="},
    {"abcdefghijklmnop", "ktexrVdZOSLj6jwxLyUZ/Q=="},
    {"abcdefghijklmnopq", "ktexrVdZOSLj6jwxLyUZ/ZGXYF8EZH6j6GQ/h/BA0+Y="},
    {"Привет, мир! ✓", "i2vrFQWsKRfKCTUGx/24QuvuVhbTtZ87j1IUr3oBgqY="},
    {"-2147483648", "rkPPBx7BWj42kox+woE0pA=="},
    {"", ""},
};

class SafePlayerPrefsTest : public PersistenceFixture {};

}  // namespace

TEST_F(SafePlayerPrefsTest, EncryptionMatchesIndependentlyComputedVectors) {
    for (const auto& kat : KNOWN_ANSWERS) {
        SCOPED_TRACE(kat.plain);
        // Equality with a fixed text also requires encryption to be deterministic: a random IV for
        // each call would break this line and the stored values that depend on it.
        EXPECT_EQ(AES::Encrypt(kat.plain, "TestKey1"), kat.cipher);
        EXPECT_EQ(AES::Decrypt(kat.cipher, "TestKey1"), kat.plain);
    }
}

TEST_F(SafePlayerPrefsTest, ByteArrayAndTextFormsAgree) {
    std::vector<uint8_t> bytes = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
    // These 16 bytes are the letters of a known answer, so the byte overload must give the same
    // Base64 as the string overload.
    EXPECT_EQ(AES::Encrypt(bytes, "TestKey1"), "ktexrVdZOSLj6jwxLyUZ/Q==");
}

TEST_F(SafePlayerPrefsTest, StoredTextLengthFollowsWholeBlocks) {
    struct Case {
        std::string value;
        size_t storedLength;
    };
    // Length is 4 * ceil(bytes / 3) over whole blocks. One character pads to 16 bytes and gives 24
    // characters, 17 pad to 32 bytes and give 44, and 33 pad to 48 bytes and give 64. Exactly 16
    // stays at 24 because zero padding adds nothing to a full block.
    const Case cases[] = {{"7", 24}, {std::string(15, 'x'), 24}, {std::string(16, 'x'), 24},
                          {std::string(17, 'x'), 44}, {std::string(32, 'x'), 44}, {std::string(33, 'x'), 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.size());
        SafePlayerPrefs::SetString("k", c.value);
        std::string stored = PlayerPrefs::GetString("k");
        EXPECT_EQ(stored.size(), c.storedLength);
        EXPECT_EQ(stored.find('\n'), std::string::npos);
        // The default differs from each written value, so a read that fell back to it would fail
        // here.
        EXPECT_EQ(SafePlayerPrefs::GetString("k", "default"), c.value);
    }
}

TEST_F(SafePlayerPrefsTest, AdFlagOnAFreshStoreIsTheDefaultAndWritesNothing) {
    EXPECT_EQ(SafePlayerPrefs::GetInt("adEnableStatus", 1), 1);
    // Reading with a default must not create the key, or a later change of default could not reach
    // players who never set the value.
    EXPECT_FALSE(PlayerPrefs::HasKey("adEnableStatus"));
}

TEST_F(SafePlayerPrefsTest, AdFlagSetToZeroIsStoredAsOneBlock) {
    SafePlayerPrefs::SetInt("adEnableStatus", 0);
    std::string stored = PlayerPrefs::GetString("adEnableStatus");
    EXPECT_EQ(stored, "Ki54Q+e79HEAwNBWPrWOzA==");
    // One block is 16 bytes, which leaves a single byte after five groups of three, hence the two
    // padding signs from position 22.
    EXPECT_EQ(stored.substr(22), "==");
    EXPECT_EQ(SafePlayerPrefs::GetInt("adEnableStatus", 1), 0);
}

TEST_F(SafePlayerPrefsTest, ValuesReadBackUnchangedExceptTrailingNuls) {
    struct Case {
        std::string written;
        std::string read;
    };
    // Zero padding cannot be told apart from NULs that belong to the value, so a read drops NULs
    // at the end and keeps those in the middle. The explicit lengths matter: built from the bare
    // literal, the string would stop at its first NUL.
    const Case cases[] = {
        {"Ёлка 🎄 ünïcödé", "Ёлка 🎄 ünïcödé"},
        {"1234567890", "1234567890"},
        {std::string("ab\0\0", 4), "ab"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {std::string(16, '\0'), ""},
        {"trailing space ", "trailing space "},
    };
    for (const auto& c : cases) {
        SafePlayerPrefs::SetString("k", c.written);
        EXPECT_EQ(SafePlayerPrefs::GetString("k", "default"), c.read);
    }
}

TEST_F(SafePlayerPrefsTest, NumbersRoundTrip) {
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    SafePlayerPrefs::SetInt("i", -2147483647 - 1);
    EXPECT_EQ(SafePlayerPrefs::GetInt("i", 0), -2147483647 - 1);
    SafePlayerPrefs::SetFloat("f", 0.1f);
    // Exact comparison is intended: the stored text must carry enough digits to give back the same
    // float.
    EXPECT_EQ(SafePlayerPrefs::GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(SafePlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
}

TEST_F(SafePlayerPrefsTest, StoredTextEqualToTheDefaultIsReturnedWithoutDecrypting) {
    // "plain" is not Base64: decrypting it would raise.
    PlayerPrefs::SetString("k", "plain");
    EXPECT_EQ(SafePlayerPrefs::GetString("k", "plain"), "plain");
    // The raw text is compared with the default's text form, so a stored "5" matches the int
    // default 5 and is returned before Base64 is tried.
    PlayerPrefs::SetString("n", "5");
    EXPECT_EQ(SafePlayerPrefs::GetInt("n", 5), 5);
}

TEST_F(SafePlayerPrefsTest, UndecodableStoredTextRaisesDecryptError) {
    // The texts fail at different stages: foreign characters, a length that is no multiple of
    // four, misplaced padding, and a valid 8-character text that holds 5 bytes and so no whole
    // block. The last is the stored form of "0" with its padding cut off.
    const std::string bad[] = {"not base64!", "abc", "ab=c", "a===", "aGVsbG8=", "Ki54Q+e79HEAwNBWPrWOzA"};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("k", text);
        // Neither default equals a stored text, so both reads really reach the decryption.
        EXPECT_THROW(SafePlayerPrefs::GetString("k", "d"), DecryptError);
        EXPECT_THROW(SafePlayerPrefs::GetInt("k", 1), DecryptError);
    }
}

TEST_F(SafePlayerPrefsTest, TextEncryptedUnderOtherStringsDecodesToGarbageWithoutCrashing) {
    // "1" encrypted under the game's own strings (openssl, as above, with its key, salt and IV).
    PlayerPrefs::SetString("adEnableStatus", "l/H5S7DVGvENsvskyBtVMt==");
    std::string garbage = SafePlayerPrefs::GetString("adEnableStatus", "1");
    EXPECT_NE(garbage, "1");
    // Decryption under the wrong strings still succeeds, since zero padding has nothing to verify.
    // The failure comes one step later, when the garbage is parsed as a number, so the type is
    // ParseError and not DecryptError.
    EXPECT_THROW(SafePlayerPrefs::GetInt("adEnableStatus", 1), ParseError);
    // Whatever came out is well-formed UTF-8 (bad sequences became U+FFFD).
    EXPECT_EQ(Framework::Utility::Utf8Text::Sanitize(garbage), garbage);
}

TEST_F(SafePlayerPrefsTest, GameSettingsFileHoldsTheStringsValuesWereStoredWith) {
    // After Reset the strings of the settings file are in effect; the ciphertexts below differ
    // from those in KNOWN_ANSWERS for the same digits.
    SecuritySettings::Reset();
    // Pins the shipped strings: a stored "1" must keep reading back as 1.
    EXPECT_EQ(AES::Encrypt("1", SafePlayerPrefs::SecretKey()), "l/H5S7DVGvENsvskyBtVMt==");
    EXPECT_EQ(AES::Encrypt("0", SafePlayerPrefs::SecretKey()), "W5qFPjYV5d8JaerBMTUyeb==");
    PlayerPrefs::SetString("adEnableStatus", "W5qFPjYV5d8JaerBMTUyeb==");
    EXPECT_EQ(SafePlayerPrefs::GetInt("adEnableStatus", 1), 0);
}

TEST_F(SafePlayerPrefsTest, BadSettingsFileIsReportedByFileAndMember) {
    struct Case {
        const char* content;
        const char* expected;
    };
    // The first two fail in the JSON parser, 1e999 because it exceeds a double. The others parse
    // and fail on shape, a missing member or a wrong length. Length is counted in UTF-8 bytes: the
    // salt ending in an accented letter has 16 characters but 17 bytes.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"secretKey":1e999})", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"saltKey":"Rk3vT9pWz1Nq6sYd","viKey":"h8JmC2xF5uA0gLwe"})", "\"secretKey\" is missing"},
        {R"({"secretKey":"short","saltKey":"Rk3vT9pWz1Nq6sYd","viKey":"h8JmC2xF5uA0gLwe"})", "\"secretKey\" must be 8"},
        {R"({"secretKey":"bL7x#Qe2","saltKey":"Rk3vT9pWz1Nq6sYd","viKey":"h8JmC2xF5uA0gLw"})", "\"viKey\" must be 16"},
        {R"({"secretKey":"bL7x#Qe2","saltKey":"Rk3vT9pWz1Nq6sYé","viKey":"h8JmC2xF5uA0gLwe"})", "\"saltKey\" must be 16"},
    };
    // The process id keeps test runs that share the temporary directory from overwriting each
    // other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("blastback-security-test-" + std::to_string(getpid()) + ".json")).string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(path, std::ios::trunc) << c.content;
        try {
            SecuritySettings::Load(path);
            // ADD_FAILURE lets the loop go on to the next case and the file be removed; FAIL would
            // return from the test here.
            ADD_FAILURE() << "no error";
        } catch (const SecuritySettingsError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
    std::filesystem::remove(path);
    // With the file gone, a failed open must surface as the same error type as bad content.
    EXPECT_THROW(SecuritySettings::Load(path), SecuritySettingsError);
    // Strings handed over directly go through the length check too.
    EXPECT_THROW(SecuritySettings::Use({"short", "Rk3vT9pWz1Nq6sYd", "h8JmC2xF5uA0gLwe"}), SecuritySettingsError);
}
