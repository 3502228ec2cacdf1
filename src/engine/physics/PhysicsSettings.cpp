/*
 * Turns the physics section of the project settings into a PhysicsSettings value, checking each
 * entry before it is used. FromJson is the strict half: it starts from the defaults, overwrites
 * what the section gives and throws at the first bad entry, with a path built up from ROOT.
 * FromProject is the forgiving half: it finds the section, calls FromJson and turns a DataError
 * into a log line and default settings.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/SceneFile.h"

#include <cmath>

namespace engine {

namespace {
// Start of the error paths, which grow by key and index: a bad second gravity number is reported
// at "/physics/gravity/1".
const std::string ROOT = std::string("/") + PhysicsSettings::SECTION;

// Takes whole JSON numbers only, so 3.0 is refused as well as "3".
int ReadLayer(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (!j.is_number_integer()) throw DataError(file, path, "expected a layer number, got " + JsonTypeName(j));
    // Read as 64 bits and narrowed after the range check: 4294967304 is refused here, where a
    // plain cut to 32 bits would make it layer 8.
    int64_t layer = j.get<int64_t>();
    if (layer < 0 || layer >= LayerCollisionTable::LAYER_COUNT)
        throw DataError(file, path, "layer " + std::to_string(layer) + " is outside 0..31");
    return static_cast<int>(layer);
}

glm::vec3 ReadGravity(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (!j.is_array() || j.size() != 3) throw DataError(file, path, "expected an array of 3 numbers, got " + JsonTypeName(j));
    glm::vec3 g;
    for (int i = 0; i < 3; ++i) {
        // The double is tested before it is read as a float, and the error names the single
        // element instead of the whole array.
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>()))
            throw DataError(file, path + "/" + std::to_string(i), "expected a finite number, got " + JsonTypeName(j[i]));
        g[i] = j[i].get<float>();
    }
    return g;
}
}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& section, const std::string& file) {
    PhysicsSettings s;
    if (!section.is_object()) throw DataError(file, ROOT, "expected an object, got " + JsonTypeName(section));
    // Unknown keys are refused before any value is read, so a misspelt "gravty" is an error
    // instead of silently leaving the default gravity.
    for (auto it = section.begin(); it != section.end(); ++it)
        if (it.key() != "gravity" && it.key() != "ignoreLayerCollisions")
            throw DataError(file, ROOT + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    if (section.contains("gravity")) s.gravity = ReadGravity(section["gravity"], file, ROOT + "/gravity");
    if (section.contains("ignoreLayerCollisions")) {
        const auto& pairs = section["ignoreLayerCollisions"];
        std::string path = ROOT + "/ignoreLayerCollisions";
        if (!pairs.is_array()) throw DataError(file, path, "expected an array of layer pairs, got " + JsonTypeName(pairs));
        for (size_t i = 0; i < pairs.size(); ++i) {
            std::string p = path + "/" + std::to_string(i);
            if (!pairs[i].is_array() || pairs[i].size() != 2)
                throw DataError(file, p, "expected a pair [layer, layer], got " + JsonTypeName(pairs[i]));
            int a = ReadLayer(pairs[i][0], file, p + "/0");
            int b = ReadLayer(pairs[i][1], file, p + "/1");
            // The pair may come in any order of numbers, and both are checked before the table is
            // touched.
            s.layers.SetCollides(a, b, false);
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::FromProject() {
    const nlohmann::json& project = SceneFile::ProjectSettings();
    // A project without the section is normal, so the defaults are returned with nothing logged.
    if (!project.is_object() || !project.contains(SECTION)) return {};
    try {
        return FromJson(project[SECTION], FILE_NAME);
    } catch (const DataError& err) {
        Log::Error(std::string(err.what()) + "; using the default physics settings");
        // Returns fresh defaults, not a half-read section: good gravity followed by a bad layer
        // pair loses the gravity too.
        return {};
    }
}

}  // namespace engine
