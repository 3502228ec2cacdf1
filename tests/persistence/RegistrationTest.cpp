/*
 * Checks that registering the persistence components makes the base types findable by C++ type or
 * by name, along with the fields that scenes set on them.
 */
#include "persistence/PersistenceComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "persistence/energy/EnergyModel.h"
#include "persistence/gates/PayGateBase.h"

#include <gtest/gtest.h>

TEST(PersistenceRegistrationTest, SceneSettingsOfTheBasesAreRegistered) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    Framework::RegisterPersistenceComponents(registry);
    const engine::TypeInfo* payGate = registry.Find(typeid(Framework::Gates::PayGateBase));
    // Asserted rather than expected, because the field lookups that follow need a valid type.
    ASSERT_NE(payGate, nullptr);
    EXPECT_NE(registry.FindField(payGate, "gateId"), nullptr);
    EXPECT_NE(registry.FindField(payGate, "reqValue"), nullptr);
    ASSERT_NE(registry.Find("ValueModelGateBase"), nullptr);
    EXPECT_NE(registry.FindField(registry.Find("ValueModelGateBase"), "reqValue"), nullptr);
    ASSERT_NE(registry.Find("EnergyModel"), nullptr);
    // Masking isolates the one flag, so other callbacks of the type don't affect the result.
    EXPECT_EQ(registry.Find("EnergyModel")->callbackMask & engine::CALLBACK_FIXED_UPDATE, engine::CALLBACK_FIXED_UPDATE);
    EXPECT_NE(registry.Find("LevelModel"), nullptr);
}
