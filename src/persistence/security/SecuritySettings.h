#pragma once
// The cipher strings of the encrypted preferences: the key string (8 ASCII characters), the salt and
// the IV (16 ASCII characters each). They come from a settings file, not from code; values stored
// under one set can only be read back under the same set. They are never written to the log.
#include <stdexcept>
#include <string>

namespace Framework::Security {

class SecuritySettingsError : public std::runtime_error {
public:
    explicit SecuritySettingsError(const std::string& message) : std::runtime_error(message) {}
};

struct SecuritySettings {
    std::string secretKey;
    std::string saltKey;
    std::string viKey;

    // Reads and checks a settings file; raises SecuritySettingsError naming the file and the member.
    static SecuritySettings Load(const std::string& path);
    // The game's settings file: Settings/Security.json in the running engine's asset folder.
    static std::string DefaultPath();
    // The settings in use: those given to Use(), else the game's file, read on first use.
    static const SecuritySettings& Current();
    // Replaces the settings in use (tools and tests).
    static void Use(const SecuritySettings& settings);
    // Forgets the settings in use, so the next Current() reads the game's file again.
    static void Reset();
};

}  // namespace Framework::Security
