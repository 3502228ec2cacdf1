// Under a slab of ground that ends above the height at which a falling body is lost, taps held
// the body pressed against the slab's underside for minutes (level 12, a tap every 24 frames):
// neither won nor lost. Every walkable block of every level reaches below that height, and so does
// the finish zone's pad and the rock wall behind its column, and the spike wall behind the start.
#include "combat/enemies/PlayerCollisions.h"
#include "combat/shooter/ImpulseScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

nlohmann::json Load(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    for (const nlohmann::json& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

double At(const nlohmann::json& node, const char* key, int axis, double otherwise) {
    return node.contains(key) ? node[key][axis].get<double>() : otherwise;
}

// The height up to which a shot still gives the upward impulse, as the player template sets it.
double PlayerLiftHeight() {
    nlohmann::json player = Load(fs::path(BLASTBACK_ASSET_DIR) / "Prefabs/Player/Player.json");
    for (const nlohmann::json& c : player["components"])
        if (c.value("type", "") == "ImpulseScript") return c.at("MaxYValue").get<double>();
    ADD_FAILURE() << "the player template has no ImpulseScript";
    return 0.0;
}

TEST(LevelGroundTest, EveryBlockOfGroundReachesBelowTheFallHeight) {
    for (int level = 1; level <= 15; ++level) {
        nlohmann::json scene = Load(fs::path(BLASTBACK_ASSET_DIR) / "Levels" / (std::to_string(level) + ".json"));
        int blocks = 0;
        for (const nlohmann::json& child : scene["children"]) {
            if (child.value("template", "") != "Prefabs/Level/Platform") continue;
            ++blocks;
            // The template's own height is 1 m.
            EXPECT_LE(At(child, "position", 1, 0.0) - At(child, "scale", 1, 1.0) / 2, ImpulseScript::FALL_HEIGHT)
                << "level " << level << ", " << child.value("name", "a platform") << ": its underside is above the fall height";
        }
        EXPECT_GT(blocks, 0) << "level " << level << " has no ground";
    }
}

// A body that fell beside the pad's thin slab went on under it and out past the wall, and one that
// dropped into the metre between the column and the wall slid down it for half a minute.
TEST(LevelGroundTest, TheFinishZoneLeavesNoWayUnderItOrBehindTheColumn) {
    const fs::path assets(BLASTBACK_ASSET_DIR);
    nlohmann::json zone = Load(assets / "Prefabs/Level/FinishZone.json");
    nlohmann::json block = Load(assets / "Prefabs/Level/BonusBlockX2.json");
    const nlohmann::json* pad = Child(zone, "Pad");
    const nlohmann::json* wall = Child(zone, "Backstop");
    const nlohmann::json* column = Child(zone, "BonusColumn");
    const nlohmann::json* cube = Child(block, "Cube");
    ASSERT_TRUE(pad && wall && column && cube);
    for (const nlohmann::json* part : {pad, wall}) {
        EXPECT_LE(At(*part, "position", 1, 0.0) - At(*part, "scale", 1, 1.0) / 2, ImpulseScript::FALL_HEIGHT)
            << part->value("name", "") << ": its underside is above the fall height";
    }
    double columnFarSide = At(*column, "position", 0, 0.0) + At(*cube, "scale", 0, 1.0) / 2;
    double wallNearSide = At(*wall, "position", 0, 0.0) - At(*wall, "scale", 0, 1.0) / 2;
    EXPECT_NEAR(wallNearSide, columnFarSide, 1e-6) << "the wall behind the column leaves a gap or cuts into it";
    // A body climbing on forward-up shots went over the former 29 m top and flew on past the course
    // for good (level 7, practised player).
    double wallTop = At(*wall, "position", 1, 0.0) + At(*wall, "scale", 1, 1.0) / 2;
    EXPECT_GE(wallTop, 2 * PlayerLiftHeight()) << "a body can fly over the wall behind the column";
}

// Taps to a steady beat bounce the body to and fro above the start; over the water behind it the
// body often came back, and such a run went on for minutes. A deadly wall stands just behind
// every level's first ground, from below the fall height to above the height of the lift.
TEST(LevelGroundTest, EveryLevelIsClosedBehindItsStartByASpikeWall) {
    const fs::path assets(BLASTBACK_ASSET_DIR);
    nlohmann::json wall = Load(assets / "Prefabs/Obstacles/SpikeWall.json");
    EXPECT_EQ(wall.value("layer", 0), PlayerCollisions::DEADLY_LAYER);
    ASSERT_TRUE(wall.contains("components") && !wall["components"].empty());
    const nlohmann::json& box = wall["components"][0];
    ASSERT_EQ(box.value("type", ""), "BoxCollider");
    double halfWidth = box["size"][0].get<double>() / 2;
    EXPECT_LE(box["center"][1].get<double>() - box["size"][1].get<double>() / 2, ImpulseScript::FALL_HEIGHT);
    EXPECT_GE(box["center"][1].get<double>() + box["size"][1].get<double>() / 2, PlayerLiftHeight());
    for (int level = 1; level <= 15; ++level) {
        nlohmann::json scene = Load(assets / "Levels" / (std::to_string(level) + ".json"));
        double backEdge = 1e9;
        const nlohmann::json* spikeWall = nullptr;
        for (const nlohmann::json& child : scene["children"]) {
            std::string from = child.value("template", "");
            if (from == "Prefabs/Level/Platform")
                backEdge = std::min(backEdge, At(child, "position", 0, 0.0) - At(child, "scale", 0, 1.0) / 2);
            if (from == "Prefabs/Obstacles/SpikeWall") spikeWall = &child;
        }
        ASSERT_NE(spikeWall, nullptr) << "level " << level << " has no spike wall";
        double face = At(*spikeWall, "position", 0, 0.0) + halfWidth;
        EXPECT_LE(face, backEdge - 1.0) << "level " << level << ": the wall crowds the start";
        EXPECT_GE(face, backEdge - 3.0) << "level " << level << ": the wall stands too far behind the start";
    }
}

}  // namespace
