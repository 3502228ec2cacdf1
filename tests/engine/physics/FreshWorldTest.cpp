// A level must play the same whatever ran before it: a scene going away leaves no trace in the
// simulation of the next one.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Three columns of ten crates with small gaps, each turned by its own fixed angle. Crate 7 sits in
// column 1, layer 2, at (1.01, 2.54, 0.2), turned 77 % 40 = 37 degrees. Nothing is random, so two
// calls build the same pile.
void BuildPile() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 30; ++i) {
        GameObject* b = GameObject::Create("Crate" + std::to_string(i));
        b->transform()->SetPosition({float(i % 3) * 1.01f, 0.5f + float(i / 3) * 1.02f, float(i % 2) * 0.2f});
        b->transform()->SetEulerAngles({0, float(i * 11 % 40), 0});
        b->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        b->AddComponent<Rigidbody>();
    }
}

void TearDownScene(Engine& eng, PhysicsWorld& physics) {
    Scene* scene = SceneManager::GetActiveScene();
    physics.SceneUnloading(*scene);
    // The roots are copied first, so the loop does not walk the scene's own list while objects are
    // being destroyed.
    for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) eng.DestroyImmediate(root);
}

// The first world is gone before the second engine starts. Both measured piles run 150 frames, as
// the hashes are comparable at equal age alone; the 90 frames before belong to the discarded pile.
TEST(FreshWorldTest, APileBuiltAfterAnotherSceneSettlesAsInANewWorld) {
    uint64_t fresh = 0;
    {
        Engine eng;
        PhysicsWorld physics;
        eng.AddSystem(&physics);
        RegisterPhysicsComponents();
        BuildPile();
        eng.RunFrames(150, 1.f / 60);
        fresh = physics.StateHash();
    }
    Engine eng;
    PhysicsWorld physics;
    eng.AddSystem(&physics);
    RegisterPhysicsComponents();
    BuildPile();
    eng.RunFrames(90, 1.f / 60);
    TearDownScene(eng, physics);
    EXPECT_EQ(physics.BodyCount(), 0);
    BuildPile();
    eng.RunFrames(150, 1.f / 60);
    EXPECT_EQ(physics.StateHash(), fresh);
}

}  // namespace
