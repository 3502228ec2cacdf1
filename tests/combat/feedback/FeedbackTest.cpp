/*
 * Checks the short visual reactions to explosions, slowed time, earned coins and hard landings.
 * Tests build the objects in code, wire the component's fields, trigger the event and look for the
 * effect, then run on until it must be back at rest. Explosions reach the shake and the flash
 * through a shared blast signal, while the overlay reads the global time scale. That scale
 * outlives a single case, so loops have to put it back or set it anew.
 */
#include "../CombatTestWorld.h"

#include "combat/feedback/BlastSignal.h"
#include "combat/feedback/CameraShake.h"
#include "combat/feedback/CoinCounterFeedback.h"
#include "combat/feedback/LandingSquash.h"
#include "combat/feedback/ScreenFlash.h"
#include "combat/feedback/SlowMotionOverlay.h"
#include "combat/shooter/BulletTimeEffect.h"
#include "combat/shooter/ImpulseScript.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameManager.h"

using namespace engine;
using namespace combat_test;

namespace {

class FeedbackTest : public CombatTest {
protected:
    // A camera rig at the origin with the shaking mount as its child.
    CameraShake* MakeShake(const glm::vec3& mountAt = {0.5f, 1.f, 0.f}) {
        GameObject* rig = GameObject::Create("Rig");
        GameObject* mount = GameObject::Create("Mount");
        mount->transform()->SetParent(rig->transform(), false);
        // Not the origin, so a shake that settled at zero instead of at the mount's own position
        // would be caught.
        mount->transform()->SetLocalPosition(mountAt);
        return mount->AddComponent<CameraShake>();
    }
    // An explosion effect as the pool hands one out: a copy of the game's own template, switched on.
    GameObject* Blast(const glm::vec3& at) {
        GameObject* fx = Instantiate(Template("Prefabs/Effects/Explosion"));
        // Switched off before a frame runs, so the copy stays silent until it is placed; the
        // signal then carries the right position.
        fx->SetActive(false);
        fx->transform()->SetPosition(at);
        fx->SetActive(true);
        return fx;
    }
    // Works for a component type with a public image pointer. The object itself comes back through
    // holder, and the image is assigned before the first frame runs.
    template <typename T>
    T* OnImage(GameObject*& holder) {
        holder = GameObject::Create("Overlay");
        holder->AddComponent<RectTransform>();
        Image* image = holder->AddComponent<Image>();
        T* c = holder->AddComponent<T>();
        c->image = image;
        return c;
    }
};

TEST_F(FeedbackTest, TheExplosionTemplateSignalsOnlyWhenItStaysOn) {
    std::vector<glm::vec3> heard;
    // The listener holds a reference to the local vector and the signal is shared beyond this
    // test, so it has to be removed before the test returns.
    auto handle = BlastSignal::OnBlast().Add([&](glm::vec3 p) { heard.push_back(p); });
    // A pool's fill: made, then switched off at once.
    GameObject* pooled = Instantiate(Template("Prefabs/Effects/Explosion"));
    pooled->SetActive(false);
    Frames(2);
    EXPECT_TRUE(heard.empty());
    pooled->transform()->SetPosition({3, 4, 0});
    pooled->SetActive(true);
    Frames(3);
    // Three frames have passed but only one position was heard: the signal goes out once per
    // switching on, not once per frame.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], glm::vec3(3, 4, 0));
    BlastSignal::OnBlast().Remove(handle);
}

// A case sets the time scale, sets off a blast and asks whether the mount moved. A felt shake must
// then end on the exact rest position, so the comparison has no tolerance.
TEST_F(FeedbackTest, ShakeMovesTheMountAndSettlesExactlyAtRestInRealTime) {
    struct Case {
        float timeScale;
        glm::vec3 blastAt;
        bool felt;
    };
    const Case cases[] = {
        {1.f, {2, 0, 10}, true},
        {0.05f, {2, 0, 10}, true},  // slow motion stretches game time, not the shake
        {1.f, {200, 0, 0}, false},  // beyond its range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        CameraShake* shake = MakeShake();
        const glm::vec3 rest = shake->transform()->LocalPosition();
        Frames(1);
        Time::SetTimeScale(c.timeScale);
        GameObject* fx = Blast(c.blastAt);
        bool moved = false;
        // One frame's offset may happen to be nil, so movement in a single one of the three frames
        // is enough.
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            moved = moved || shake->transform()->LocalPosition() != rest;
        }
        EXPECT_EQ(moved, c.felt);
        EXPECT_EQ(shake->Shaking(), c.felt);
        // Real time, whatever the time scale: done well within a second.
        for (int i = 0; i < 30; ++i) eng.RunFrame(1.f / 60.f);
        // Half a second of real time has passed. At a scale of 0.05 that is only 0.025 s of game
        // time, so a shake timed by the game clock would still be running here.
        EXPECT_FALSE(shake->Shaking());
        EXPECT_EQ(shake->transform()->LocalPosition(), rest);
        Time::SetTimeScale(1.f);
        fx->SetActive(false);
        // Destroying the rig takes the mount with it, so the next case hears its blast with a
        // fresh shake only.
        Object::Destroy(shake->transform()->Parent()->gameObject());
        Frames(1);
    }
}

// Takes the first number after a seed as the reference, seeds again and lets a shake run. If the
// shake drew even one number from the shared sequence, the final draw would be a later one and
// differ.
TEST_F(FeedbackTest, ShakeDrawsNothingFromTheGamesRandomSequence) {
    CameraShake* shake = MakeShake();
    Frames(1);
    Random::InitState(1234);
    const float expected = Random::Value();
    Random::InitState(1234);
    shake->Shake(1.f);
    Frames(10);
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(FeedbackTest, FlashPeaksOnABlastAndFadesOutToHidden) {
    GameObject* holder = nullptr;
    ScreenFlash* flash = OnImage<ScreenFlash>(holder);
    Frames(1);
    EXPECT_EQ(flash->Alpha(), 0.f);
    // When nothing is to be seen the image is disabled, not merely transparent.
    EXPECT_FALSE(flash->image->Enabled());
    GameObject* fx = Blast({0, 0, 0});
    Frames(2);
    EXPECT_GT(flash->Alpha(), 0.f);
    EXPECT_LE(flash->Alpha(), flash->peakAlpha);
    float before = flash->Alpha();
    Frames(1);
    EXPECT_LT(flash->Alpha(), before);
    // These 30 frames are 0.6 s, by which the flash must have reached zero exactly.
    Frames(30);
    EXPECT_EQ(flash->Alpha(), 0.f);
    EXPECT_FALSE(flash->image->Enabled());
    fx->SetActive(false);
}

TEST_F(FeedbackTest, OverlayShowsOnlyWhileTimeIsSlowed) {
    GameObject* holder = nullptr;
    SlowMotionOverlay* overlay = OnImage<SlowMotionOverlay>(holder);
    struct Case {
        float timeScale;
        bool shows;
    };
    // The final 1 follows slowed values, so it checks that the overlay hides again and not just
    // that it starts hidden. The 0.999 shows that the slightest slowing counts.
    const Case cases[] = {{1.f, false}, {0.05f, true}, {0.5f, true}, {0.999f, true}, {1.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Time::SetTimeScale(c.timeScale);
        Frames(1);
        EXPECT_EQ(overlay->Showing(), c.shows);
        // Opacity grows with the slowing: 0.05 gives 95% of maxAlpha, 0.5 gives half of it.
        EXPECT_FLOAT_EQ(overlay->image->GetColor().a, c.shows ? overlay->maxAlpha * (1.f - c.timeScale) : 0.f);
    }
}

// Uses the real slow motion instead of a fixed scale. One second after the start the overlay is
// still there but fainter, as time is on its way back to normal; after three seconds the scale is
// exactly 1 and the overlay is gone.
TEST_F(FeedbackTest, OverlayFollowsSlowMotionAndLeavesWhenItEnds) {
    GameObject* holder = nullptr;
    SlowMotionOverlay* overlay = OnImage<SlowMotionOverlay>(holder);
    BulletTimeEffect* slow = GameObject::Create("BulletTime")->AddComponent<BulletTimeEffect>();
    Frames(1);
    slow->SlowDown();
    Frames(1);
    EXPECT_TRUE(overlay->Showing());
    float strong = overlay->image->GetColor().a;
    for (int i = 0; i < 60; ++i) eng.RunFrame(1.f / 60.f);
    EXPECT_TRUE(overlay->Showing());
    EXPECT_LT(overlay->image->GetColor().a, strong);
    for (int i = 0; i < 120; ++i) eng.RunFrame(1.f / 60.f);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_FALSE(overlay->Showing());
}

TEST_F(FeedbackTest, CounterPopsForEachPaidCoinAndSettlesAtItsOwnScale) {
    GameManager* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* counter = GameObject::Create("CoinCounter");
    // A scale other than 1 shows that the counter settles at its own size and not at a fixed one.
    counter->transform()->SetLocalScale({2, 2, 2});
    CoinCounterFeedback* feedback = counter->AddComponent<CoinCounterFeedback>();
    feedback->gameManager = manager;
    manager->coinCount = 40;  // a balance carried over from earlier levels
    Frames(2);
    EXPECT_FALSE(feedback->Popping());
    EXPECT_EQ(counter->transform()->LocalScale(), glm::vec3(2, 2, 2));
    struct Case {
        int32_t paid;
        bool pops;
    };
    // The payments add up on the same counter, from 40 to 41, 41 and 44. The zero in the middle
    // checks that an unchanged balance causes no pop even after an earlier one.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.paid);
        manager->coinCount += c.paid;
        Frames(1);
        Frames(4);  // into the swell
        EXPECT_EQ(feedback->Popping(), c.pops);
        EXPECT_EQ(counter->transform()->LocalScale().x > 2.f, c.pops);
        for (int i = 0; i < 30; ++i) eng.RunFrame(1.f / 60.f);
        EXPECT_FALSE(feedback->Popping());
        EXPECT_EQ(counter->transform()->LocalScale(), glm::vec3(2, 2, 2));
    }
}

// A landing is imitated in two steps: a frame of falling, then contact and a stop. The fall of 8
// must squash the mesh and raise dust, the fall of 1 must do neither.
TEST_F(FeedbackTest, AHardLandingSquashesTheMeshesAndRestoresThemExactly) {
    struct Case {
        float fallSpeed;
        bool squashes;
    };
    for (const Case& c : {Case{8.f, true}, Case{1.f, false}}) {
        SCOPED_TRACE(c.fallSpeed);
        GameObject* root = Box("Player", {0, 40, 0}, {1, 1, 1}, 0, true);
        // Without gravity the body falls at just the speed the case sets.
        root->GetComponent<Rigidbody>()->SetUseGravity(false);
        ImpulseScript* player = root->AddComponent<ImpulseScript>();
        player->PlayerRigidBody = root->GetComponent<Rigidbody>();
        player->cruiseSpeed = 100.f;  // no cap on the fall
        GameObject* mesh = GameObject::Create("Torso");
        mesh->transform()->SetParent(root->transform(), false);
        mesh->transform()->SetLocalScale({0.5f, 1.2f, 0.5f});
        LandingSquash* squash = GameObject::Create("Squash")->AddComponent<LandingSquash>();
        squash->player = player;
        squash->Visuals = {mesh};
        squash->LandingDust = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
        // Emptied first, so that particles counted later can only come from the landing.
        squash->LandingDust->StopAndClear();
        squash->LandingDust->burstCount = 5;
        const glm::vec3 rest = mesh->transform()->LocalScale();
        Frames(1);
        player->PlayerRigidBody->SetVelocity({0, -c.fallSpeed, 0});
        Frames(1);
        // What a landing does: the body touches and stops.
        player->shootUp = true;
        // Set before the next frame runs, so the squash finds the body already at rest and has to
        // know the fall speed from the frame before.
        player->PlayerRigidBody->SetVelocity({0, 0, 0});
        Frames(4);
        EXPECT_EQ(squash->Squashing(), c.squashes);
        EXPECT_EQ(mesh->transform()->LocalScale().y < rest.y, c.squashes);
        EXPECT_EQ(squash->LandingDust->ParticleCount() > 0, c.squashes);
        if (c.squashes) {
            // The dust has its own object, away from the player at a height of 40, so equal
            // positions mean it was moved to the landing.
            EXPECT_EQ(squash->LandingDust->transform()->Position(), root->transform()->Position());
        }
        for (int i = 0; i < 30; ++i) eng.RunFrame(1.f / 60.f);
        EXPECT_FALSE(squash->Squashing());
        EXPECT_EQ(mesh->transform()->LocalScale(), rest);
        Object::Destroy(root);
        // Reached through the squash, so it has to go first. Neither hangs under the player, so
        // destroying the root would not remove them.
        Object::Destroy(squash->LandingDust->gameObject());
        Object::Destroy(squash->gameObject());
        Frames(1);
    }
}

}  // namespace
