/*
 * Steps particle systems through frames of 1/8 second and compares exact particle counts, play
 * states and particle values with hand-worked results. A test gets an inactive object from Make,
 * sets the fields it cares about, and then calls Start, which activates the object so that
 * playback begins with those settings. Frames run on the engine from the shared fixture; emission,
 * ageing and stop actions are observed after them. The last test takes its settings from scene
 * files instead.
 */
#include "RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using namespace render_test;

namespace {

// Frame lengths that add up exactly in binary, so counts are exact.
constexpr float STEP = 0.125f;

class ParticleSystemTest : public EngineTest {
protected:
    // The object is inactive before the component is added, so playOnAwake cannot act on default
    // values. Rate 0 and a one-second life give a quiet baseline: without a burst, a rate or Emit,
    // nothing appears.
    ParticleSystem* Make(bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Effect");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 0;
        ps->startLifetime = 1;
        return ps;
    }
    void Start(ParticleSystem* ps) { ps->gameObject()->SetActive(true); }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnSchedule) {
    ParticleSystem* ps = Make();
    ps->burstCount = 5;
    ps->rateOverTime = 8;  // one per step
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->looping = true;
    Start(ps);
    eng.RunFrame(STEP);
    // Five from the burst plus 8 per second × 0.125 s = 1 from the rate. The ten-second lifetime
    // keeps deaths out of all three counts.
    EXPECT_EQ(ps->ParticleCount(), 6);
    eng.RunFrames(7, STEP);  // the first cycle is over
    EXPECT_EQ(ps->ParticleCount(), 5 + 8);
    eng.RunFrame(STEP);  // a new cycle bursts again
    EXPECT_EQ(ps->ParticleCount(), 5 + 8 + 5 + 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->burstCount = 3;
    ps->startLifetime = 0.5f;
    ps->looping = false;
    ps->duration = 2;
    Start(ps);
    // A particle's first frame counts towards its age: three frames make 0.375 s, and the fourth
    // reaches the 0.5 s lifetime.
    eng.RunFrames(3, STEP);
    EXPECT_EQ(ps->ParticleCount(), 3);
    eng.RunFrame(STEP);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());  // the cycle is not over yet
}

TEST_F(ParticleSystemTest, FinishedEffectDeactivatesItsObjectAndPlaysAgainWhenReactivated) {
    ParticleSystem* ps = Make();
    ps->burstCount = 4;
    ps->startLifetime = 0.25f;
    ps->duration = 0.5f;
    ps->looping = false;
    ps->stopAction = ParticleStopAction::Disable;
    Start(ps);
    // The burst lives two steps and the cycle four, so after three steps no particle is needed to
    // keep the object active; the running cycle does that.
    eng.RunFrames(3, STEP);
    EXPECT_TRUE(ps->gameObject()->ActiveSelf());
    EXPECT_TRUE(ps->IsPlaying());
    eng.RunFrame(STEP);  // cycle over and every particle gone
    EXPECT_FALSE(ps->gameObject()->ActiveSelf());
    EXPECT_FALSE(ps->IsPlaying());
    ps->gameObject()->SetActive(true);  // a pool hands it out again
    eng.RunFrame(STEP);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 8;
    ps->startLifetime = 0.5f;
    ps->stopAction = ParticleStopAction::Destroy;
    Start(ps);
    eng.RunFrames(4, STEP);
    int alive = ps->ParticleCount();
    EXPECT_EQ(alive, 3);  // one per step, each living four steps
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Nothing new is born after Stop, so the oldest particle's death shows directly: 3 becomes 2.
    eng.RunFrame(STEP);
    EXPECT_EQ(ps->ParticleCount(), alive - 1);
    // Held weakly because the object is about to be destroyed; ps must not be used after the next
    // frames.
    WeakRef<GameObject> go = ps->gameObject();
    eng.RunFrames(4, STEP);
    EXPECT_FALSE(go);  // destroyed once the last particle died
}

TEST_F(ParticleSystemTest, GravityAndOverLifeValues) {
    ParticleSystem* ps = Make(false);
    ps->startSpeed = 0;
    ps->startSize = 2;
    ps->gravityModifier = 1;
    ps->sizeOverLifeStart = 1;
    ps->sizeOverLifeEnd = 0;
    ps->startColor = Color(1, 1, 1, 1);
    ps->colorOverLifeStart = Color(1, 0, 0, 1);
    ps->colorOverLifeEnd = Color(0, 0, 1, 0);
    ps->simulationSpace = ParticleSpace::World;
    ps->shapeRadius = 0;
    ps->transform()->SetPosition({0, 10, 0});
    Start(ps);
    ps->Emit(1);
    // At age 0.5 the size is 2 × 0.5 = 1 and the colour is the midpoint of red at alpha 1 and blue
    // at alpha 0.
    eng.RunFrames(4, STEP);  // half of the one-second life
    const auto& p = ps->Particles().at(0);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_LT(ps->WorldPosition(p).y, 10.f);
    EXPECT_FLOAT_EQ(ps->CurrentSize(p), 1.f);
    EXPECT_EQ(ps->CurrentColor(p), Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(ParticleSystemTest, EmittersShapeTheStartingDirections) {
    struct Case {
        ParticleShape shape;
        float coneAngle;
    } cases[] = {{ParticleShape::Cone, 0}, {ParticleShape::Cone, 30}, {ParticleShape::Sphere, 0}};
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(false);
        ps->shape = c.shape;
        ps->coneAngle = c.coneAngle;
        ps->shapeRadius = 1;
        ps->startSpeed = 2;
        ps->maxParticles = 200;
        Start(ps);
        // No frame runs after this, so positions and velocities are still the starting ones.
        ps->Emit(500);
        ASSERT_EQ(ps->ParticleCount(), 200);  // capped
        float minForward = 1, minX = 1, maxX = -1;
        for (const auto& p : ps->Particles()) {
            // Dividing by the start speed of 2 leaves a unit direction, whose z is the cosine of
            // its angle to the forward axis. For the 30 degree cone that must be at least about
            // 0.866.
            glm::vec3 d = p.velocity / 2.f;
            minForward = std::min(minForward, d.z);
            minX = std::min(minX, d.x);
            maxX = std::max(maxX, d.x);
            EXPECT_LE(glm::length(p.position), 1.f + 1e-4f);
        }
        if (c.shape == ParticleShape::Cone) {
            EXPECT_GE(minForward, std::cos(glm::radians(c.coneAngle)) - 1e-4f) << c.coneAngle;
        } else {
            EXPECT_LT(minForward, -0.5f);  // all around
            EXPECT_LT(minX, -0.5f);
            EXPECT_GT(maxX, 0.5f);
        }
    }
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGameRandomSequenceAlone) {
    Random::InitState(7);
    float expected = Random::Value();
    Random::InitState(7);
    ParticleSystem* ps = Make();
    ps->rateOverTime = 100;
    ps->startVariation = 0.5f;
    Start(ps);
    eng.RunFrames(5, STEP);
    // Without particles the comparison below would pass without proving anything.
    ASSERT_GT(ps->ParticleCount(), 0);
    // The generator was seeded with 7 again, so this equals the first draw only if emission took
    // nothing from the shared sequence.
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleSystemTest, SceneFilesNameModesByName) {
    SceneManager::LoadScene("Particles");
    eng.RunFrame(STEP);
    auto* ps = GameObject::Find("Explosion")->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->blending, ParticleBlend::Additive);
    EXPECT_EQ(ps->stopAction, ParticleStopAction::Disable);
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->ParticleCount(), 12);
    eng.RunFrames(4, STEP);
    EXPECT_FALSE(ps->gameObject()->ActiveSelf());

    SceneManager::LoadScene("BadParticles");
    eng.RunFrame(STEP);
    ASSERT_FALSE(eng.LoadErrors().empty());
    EXPECT_NE(eng.LoadErrors().back().find("Scenes/BadParticles.json: /objects/0/components/0/blending: unknown value \"Glow\"; expected one of Alpha, Additive"),
              std::string::npos)
        << eng.LoadErrors().back();
}

}  // namespace
