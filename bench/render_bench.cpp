// One off-screen frame at 540 x 960: 300 lit meshes (three shapes, three colours, all turning),
// a ground plane, a gradient sky, a directional light with soft shadows and 500 particles.
// Reports the time per frame (wall clock, the GPU work included), the draw calls and the heap
// calls per frame (all of them, the driver's included, and those made by operator new).
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../tests/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// At 12 meshes to a row this makes 25 rows, and a larger count adds rows at higher z without
// widening the field.
constexpr int MESHES = 300;
constexpr int PARTICLES = 500;

Material MakeMaterial(ShaderKind kind, Color color) {
    Material m;
    m.shader = kind;
    m.color = color;
    return m;
}

// Fills both vectors, which the caller must keep alive while frames run. The renderers and the
// skybox are given addresses of elements in materials, so nothing may be added beyond its reserved
// capacity afterwards.
void BuildScene(std::vector<Material>& materials, std::vector<Transform*>& turning) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 9, -13});
    cam->transform()->SetEulerAngles({30, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -40, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::Soft;

    materials.push_back(MakeMaterial(ShaderKind::Sky, Color::White()));
    materials.back().topColor = {0.2f, 0.5f, 0.95f};
    materials.back().bottomColor = {0.95f, 0.85f, 0.6f};
    materials.push_back(MakeMaterial(ShaderKind::Lit, {0.6f, 0.6f, 0.62f}));
    for (Color c : {Color(0.9f, 0.2f, 0.15f), Color(0.2f, 0.7f, 0.3f), Color(0.95f, 0.8f, 0.2f)})
        materials.push_back(MakeMaterial(ShaderKind::Lit, c));
    // Addresses are taken only now that all five materials are in, because a push_back that
    // reallocates would leave earlier ones dangling.
    RenderSettings::Current().skybox = &materials[0];

    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = PrimitiveType::Plane;
    ground->material = &materials[1];
    ground->transform()->SetLocalScale({4, 1, 4});

    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule};
    for (int i = 0; i < MESHES; ++i) {
        auto* r = GameObject::Create("Prop")->AddComponent<MeshRenderer>();
        // The shape changes with every mesh and the colour with every third, so nine meshes in a
        // row show all nine pairs: i = 4 gives a sphere with materials[3], the green one.
        r->mesh = shapes[i % 3];
        r->material = &materials[2 + (i / 3) % 3];
        // A 12 x 25 field, all of it in view.
        r->transform()->SetPosition({float(i % 12) * 0.85f - 4.675f, 0.5f, float(i / 12) * 0.85f - 4});
        r->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
        turning.push_back(r->transform());
    }

    GameObject* fx = GameObject::Create("Smoke");
    fx->transform()->SetPosition({0, 3, 4});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->maxParticles = PARTICLES;
    ps->startLifetime = 2;
    // 500 / 2 + 50 = 300 particles a second, which over a 2 second life would keep 600 alive, so
    // it is maxParticles that holds the count, at 500.
    ps->rateOverTime = PARTICLES / 2.f + 50;
    ps->startSpeed = 2;
    ps->startSize = 0.5f;
    ps->shape = ParticleShape::Sphere;
    ps->colorOverLifeEnd = {1, 1, 1, 0};
}

void BM_RenderFrame(benchmark::State& state) {
    Engine eng;
    RegisterRenderComponents();
    SceneManager::CreateScene("Bench");
    std::string error;
    auto renderer = OffscreenRenderer::Create(540, 960, error);
    if (!renderer) {
        // Without a context the benchmark is marked as failed with the reason, and the timed loop
        // is never entered.
        state.SkipWithError(("no off-screen GL context: " + error).c_str());
        return;
    }
    renderer->Attach(eng);
    std::vector<Material> materials;
    // Room for more than the five materials BuildScene adds, so the addresses it hands out stay
    // valid.
    materials.reserve(8);
    std::vector<Transform*> turning;
    BuildScene(materials, turning);
    // 150 frames are 2.5 simulated seconds, longer than one particle's 2 second life.
    eng.RunFrames(150, 1.f / 60);  // the particles reach their steady count
    // Waits out the GPU work of the warm-up, which would otherwise be charged to the first timed
    // frame.
    renderer->System().Backend().Finish();

    float angle = 0;
    // Read after the set-up, so that the differences taken below hold only the calls made from
    // here on.
    const long long allocationsBefore = allocation_counter::heapCalls.load(), newBefore = allocation_counter::newCalls.load();
    for (auto _ : state) {
        angle += 1.f;
        for (Transform* t : turning) t->SetEulerAngles({0, angle, 0});
        eng.RunFrame(1.f / 60);
        renderer->Context().SwapBuffers();
        // Waiting inside the timed loop makes each frame's time include its GPU work, not just the
        // queuing of it.
        renderer->System().Backend().Finish();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocation_counter::heapCalls.load() - allocationsBefore) / frames;
    state.counters["new_per_frame"] = static_cast<double>(allocation_counter::newCalls.load() - newBefore) / frames;
    // These figures describe the last frame alone, while the two allocation counters above are
    // averages over the run.
    const RenderStats& stats = renderer->System().LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["mesh_instances"] = stats.instances;
    state.counters["particles"] = stats.particles;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The skybox setting points into the local materials, which are destroyed on return, so it
    // must not outlive this call.
    RenderSettings::Reset();
}

}  // namespace

// Wall-clock time is used because a thread waiting for the GPU in Finish may use little CPU time.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
