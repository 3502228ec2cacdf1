/*
 * Drives the static PlayerPrefs calls against the one store they share: an in-memory one when
 * nothing is opened, a file after Open, or an instance handed over through UseStore. TearDown
 * closes that store, since its values would otherwise carry over into the next test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Close(); }
    TempDir dir;
};

TEST_F(PlayerPrefsTest, WithoutAnOpenedStoreValuesLiveInMemory) {
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetFloat("userExp", 1.25f);
    PlayerPrefs::SetString("name", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("userExp"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PlayerPrefsTest, OpenedFileKeepsValuesAcrossClose) {
    std::string path = dir.File("prefs.db");
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("coin", 120);
    PlayerPrefs::SetString("gone", "soon");
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // After Close the calls go to an empty memory store, so the coin in the file is out of sight
    // until Open.
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), -1);

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 120);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("gone", "default"), "default");
    PlayerPrefs::DeleteAll();
    // Opens the path again without a Close in between, to see that DeleteAll took effect in the
    // file.
    PlayerPrefs::Open(path);
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
}

TEST_F(PlayerPrefsTest, UseStoreRoutesCallsToTheGivenStore) {
    auto store = std::make_unique<engine::KeyValueStore>();
    // Moving the unique_ptr leaves the object where it is, so raw still points to it afterwards.
    engine::KeyValueStore* raw = store.get();
    raw->SetInt("preset", 9);
    PlayerPrefs::UseStore(std::move(store));
    EXPECT_EQ(PlayerPrefs::GetInt("preset"), 9);
    PlayerPrefs::SetInt("added", 1);
    EXPECT_EQ(raw->GetInt("added"), 1);
    EXPECT_EQ(&PlayerPrefs::Store(), raw);
}
