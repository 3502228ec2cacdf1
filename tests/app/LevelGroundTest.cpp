// Under a slab of ground that ends above the height at which a falling body is lost, taps held
// the body pressed against the slab's underside for minutes (level 12, a tap every 24 frames):
// neither won nor lost. Every walkable block of every level reaches below that height.
#include "combat/shooter/ImpulseScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(LevelGroundTest, EveryBlockOfGroundReachesBelowTheFallHeight) {
    for (int level = 1; level <= 15; ++level) {
        fs::path file = fs::path(BLASTBACK_ASSET_DIR) / "Levels" / (std::to_string(level) + ".json");
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        nlohmann::json scene = nlohmann::json::parse(in);
        int blocks = 0;
        for (const nlohmann::json& child : scene["children"]) {
            if (child.value("template", "") != "Prefabs/Level/Platform") continue;
            ++blocks;
            // The template's own height is 1 m.
            double y = child.contains("position") ? child["position"][1].get<double>() : 0.0;
            double height = child.contains("scale") ? child["scale"][1].get<double>() : 1.0;
            EXPECT_LE(y - height / 2, ImpulseScript::FALL_HEIGHT)
                << "level " << level << ", " << child.value("name", "a platform") << ": its underside is above the fall height";
        }
        EXPECT_GT(blocks, 0) << "level " << level << " has no ground";
    }
}

}  // namespace
