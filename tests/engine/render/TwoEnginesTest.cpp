// Two engines alive in one process keep their render state apart: cameras, lights, renderers,
// particle systems, settings, screen captures and released textures.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// Borrowed pointers to what Fill made. They belong to the engine that was current then and must
// not be used after it is gone.
struct Made {
    Camera* camera;
    Light* light;
    MeshRenderer* renderer;
    ParticleSystem* particles;
};

// Fills the current engine.
Made Fill(const char* name) {
    Made m;
    m.camera = GameObject::Create(name)->AddComponent<Camera>();
    m.light = GameObject::Create(name)->AddComponent<Light>();
    m.renderer = GameObject::Create(name)->AddComponent<MeshRenderer>();
    m.particles = GameObject::Create(name)->AddComponent<ParticleSystem>();
    return m;
}

// Names the engine in each call, so it can also check one that is not current. Comparing whole
// lists with a single element catches a lost component as well as one leaked in from the other
// engine.
void ExpectHolds(Engine& e, const Made& m, const char* which) {
    EXPECT_EQ(Camera::AllCameras(e), std::vector<Camera*>{m.camera}) << which;
    EXPECT_EQ(Camera::Main(e), m.camera) << which;
    EXPECT_EQ(Light::Main(e), m.light) << which;
    EXPECT_EQ(RendererBase::Active(e), std::vector<RendererBase*>{m.renderer}) << which;
    EXPECT_EQ(ParticleSystem::Active(e), std::vector<ParticleSystem*>{m.particles}) << which;
}

TEST(TwoEnginesTest, EachEngineSeesOnlyItsOwnRenderState) {
    RegisterRenderComponents();
    auto first = std::make_unique<Engine>();
    Made inFirst = Fill("first");
    RenderSettings::Current().fog = true;
    ScreenCapture::CaptureScreenshot("first.png");
    // The capture and this release stay pending until the last checks, so the first engine must
    // not run a frame in this test.
    GpuReleaseQueue::ReleaseTexture(7);
    {
        Engine second;  // now the current engine: it starts empty
        EXPECT_TRUE(Camera::AllCameras().empty());
        EXPECT_EQ(Light::Main(), nullptr);
        EXPECT_TRUE(RendererBase::Active().empty());
        EXPECT_TRUE(ParticleSystem::Active().empty());
        EXPECT_FALSE(RenderSettings::Current().fog);
        EXPECT_FALSE(ScreenCapture::HasPending());
        EXPECT_TRUE(GpuReleaseQueue::TakeTextures().empty());

        Made inSecond = Fill("second");
        RenderSettings::Current().ambientLight = Color::White();
        ExpectHolds(second, inSecond, "second");
        ExpectHolds(*first, inFirst, "first");
        EXPECT_NE(RenderSettings::Of(*first).ambientLight, Color::White());
        // Running the second engine must leave the first one's pending capture and released
        // texture in place.
        second.RunFrames(3);
    }
    // The second engine and all it held are gone; the first is as it was.
    ExpectHolds(*first, inFirst, "first after the second went");
    EXPECT_TRUE(RenderSettings::Of(*first).fog);
    EXPECT_EQ(ScreenCapture::TakePending(*first), std::vector<std::string>{"first.png"});
    EXPECT_EQ(GpuReleaseQueue::TakeTextures(*first), std::vector<uint64_t>{7});
}

TEST(TwoEnginesTest, ParticleEffectsOfAnEngineDoNotDependOnEnginesBeforeIt) {
    RegisterRenderComponents();
    // Builds a fresh engine on each call and returns the position by value, since the engine and
    // its particles are gone when the call ends.
    auto firstParticle = [] {
        Engine e;
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->shape = ParticleShape::Sphere;
        ps->rateOverTime = 60;
        e.RunFrames(5);
        EXPECT_GT(ps->ParticleCount(), 0u);
        return ps->Particles().front().position;
    };
    const glm::vec3 a = firstParticle();
    {
        Engine other;  // makes particle systems of its own
        for (int i = 0; i < 3; ++i) GameObject::Create("fx")->AddComponent<ParticleSystem>();
    }
    // Exact equality, because any state shared by the whole process would show here. A seed taken
    // from a running count of particle systems, for example, would have moved on by four since the
    // first call: one system from that call and three from the engine between.
    EXPECT_EQ(firstParticle(), a);
}

}  // namespace
