/*
 * Checks a queue kept in a file in three situations: items and metadata read back by a second
 * queue on the same path, a file full of garbage, and a path that cannot be created. Each test
 * works inside its own directory, and a queue is closed by leaving its scope before the same file
 * is opened again.
 */
#include "engine/core/Log.h"
#include "engine/prefs/DurableQueue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::DurableQueue;

namespace {

class DurableQueueTest : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs apart. Removing the directory first clears what
    // an earlier run with the same id may have left, since the tests count items and files.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("blastback-queue-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string File() const { return (dir / "queue.db").string(); }
    std::filesystem::path dir;
    engine::ScopedMemoryLog log;
};

TEST_F(DurableQueueTest, KeepsItemsInOrderAcrossReopening) {
    {
        DurableQueue q(File());
        ASSERT_TRUE(q.IsOpen());
        EXPECT_TRUE(q.Append({{10, "a"}, {11, "b"}}));
        EXPECT_TRUE(q.Append({{12, "c"}}));
        EXPECT_TRUE(q.SetMeta("user", "u1"));
    }
    DurableQueue q(File());
    EXPECT_EQ(q.Count(), 3u);
    auto oldest = q.Oldest(2);
    ASSERT_EQ(oldest.size(), 2u);
    EXPECT_EQ(oldest[0].payload, "a");
    EXPECT_EQ(oldest[0].stamp, 10);
    EXPECT_EQ(oldest[1].payload, "b");
    // Removal includes the id given, so passing the second of three items leaves only "c".
    EXPECT_TRUE(q.RemoveThrough(oldest[1].id));
    auto rest = q.Oldest(10);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].payload, "c");
    EXPECT_EQ(q.GetMeta("user"), "u1");
    EXPECT_EQ(q.GetMeta("missing", "none"), "none");
}

TEST_F(DurableQueueTest, ADamagedFileIsMovedAsideNotLost) {
    {
        std::ofstream out(File(), std::ios::binary);
        out << std::string(8192, 'x');
    }
    DurableQueue q(File());
    EXPECT_TRUE(q.IsOpen());
    EXPECT_EQ(q.Count(), 0u);
    size_t asides = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find("queue.db.corrupt-") == 0) ++asides;
    EXPECT_EQ(asides, 1u);
}

TEST_F(DurableQueueTest, AFolderThatCannotHoldTheFileGivesAClosedQueue) {
    // The parent folder does not exist, and the queue does not create it.
    DurableQueue q((dir / "missing" / "queue.db").string());
    EXPECT_FALSE(q.IsOpen());
    EXPECT_FALSE(q.Append({{1, "a"}}));
    EXPECT_EQ(q.Count(), 0u);
}

}  // namespace
