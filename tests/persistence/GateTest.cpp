/*
 * Checks two kinds of gate against the value models they listen to: one opens by itself once a
 * model reaches a requirement, the other opens when TryUnlock pays a price from a wallet.
 * Recording subclasses store what the gates would display, and the fixture counts unlock events. A
 * gate is configured first and given its model with Init afterwards, since Init already shows the
 * requirement and may open the gate. Opening switches off the gate's object, and the pay gate also
 * stores its state in PlayerPrefs.
 */
#include "persistence/gates/PayGateBase.h"
#include "persistence/gates/ValueModelGateBase.h"

#include "PersistenceFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::PlayerPrefs;
using Framework::Gates::PayGateBase;
using Framework::Gates::ValueModelGateBase;
using Framework::Models::ValueModelBaseInt;
using Framework::Models::ValueModelBaseLong;

namespace {

class RecordingValueGate : public ValueModelGateBase {
public:
    void ShowReqValueText(int value) override { shown.push_back(value); }
    std::vector<int> shown;
};

class RecordingPayGate : public PayGateBase {
public:
    void ShowAvaibleStatus() override { statuses.push_back("available"); }
    void ShowUnAvaibleStatus() override { statuses.push_back("unavailable"); }
    void ShowReqValueText(int64_t value) override { shown.push_back(value); }
    std::vector<std::string> statuses;
    std::vector<int64_t> shown;
};

// The unlock counter is shared by all gates a test makes, so a test with several gates reads a
// running total.
class GateTest : public PersistenceFixture {
protected:
    template <typename Gate>
    Gate* MakeGate(const char* name) {
        auto* gate = GameObject::Create(name)->AddComponent<Gate>();
        gate->OnUnlocked.Add([this] { ++unlocked; });
        return gate;
    }
    RecordingPayGate* MakePayGate(int64_t price) {
        auto* gate = MakeGate<RecordingPayGate>("PayGate");
        // The id becomes part of the stored key, here "gateIdUnlockStatusbridge". Gates made by
        // this helper therefore share one unlock state within a test.
        gate->SetGateId("bridge");
        gate->reqValue = price;
        return gate;
    }
    engine::Engine engine;
    int unlocked = 0;
};

}  // namespace

TEST_F(GateTest, ValueGateOpensWhenTheModelReachesTheRequirement) {
    ValueModelBaseInt model;
    model.Init("stars", 3, 100);
    auto* gate = MakeGate<RecordingValueGate>("Gate");
    gate->reqValue = 5;
    gate->Init(&model);
    EXPECT_TRUE(gate->gameObject()->ActiveSelf());
    EXPECT_EQ(gate->shown, std::vector<int>{5});
    EXPECT_FALSE(gate->IsUnlocked());
    // 3 + 2 = 5 meets the requirement exactly, and reaching it is enough.
    model.AddValue(2);
    EXPECT_FALSE(gate->gameObject()->ActiveSelf());
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(gate->IsUnlocked());
    model.AddValue(1);
    EXPECT_EQ(unlocked, 1);  // its object is off now
    EXPECT_FALSE(PlayerPrefs::HasKey("currentstars"));
}

TEST_F(GateTest, ValueGateAlreadyMetOpensAtInitButNotWhileInactive) {
    ValueModelBaseInt model;
    model.Init("stars", 10, 100);
    auto* open = MakeGate<RecordingValueGate>("Open");
    open->reqValue = 10;
    open->Init(&model);
    EXPECT_FALSE(open->gameObject()->ActiveSelf());
    EXPECT_EQ(unlocked, 1);

    auto* parent = GameObject::Create("Parent");
    auto* hidden = MakeGate<RecordingValueGate>("Hidden");
    hidden->transform()->SetParent(parent->transform());
    // The gate's own active flag stays on, but its parent is off. Init must go by the state in the
    // hierarchy, or the gate would open although 10 is well above 1.
    parent->SetActive(false);
    hidden->reqValue = 1;
    hidden->Init(&model);
    EXPECT_TRUE(hidden->gameObject()->ActiveSelf());
    EXPECT_EQ(unlocked, 1);
}

TEST_F(GateTest, DestroyedGatesStopListening) {
    ValueModelBaseInt model;
    model.Init("stars", 0, 100);
    auto* valueGate = MakeGate<RecordingValueGate>("Gate");
    valueGate->reqValue = 50;
    valueGate->Init(&model);
    // Changing the requirement after Init shows the new number but must not subscribe again, so
    // the handler count stays at 1.
    valueGate->SetReqValue(60);
    EXPECT_EQ(valueGate->shown, (std::vector<int>{50, 60}));
    EXPECT_EQ(model.OnValueChanged.Count(), 1u);
    engine::Object::Destroy(valueGate->gameObject());
    // The count is read after a full frame, which gives the requested destruction time to run.
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(model.OnValueChanged.Count(), 0u);

    ValueModelBaseLong wallet;
    wallet.Init("gold", 0, 1000);
    auto* payGate = MakePayGate(10);
    payGate->Init(&wallet);
    EXPECT_EQ(wallet.OnValueChanged.Count(), 1u);
    // Only the component is destroyed here, not its object, and the handler must go in this case
    // too.
    engine::Object::Destroy(payGate);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(wallet.OnValueChanged.Count(), 0u);
}

TEST_F(GateTest, PayGateWithExactlyThePriceOpensAndStaysOpenAfterARestart) {
    ValueModelBaseLong wallet;
    wallet.Init("gold", 250, 1000);
    auto* gate = MakePayGate(250);
    gate->Init(&wallet);
    EXPECT_EQ(gate->shown, std::vector<int64_t>{250});
    EXPECT_TRUE(gate->IsAvaible());
    gate->TryUnlock();
    EXPECT_EQ(wallet.CurrentValue(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("gateIdUnlockStatusbridge"), 1);
    EXPECT_FALSE(gate->gameObject()->ActiveSelf());
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentgold"));  // the wallet's owner saves it

    // A fresh gate with the same id, as after a restart: bought, attaches and shows nothing.
    auto* again = MakePayGate(250);
    again->Init(&wallet);
    EXPECT_TRUE(again->IsUnlocked());
    EXPECT_TRUE(again->shown.empty());
    // Init finds the stored unlock and stops before subscribing. A count of 2 would mean that a
    // bought gate still listens to the wallet.
    EXPECT_EQ(wallet.OnValueChanged.Count(), 1u);  // only the first gate's handler
    again->TryUnlock();
    EXPECT_EQ(unlocked, 1);
}

TEST_F(GateTest, PayGateStaysClosedWhenInactiveOrShortOfThePrice) {
    ValueModelBaseLong wallet;
    wallet.Init("gold", 100, 1000);
    auto* gate = MakePayGate(150);
    gate->Init(&wallet);
    gate->TryUnlock();
    EXPECT_EQ(wallet.CurrentValue(), 100);
    EXPECT_FALSE(gate->IsUnlocked());

    // The wallet now holds 1000 against a price of 150, so the inactive object is the only thing
    // that keeps the gate closed and the money unspent.
    wallet.AddValue(900);
    gate->gameObject()->SetActive(false);
    gate->TryUnlock();
    EXPECT_EQ(wallet.CurrentValue(), 1000);
    EXPECT_FALSE(gate->IsUnlocked());
    EXPECT_EQ(unlocked, 0);
}

TEST_F(GateTest, PayGateShowsWhetherThePriceCanBePaidOnEachChange) {
    ValueModelBaseLong wallet;
    wallet.Init("gold", 100, 1000);
    auto* gate = MakePayGate(150);
    gate->Init(&wallet);
    wallet.AddValue(20);
    wallet.AddValue(30);
    wallet.DecValue(1);
    // The wallet goes 120, 150, 149 against a price of 150. Three entries also show that Init
    // itself reports no status.
    EXPECT_EQ(gate->statuses, (std::vector<std::string>{"unavailable", "available", "unavailable"}));
}

TEST_F(GateTest, ModelGoneBeforeTheGateIsIgnored) {
    auto* gate = MakeGate<RecordingValueGate>("Gate");
    // Both gates outlive their models, which end with the inner block. Later calls and the gates'
    // destruction must not reach the dead models.
    auto* payGate = MakePayGate(5);
    {
        ValueModelBaseInt model;
        model.Init("stars", 0, 100);
        gate->reqValue = 5;
        gate->Init(&model);
        ValueModelBaseLong wallet;
        wallet.Init("gold", 0, 100);
        payGate->Init(&wallet);
    }
    gate->TryUnlock();
    payGate->TryUnlock();
    EXPECT_FALSE(gate->IsUnlocked());
    EXPECT_FALSE(payGate->IsAvaible());
    engine::Object::Destroy(gate->gameObject());
    engine::Object::Destroy(payGate->gameObject());
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(unlocked, 0);
}
