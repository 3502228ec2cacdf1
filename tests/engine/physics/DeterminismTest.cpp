#include "FixedRun.h"

#include <gtest/gtest.h>

namespace {

uint64_t RunScene(float nudge) { return fixed_run::RunScene(BLASTBACK_TEST_FIXTURES "/physics", nudge); }

TEST(DeterminismTest, TwoRunsOfTheSameSceneMatchBitForBit) {
    uint64_t first = RunScene(0);
    uint64_t second = RunScene(0);
    EXPECT_EQ(first, second);
    // The hash does see a change as small as a tenth of a millimetre.
    EXPECT_NE(first, RunScene(1e-4f));
}

// The release benchmarks check the same value, so a debug and an optimised build agree bit for bit.
TEST(DeterminismTest, FixedRunHasTheHashOfEveryBuildType) {
    EXPECT_EQ(RunScene(0), fixed_run::EXPECTED_HASH) << std::hex << RunScene(0);
}

}  // namespace
