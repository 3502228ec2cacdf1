/*
 * Checks haptics through a backend that writes each impact into a vector the test owns. An Engine
 * is created before Haptics::Get() is used, and the backend goes onto that engine's instance.
 */
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class Recording : public IHapticsBackend {
public:
    explicit Recording(std::vector<HapticImpact>& out) : out(out) {}
    const char* Name() const override { return "recording"; }
    void Impact(HapticImpact i) override { out.push_back(i); }
    // A reference, since the test hands the backend over and still has to read the impacts.
    std::vector<HapticImpact>& out;
};

TEST(HapticsTest, TheMasterSwitchStopsEveryImpact) {
    Engine eng;
    std::vector<HapticImpact> seen;
    Haptics& h = Haptics::Get();
    EXPECT_TRUE(h.IsActive());
    EXPECT_STREQ(h.Backend().Name(), "none");
    h.UseBackend(std::make_unique<Recording>(seen));
    h.Light();
    h.Medium();
    h.Heavy();
    h.SetActive(false);
    h.Heavy();
    EXPECT_EQ(seen, (std::vector{HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy}));
    // The second Heavy() came after SetActive(false), so it is neither forwarded nor counted.
    EXPECT_EQ(h.ImpactCount(), 3u);
}

TEST(HapticsTest, EachEngineHasItsOwn) {
    std::vector<HapticImpact> seen;
    {
        Engine first;
        Haptics::Get().UseBackend(std::make_unique<Recording>(seen));
        Haptics::Get().SetActive(false);
    }
    // The new engine starts active and without the recording backend.
    Engine second;
    EXPECT_TRUE(Haptics::Get().IsActive());
    Haptics::Get().Light();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
