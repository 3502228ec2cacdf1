/*
 * Checks a typed key-value store; where persistence matters, one instance writes and another reads
 * the same file, so a value held only in memory would not pass. The round trips share one table of
 * edge values, with Set as the writer and ExpectHolds as the checker. Other tests copy the file
 * after a flush, kill a writing process, or damage the file before opening it. The copy tests keep
 * the writing store open, so closing it cannot be what completes the file.
 */
#include "engine/prefs/KeyValueStore.h"

#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

using engine::KeyValueStore;

namespace {

using Stored = std::variant<int32_t, float, std::string>;

struct RoundTripCase {
    const char* key;
    Stored value;
};

// get_if yields null unless the variant holds that type, so exactly one setter runs per value.
void Set(KeyValueStore& store, const std::string& key, const Stored& value) {
    if (auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// The defaults passed here, -7 and "?", occur nowhere in ROUND_TRIPS, so a getter that falls back
// to its default cannot pass for one that found the value. A failed ASSERT leaves only this
// helper; the calling test goes on with its next key.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const Stored& value) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store.HasKey(key));
    if (auto* i = std::get_if<int32_t>(&value)) {
        EXPECT_EQ(store.GetInt(key, -7), *i);
    }
    if (auto* f = std::get_if<float>(&value)) {
        float got = store.GetFloat(key, -7.0f);
        // NaN is unequal to itself and needs its own check, while -0.0f equals 0.0f, so a lost
        // sign shows only through signbit.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, *f);
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
        }
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.GetString(key, "?"), *s);
    }
}

// The rows cover values that are easily lost in storage, such as the int32_t limits, a subnormal
// float, text beyond ASCII and an empty key. The text with NULs states its length of 4, because a
// string built from the literal alone would stop at the first NUL and hold just "a".
const std::vector<RoundTripCase> ROUND_TRIPS = {
    {"int zero", int32_t{0}},
    {"int negative", int32_t{-12345}},
    {"int min", std::numeric_limits<int32_t>::min()},
    {"int max", std::numeric_limits<int32_t>::max()},
    {"float fraction", 0.1f},
    {"float negative zero", -0.0f},
    {"float tiny", std::numeric_limits<float>::denorm_min()},
    {"float max", std::numeric_limits<float>::max()},
    {"float infinity", std::numeric_limits<float>::infinity()},
    {"float nan", std::numeric_limits<float>::quiet_NaN()},
    {"text empty", std::string()},
    {"text ascii", std::string("hello")},
    {"text utf8", std::string("Привет, 世界")},
    {"text with nul", std::string("a\0b\0", 4)},
    {"", std::string("empty key")},
};

}  // namespace

TEST(KeyValueStoreTest, ValuesOfEveryTypeSurviveReopening) {
    TempDir dir;
    {
        KeyValueStore store(dir.File("prefs.db"));
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& c : ROUND_TRIPS) Set(store, c.key, c.value);
        // Checking starts after all the writes, so a key that overwrote another one would show.
        for (const auto& c : ROUND_TRIPS) ExpectHolds(store, c.key, c.value);
    }
    KeyValueStore reopened(dir.File("prefs.db"));
    for (const auto& c : ROUND_TRIPS) ExpectHolds(reopened, c.key, c.value);
}

TEST(KeyValueStoreTest, AbsentKeyOrOtherTypeGivesTheDefault) {
    KeyValueStore store;
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "7");
    struct Case {
        const char* key;
        int32_t intDefault;
        float floatDefault;
        const char* textDefault;
    };
    // Each key goes through all three getters, and only the getter of the stored type may return
    // the value. Nothing is converted: "text" holds "7", yet GetInt gives 11, and "int" holds 5,
    // yet GetFloat gives 1.5.
    const Case cases[] = {{"absent", 11, 1.5f, "d"}, {"int", 11, 1.5f, "d"}, {"float", 11, 1.5f, "d"}, {"text", 11, 1.5f, "d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string key = c.key;
        EXPECT_EQ(store.GetInt(key, c.intDefault), key == "int" ? 5 : c.intDefault);
        EXPECT_EQ(store.GetFloat(key, c.floatDefault), key == "float" ? 2.5f : c.floatDefault);
        EXPECT_EQ(store.GetString(key, c.textDefault), key == "text" ? "7" : c.textDefault);
    }
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
}

TEST(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    TempDir dir;
    {
        KeyValueStore store(dir.File("prefs.db"));
        store.SetInt("k", 3);
        store.SetString("k", "three");
        // A key has one value across all types: the string has displaced the 3, so the int getter
        // falls back to -1.
        EXPECT_EQ(store.GetInt("k", -1), -1);
    }
    KeyValueStore reopened(dir.File("prefs.db"));
    EXPECT_EQ(reopened.GetString("k"), "three");
    EXPECT_EQ(reopened.GetInt("k", -1), -1);
}

TEST(KeyValueStoreTest, DeletionsAreStored) {
    TempDir dir;
    {
        KeyValueStore store(dir.File("prefs.db"));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
    }
    {
        KeyValueStore store(dir.File("prefs.db"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // Set after DeleteAll in the same session, this value must outlast the deletion: at the
        // next opening "after" is there while "a" and "c" are gone.
        store.SetInt("after", 9);
    }
    KeyValueStore store(dir.File("prefs.db"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 9);
}

TEST(KeyValueStoreTest, FlushLeavesEverythingInTheOneFile) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    KeyValueStore store(path);
    store.SetString("name", "value");
    store.Flush();
    // After the checkpoint the log is empty, so a copy of the main file alone holds the value.
    std::filesystem::copy_file(path, dir.File("copy.db"));
    KeyValueStore copy(dir.File("copy.db"));
    EXPECT_EQ(copy.GetString("name"), "value");
}

// What a browser page does after each flush: copy the file away. The copy holds what was set.
TEST(KeyValueStoreTest, TheFlushListenerFindsTheFileComplete) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    KeyValueStore store(path);
    std::vector<int32_t> copiedLevels;
    store.OnFlushed([&] {
        // copy_file fails when the target exists, so the number of copies made so far gives each
        // flush a new name: copy0.db, then copy1.db.
        std::string copyPath = dir.File("copy" + std::to_string(copiedLevels.size()) + ".db");
        std::filesystem::copy_file(path, copyPath);
        KeyValueStore copy(copyPath);
        copiedLevels.push_back(copy.GetInt("level"));
    });
    store.SetInt("level", 2);
    EXPECT_TRUE(copiedLevels.empty()) << "a set alone is no flush";
    store.Flush();
    store.SetInt("level", 3);
    store.Flush();
    EXPECT_EQ(copiedLevels, (std::vector<int32_t>{2, 3}));
}

// The child sets values and is killed at once, with no chance to close or flush the store.
TEST(KeyValueStoreTest, ValueSetJustBeforeKill9IsKept) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // SIGKILL cannot be caught, so the destructor of the child's store never runs. What the
        // parent reads later must have left the process during the two Set calls.
        KeyValueStore store(path);
        store.SetInt("coins", 4242);
        store.SetString("last", "set right before the kill");
        raise(SIGKILL);
        // Reached only if raise returns; _exit then keeps the child from running on into the
        // parent's checks.
        _exit(0);
    }
    int status = 0;
    // Waiting makes sure the child is gone before the parent opens the file, and the status checks
    // rule out a child that ended in some other way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("coins"), 4242);
    EXPECT_EQ(store.GetString("last"), "set right before the kill");
}

class DamagedFileTest : public ::testing::Test {
protected:
    std::vector<std::filesystem::path> SetAsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::string name = entry.path().filename().string();
            // Names containing -wal or -shm are skipped, so a set-aside database with companion
            // files still counts once.
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Leaves "coins" at 7, which a test can look for after reopening.
    void ExpectFreshWorkingStore(KeyValueStore& store) {
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("coins"));
        store.SetInt("coins", 7);
        EXPECT_EQ(store.GetInt("coins"), 7);
    }

    // Members are initialised in declaration order, and path needs dir to be constructed first.
    TempDir dir;
    std::string path = dir.File("prefs.db");
    engine::ScopedMemoryLog log;
};

TEST_F(DamagedFileTest, FileThatIsNotAStoreIsSetAsideWithItsContent) {
    const std::string garbage = "this is not a database, but somebody's data all the same\n";
    WriteAll(path, garbage);
    {
        KeyValueStore store(path);
        ExpectFreshWorkingStore(store);
        ASSERT_FALSE(store.SetAsidePath().empty());
        EXPECT_EQ(ReadAll(store.SetAsidePath()), garbage);
        bool named = false;
        // One Error entry containing the full path is enough; other entries do not matter.
        for (const auto& e : log->Entries()) {
            if (e.level == engine::LogLevel::Error && e.message.find(path) != std::string::npos) named = true;
        }
        EXPECT_TRUE(named) << "no error names the file";
    }
    ASSERT_EQ(SetAsideFiles().size(), 1u);
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 7);
    // The file that replaced the garbage is sound, so this opening keeps the 7 and sets nothing
    // aside.
    EXPECT_TRUE(reopened.SetAsidePath().empty());
}

TEST_F(DamagedFileTest, DatabaseWithDamagedPagesIsSetAside) {
    {
        KeyValueStore store(path);
        // 400 values of 40 characters make 16000 bytes even without the keys, which is more than
        // the three 4096-byte pages required below.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
        store.Flush();
    }
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Scribble over the second page (the table's first b-tree page).
    for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>((i * 7) & 0xff);
    WriteAll(path, bytes);

    KeyValueStore store(path);
    ExpectFreshWorkingStore(store);
    ASSERT_EQ(SetAsideFiles().size(), 1u);
    EXPECT_EQ(ReadAll(SetAsideFiles()[0].string()), bytes);
}

TEST_F(DamagedFileTest, OlderSetAsideFileIsNeverOverwritten) {
    WriteAll(path, "first bad file");
    { KeyValueStore store(path); }
    // Overwrites the fresh store that the first opening left here, giving a second damaged file
    // under the same name.
    WriteAll(path, "second bad file");
    { KeyValueStore store(path); }
    auto files = SetAsideFiles();
    ASSERT_EQ(files.size(), 2u);
    std::vector<std::string> contents = {ReadAll(files[0].string()), ReadAll(files[1].string())};
    // Directory iteration has no fixed order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first bad file");
    EXPECT_EQ(contents[1], "second bad file");
}

TEST_F(DamagedFileTest, UnopenablePathFallsBackToMemoryAndMovesNothing) {
    // The parent folder is missing, so the open fails with no file to set aside, and values live
    // in the instance instead.
    std::string badPath = dir.File("missing-dir/prefs.db");
    KeyValueStore store(badPath);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.SetAsidePath().empty());
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    bool named = false;
    for (const auto& e : log->Entries()) {
        if (e.level == engine::LogLevel::Error && e.message.find(badPath) != std::string::npos) named = true;
    }
    EXPECT_TRUE(named);
}
