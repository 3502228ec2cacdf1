/*
 * Checks how the data folder and the asset folder are chosen, using a real directory tree that is
 * made afresh for each test and removed after it. ResolveDataDir hands back a usable folder, or an
 * empty string with the reason in error. ResolveAssetDir searches upwards from the binary and
 * falls back on a folder fixed at build time.
 */
#include "engine/platform/DataDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's tree.
        // Removing the folder first clears what an earlier run with the same id may have left.
        root = fs::temp_directory_path() / ("blastback-datadir-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    static void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        std::fclose(f);
    }
    fs::path root;
};

TEST_F(DataDirTest, AFolderIsUsedOnlyWhenFilesCanBeWrittenInIt) {
    // A plain file standing where a parent folder is needed, so creating "file/below" must fail.
    Touch(root / "file");
    struct Case {
        std::string dir;
        bool usable;
        const char* says;  // part of the error when not usable
    };
    // The first folder does not exist yet and has to be created with its parents. /proc exists but
    // takes no new files, so it fails on writing, not on creating.
    const Case cases[] = {
        {(root / "new" / "nested").string(), true, ""},
        {root.string(), true, ""},
        {"/proc", false, "cannot write in the data folder \"/proc\""},
        {(root / "file" / "below").string(), false, "cannot create the data folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::string dir = ResolveDataDir(c.dir, error);
        EXPECT_EQ(!dir.empty(), c.usable) << c.dir << ": " << error;
        if (c.usable) {
            EXPECT_EQ(dir, c.dir);
            EXPECT_TRUE(fs::is_directory(dir));
        } else {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
    // The probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(root / "new" / "nested"));
}

TEST_F(DataDirTest, AssetsAreFoundAboveTheBinaryOfAnyBuildTree) {
    Touch(root / "assets" / "ProjectSettings.json");
    // The binary sits three folders below the root, then two, then in the root itself.
    for (const char* exe : {"build/dev/bin/blastback", "build/bin/blastback", "blastback"}) {
        Touch(root / exe);
        EXPECT_EQ(ResolveAssetDir((root / exe).c_str()), (root / "assets").string()) << exe;
    }
    // A binary far from any assets uses the ones it was built with.
    Touch(root / "elsewhere" / "a" / "b" / "c" / "d" / "blastback");
    // This binary is five folders down, too deep for the search to reach the root, although assets
    // exist there.
    EXPECT_EQ(ResolveAssetDir((root / "elsewhere" / "a" / "b" / "c" / "d" / "blastback").c_str()),
              std::string(BLASTBACK_ASSET_DIR));
}

}  // namespace
