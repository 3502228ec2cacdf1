/*
 * Checks an energy tank that refills by the clock, one unit a minute up to ten. The state is two
 * PlayerPrefs integers: the units and the second at which the running refill began, 0 when none
 * runs. Construct reads them, DecEnergy and AddEnergy change them, and FixedUpdate grants the
 * units that have come due. Tests pin the clock and usually write the saved state before the model
 * reads it.
 */
#include "persistence/energy/EnergyModel.h"

#include "PersistenceFixture.h"
#include "ScopedTimeZone.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentBindingExtension.h"
#include "engine/di/Container.h"
#include "persistence/utility/DateMaster.h"

using engine::PlayerPrefs;
using Framework::Energy::EnergyModel;
using Framework::Utility::DateMaster;
using Framework::Utility::DateTime;

namespace {

constexpr int T = 400'000'000;  // a clock reading in 2026

class EnergyModelTest : public PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        At(T);
        // Construct is not called here, so each test can first write the state it wants loaded.
        energy = engine::GameObject::Create("Energy")->AddComponent<EnergyModel>();
        energy->OnEnergyDecrased.Add([this](int amount) { decreased.push_back(amount); });
    }
    // Sets the clock so that NowSeconds() reads `seconds`.
    void At(int seconds) {
        // NowSeconds counts local time, so this holds only because the fixture's zone is UTC. The
        // product is formed in 64 bits, as the tick count far exceeds an int.
        zone.PinUtcNow(DateTime::FromCivil(2014, 1, 1).ticks + int64_t(seconds) * DateTime::TICKS_PER_SECOND);
    }
    // The store is written before Construct reads it. A test may call this again to put the same
    // model into a new state.
    void StartWith(int units, int refillStart) {
        PlayerPrefs::SetInt("energy", units);
        PlayerPrefs::SetInt("refullEnergyStart", refillStart);
        energy->Construct();
    }
    ScopedTimeZone zone{"UTC"};
    engine::Engine engine;
    EnergyModel* energy = nullptr;
    std::vector<int> decreased;
};

}  // namespace

TEST_F(EnergyModelTest, ClockCountsSecondsSince2014) { EXPECT_EQ(DateMaster::NowSeconds(), T); }

TEST_F(EnergyModelTest, FreshStoreGivesAFullTankAndNoRefill) {
    energy->Construct();
    EXPECT_EQ(energy->Energy(), 10);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), 0);
    // Loading the defaults writes nothing; the key appears with the first change.
    EXPECT_FALSE(PlayerPrefs::HasKey("energy"));
}

TEST_F(EnergyModelTest, OneUnitComesBackFromThe61stSecond) {
    energy->Construct();
    ASSERT_TRUE(energy->DecEnergy(1));
    EXPECT_EQ(energy->Energy(), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("energy"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("refullEnergyStart"), T);
    EXPECT_EQ(energy->TimeToFullRechange(), 60);
    EXPECT_EQ(decreased, std::vector<int>{1});

    // A unit is due only once more than 60 s have passed. At exactly 60 the time left is already
    // 0, but the tank still holds 9.
    At(T + 60);
    energy->FixedUpdate();
    EXPECT_EQ(energy->Energy(), 9);
    EXPECT_EQ(energy->TimeToNextRechange(), 0);

    At(T + 61);
    energy->FixedUpdate();
    EXPECT_EQ(energy->Energy(), 10);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("refullEnergyStart", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("energy"), 10);
}

TEST_F(EnergyModelTest, SpendingRestartsARunningRefill) {
    StartWith(5, T - 50);
    ASSERT_TRUE(energy->DecEnergy(1));
    EXPECT_EQ(energy->Energy(), 4);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), T);
    // The 50 s already waited are lost, as the refill starts again at T. Six units are now
    // missing, so 6 * 60 = 360.
    EXPECT_EQ(energy->TimeToFullRechange(), 360);
}

TEST_F(EnergyModelTest, TimeAwayIsCaughtUpInWholeMinutes) {
    StartWith(3, T - 200);
    energy->FixedUpdate();
    EXPECT_EQ(energy->Energy(), 6);
    // 200 s hold three whole minutes, so three units are added and the start moves on by 180 s.
    // The odd 20 s stay credited, which leaves 40 to the next unit.
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), T - 20);
    EXPECT_EQ(PlayerPrefs::GetInt("refullEnergyStart"), T - 20);
    energy->UpdateTimeToNextRechange();
    EXPECT_EQ(energy->TimeToNextRechange(), 40);
}

TEST_F(EnergyModelTest, CatchUpNeverGoesPastTheMaximum) {
    // 6000 s would be worth about a hundred units, but only two are missing. Reaching the maximum
    // ends the refill.
    StartWith(8, T - 6000);
    energy->FixedUpdate();
    EXPECT_EQ(energy->Energy(), 10);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), 0);
}

TEST_F(EnergyModelTest, AddingUsesTheMagnitudeAndEndsTheRefillAtTheMaximum) {
    StartWith(8, T - 10);
    energy->AddEnergy(5);
    // Added energy may exceed the maximum of ten, unlike refilled energy.
    EXPECT_EQ(energy->Energy(), 13);
    EXPECT_EQ(PlayerPrefs::GetInt("refullEnergyStart", -1), 0);
    StartWith(3, T - 10);
    // The sign is ignored, so -2 adds two. The tank is still below ten, so the running refill
    // keeps its start.
    energy->AddEnergy(-2);
    EXPECT_EQ(energy->Energy(), 5);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), T - 10);
}

TEST_F(EnergyModelTest, SpendingMoreThanThereIsChangesNothing) {
    StartWith(3, T - 10);
    // A spend that cannot be covered is refused whole: no partial deduction, no restarted refill
    // and no event.
    EXPECT_FALSE(energy->DecEnergy(4));
    EXPECT_EQ(energy->Energy(), 3);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), T - 10);
    EXPECT_TRUE(decreased.empty());
}

TEST_F(EnergyModelTest, PhysicsStepsDriveTheRefillAndReadTheStoreFirst) {
    PlayerPrefs::SetInt("energy", 4);
    PlayerPrefs::SetInt("refullEnergyStart", T - 130);
    // Not set up by injection: the first step reads the store instead of refilling from nothing.
    engine.RunFrames(3);
    // 130 s give two units and leave 10 s over. The clock is pinned, so further steps add nothing.
    EXPECT_EQ(energy->Energy(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("energy"), 6);
    EXPECT_EQ(energy->RefullEnergyStartTimeInSec(), T - 10);
}

TEST_F(EnergyModelTest, InjectionSetsTheModelUpOnce) {
    PlayerPrefs::SetInt("energy", 4);
    // Only 10 s have passed, so no unit falls due and a changed count could only come from reading
    // the store again.
    PlayerPrefs::SetInt("refullEnergyStart", T - 10);
    engine::di::Container container;
    container.AddExtension(std::make_unique<engine::di::ComponentBindingExtension>(nullptr));
    // A model placed in the scene and injected, and one the container makes for an unbound request.
    container.Inject(energy);
    EnergyModel* made = container.Resolve<EnergyModel>();
    ASSERT_NE(made, energy);
    for (EnergyModel* model : {energy, made}) {
        EXPECT_EQ(model->Energy(), 4);
        EXPECT_EQ(model->RefullEnergyStartTimeInSec(), T - 10);
    }
    // Changed behind the models' backs: a second set-up would pick it up.
    PlayerPrefs::SetInt("energy", 8);
    engine.RunFrames(3);
    for (EnergyModel* model : {energy, made}) EXPECT_EQ(model->Energy(), 4);
}
