/*
 * Supplies one process-wide set of cipher strings, read from JSON on first use or given through
 * Use. Both ways pass the same length and character checks before the set is kept. Current hands
 * out a reference into the shared slot, so a later Use or Reset leaves earlier references
 * dangling.
 */
#include "persistence/security/SecuritySettings.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace Framework::Security {

namespace {

std::unique_ptr<SecuritySettings>& Slot() {
    static std::unique_ptr<SecuritySettings> current;
    return current;
}

// The error names the origin and the member but leaves out the value, so a key never reaches a
// message from here.
void Check(const std::string& value, const std::string& origin, const char* name, size_t length) {
    bool printable = true;
    // Reading as unsigned char makes bytes from 0x80 up compare as large numbers, so they fail the
    // upper bound.
    for (unsigned char c : value) printable = printable && c >= 0x20 && c < 0x7f;
    if (value.size() != length || !printable) {
        throw SecuritySettingsError(origin + ": member \"" + name + "\" must be " + std::to_string(length) +
                                    " printable ASCII characters");
    }
}

void CheckAll(const SecuritySettings& settings, const std::string& origin) {
    Check(settings.secretKey, origin, "secretKey", 8);
    Check(settings.saltKey, origin, "saltKey", 16);
    Check(settings.viKey, origin, "viKey", 16);
}

std::string ReadMember(const nlohmann::json& json, const std::string& path, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_string()) {
        throw SecuritySettingsError(path + ": member \"" + name + "\" is missing or not a text");
    }
    return it->get<std::string>();
}

}  // namespace

SecuritySettings SecuritySettings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SecuritySettingsError(path + ": the settings file cannot be read");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {  // also out_of_range: a number beyond a double
        throw SecuritySettingsError(path + ": not valid JSON (" + e.what() + ")");
    }
    if (!json.is_object()) throw SecuritySettingsError(path + ": the settings must be a JSON object");
    SecuritySettings settings;
    settings.secretKey = ReadMember(json, path, "secretKey");
    settings.saltKey = ReadMember(json, path, "saltKey");
    settings.viKey = ReadMember(json, path, "viKey");
    CheckAll(settings, path);
    return settings;
}

std::string SecuritySettings::DefaultPath() {
    const engine::Engine* running = engine::Engine::CurrentOrNull();
    // BLASTBACK_ASSET_DIR serves when no engine is running or its asset folder is empty.
    std::string assets = running && !running->AssetDir().empty() ? running->AssetDir() : BLASTBACK_ASSET_DIR;
    return assets + "/Settings/Security.json";
}

const SecuritySettings& SecuritySettings::Current() {
    auto& slot = Slot();
    // If Load throws, the slot stays empty and the next call tries the file again.
    if (!slot) slot = std::make_unique<SecuritySettings>(Load(DefaultPath()));
    return *slot;
}

void SecuritySettings::Use(const SecuritySettings& settings) {
    // Checking first means a rejected set leaves the one in use untouched.
    CheckAll(settings, "given security settings");
    Slot() = std::make_unique<SecuritySettings>(settings); }

void SecuritySettings::Reset() { Slot().reset(); }

}  // namespace Framework::Security
