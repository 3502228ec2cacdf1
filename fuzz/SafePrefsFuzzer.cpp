// The encrypted preferences' decoding on any stored text: a value, or a DecryptError or ParseError
// for the caller, and nothing else.
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/security/AES.h"
#include "persistence/security/DecryptError.h"
#include "persistence/security/SafePlayerPrefs.h"
#include "persistence/utility/ParseError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using Framework::Security::SafePlayerPrefs;

namespace {

// Runs one read and swallows the two exceptions a caller has to handle; anything else passes
// through and stops the fuzzer.
template <typename F>
void Expecting(F&& read) {
    try {
        read();
    } catch (const Framework::Security::Cryptography::DecryptError&) {
    } catch (const Framework::ParseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initializer runs once per process, so the store is installed for the first input
    // and reused by later ones, each overwriting the "fuzz" entry.
    static bool opened = (engine::PlayerPrefs::UseStore(std::make_unique<engine::KeyValueStore>()), true);
    (void)opened;
    std::string stored(reinterpret_cast<const char*>(data), size);
    Expecting([&] { Framework::Security::Cryptography::AES::Decrypt(stored, SafePlayerPrefs::SecretKey()); });
    // Stored through PlayerPrefs, not SafePlayerPrefs, so the getters below meet the raw input
    // instead of text that was properly encrypted.
    engine::PlayerPrefs::SetString("fuzz", stored);
    Expecting([] { SafePlayerPrefs::GetString("fuzz", ""); });
    Expecting([] { SafePlayerPrefs::GetInt("fuzz", 7); });
    Expecting([] { SafePlayerPrefs::GetFloat("fuzz", 0.5f); });
    return 0;
}
