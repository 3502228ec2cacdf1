// A steady rendered frame makes no C++ heap allocation: the shared counter replaces the global
// operator new of this test program and counts only while a test asks it to.
#include "RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include <array>

namespace {

using namespace engine;

class SteadyFrameAllocationTest : public render_test::PictureTest {};

TEST_F(SteadyFrameAllocationTest, ASteadyLitShadowedFrameWithParticlesAndAnOverlayAllocatesNothing) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -9});
    cam->transform()->SetEulerAngles({30, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* second = GameObject::Create("Second Camera");
    second->AddComponent<Camera>()->depth = 5;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -40, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::Soft;
    Material transparent;
    transparent.color = {1, 1, 1, 0.5f};
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule};
    for (int i = 0; i < 24; ++i) {
        auto* r = GameObject::Create("Prop")->AddComponent<MeshRenderer>();
        r->mesh = shapes[i % 3];
        if (i % 4 == 0) r->material = &transparent;
        r->transform()->SetPosition({float(i % 6) - 2.5f, 0.5f, float(i / 6)});
    }
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->maxParticles = 50;
    ps->rateOverTime = 100;
    ps->startLifetime = 0.5f;
    renderer->Attach(eng);
    // Big enough that a copy of the overlay would need the heap.
    std::array<double, 16> captured{};
    int painted = 0;
    renderer->System().AddOverlay([captured, &painted](UiPainter&) { painted += captured[0] == 0; });
    eng.RunFrames(60, 1.f / 60);  // particles at their steady count, every list at its size

    allocation_counter::Span counted;
    eng.RunFrames(10, 1.f / 60);
    const long long newCalls = counted.NewCalls();
    EXPECT_EQ(newCalls, 0);
    EXPECT_EQ(painted, 70);
    EXPECT_GT(renderer->System().LastFrameStats().shadowDrawCalls, 0);
    EXPECT_GT(renderer->System().LastFrameStats().particles, 0);
}

}  // namespace
