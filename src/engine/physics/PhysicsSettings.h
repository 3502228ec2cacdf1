#pragma once
// The "physics" section of assets/ProjectSettings.json:
//   "physics": {"gravity": [0, -9.81, 0], "ignoreLayerCollisions": [[8, 9], [8, 8]]}
// Both keys are optional; layers not listed collide. A bad section is reported as one error naming
// the file and the JSON path, and the defaults are used instead.
#include "engine/physics/LayerCollisionTable.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct PhysicsSettings {
    static constexpr const char* FILE_NAME = "ProjectSettings.json";
    static constexpr const char* SECTION = "physics";

    glm::vec3 gravity{0, -9.81f, 0};
    LayerCollisionTable layers;

    // Reads a section; throws DataError naming `file` and the JSON path on bad data.
    static PhysicsSettings FromJson(const nlohmann::json& section, const std::string& file);
    // Reads the project's section; logs the error and returns the defaults on bad data.
    static PhysicsSettings FromProject();
};

}  // namespace engine
