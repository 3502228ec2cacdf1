/*
 * Checks what the render system decides to draw, and in which order, without producing a picture.
 * RecordingBackend takes the place of a graphics back-end and logs each pass as a short string, so
 * whole frames can be compared as lists of calls. Tests of batching, culling and sorting skip the
 * frame and inspect the DrawList that Build returns. Further tests run a frame on the null
 * back-end and load render settings from scene files, including ones that must be rejected.
 */
#include "RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"

#include <filesystem>

using namespace engine;
using namespace render_test;

namespace {

// A back-end that writes down what the render system asked of it.
class RecordingBackend : public IRenderBackend, private IUiTarget {
public:
    // Pass names in call order. Shadow passes carry their number of casters and views their width
    // in pixels.
    std::vector<std::string> calls;
    std::vector<DrawList> views;
    size_t uiVertices = 0;

    glm::ivec2 DrawableSize() const override { return {540, 960}; }
    void BeginFrame() override { calls.push_back("begin"); }
    int ShadowMapSize() const override { return 1024; }
    void RenderShadowMap(const glm::mat4&, const DrawList& casters) override {
        calls.push_back("shadow:" + std::to_string(casters.instances.size()));
    }
    void DrawView(const ViewParams& view, const SceneLighting&, const DrawList& list) override {
        // For viewports z is the width, so a camera using half of the 540 pixels is logged as
        // view:270. The tests tell cameras apart by it.
        calls.push_back("view:" + std::to_string(view.viewport.z));
        views.push_back(list);
    }
    IUiTarget& BeginUi() override {
        calls.push_back("ui");
        // The object is its own UI target. The base is private, so this conversion works only
        // inside the class.
        return *this;
    }
    void EndUi() override { calls.push_back("endui"); }
    void EndFrame() override { calls.push_back("end"); }
    // False tells the caller that there are no pixels to read.
    bool ReadPixels(PixelBuffer&) override { return false; }
    const RenderStats& Stats() const override { return stats; }

private:
    void DrawUiTriangles(const Texture*, const UiVertex*, size_t count) override { uiVertices += count; }
    RenderStats stats;
};

class RenderSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto b = std::make_unique<RecordingBackend>();
        // The system takes ownership of the back-end; this plain pointer is for inspection and is
        // valid as long as the system lives.
        backend = b.get();
        system = std::make_unique<RenderSystem>(std::move(b));
        eng.AddSystem(system.get());
    }
    void TearDown() override {
        // The engine is given a plain pointer, and the fixture's system is destroyed before the
        // base class's engine. It must be unregistered first.
        eng.RemoveSystem(system.get());
        EngineTest::TearDown();
    }
    Camera* MakeCamera(const std::string& name = "Main Camera", float depth = 0) {
        GameObject* go = GameObject::Create(name);
        // Cameras made here all get the main camera's tag; a test with several must retag the
        // others.
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        return cam;
    }
    MeshRenderer* MakeRenderer(PrimitiveType mesh, Material* material, const glm::vec3& position) {
        auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        r->transform()->SetPosition(position);
        return r;
    }
    DrawList Build(const Camera& cam) {
        DrawList list;
        // Builds the list directly for a 540 × 960 target, so no frame runs and the recording
        // back-end sees nothing.
        RenderSystem::BuildDrawList(cam, RenderSystem::MakeView(cam, {540, 960}), list);
        return list;
    }
    RecordingBackend* backend = nullptr;
    std::unique_ptr<RenderSystem> system;
};

TEST_F(RenderSystemTest, EqualMeshesAndMaterialsShareOneBatch) {
    Camera* cam = MakeCamera();
    Material* red = Resources::LoadAsset<Material>("Materials/Red");
    Material* grey = Resources::LoadAsset<Material>("Materials/Grey");
    for (int i = 0; i < 300; ++i) {
        MeshRenderer* r = MakeRenderer(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere, i % 3 ? red : grey,
                                       {float(i % 20) * 0.4f - 4, float(i / 20) * 0.5f - 3.5f, 5});
        // Multiples of 7 from 0 to 294 make 43 overrides, the number of green instances counted
        // below.
        if (i % 7 == 0) r->SetColorOverride(Color(0, 1, 0));  // overrides ride along as instance colours
    }
    DrawList list = Build(*cam);
    EXPECT_EQ(list.instances.size(), 300u);
    // One batch per mesh: the two materials differ only in colour, which each instance carries.
    ASSERT_EQ(list.batches.size(), 2u);
    uint32_t covered = 0;
    // Batches must follow one another in the instance array without gap or overlap; a wrong first
    // index would draw another batch's instances.
    for (const DrawBatch& b : list.batches) {
        EXPECT_EQ(b.firstInstance, covered);
        covered += b.instanceCount;
    }
    EXPECT_EQ(covered, 300u);
    int green = 0;
    for (const InstanceData& d : list.instances) green += d.color == glm::vec4(0, 1, 0, 1);
    EXPECT_EQ(green, 43);
}

TEST_F(RenderSystemTest, CullingLeavesOutWhatTheCameraCannotSee) {
    Camera* cam = MakeCamera();
    // Clears bit 5 alone, so the camera sees all layers but the one given to the fourth cube.
    cam->cullingMask = ~(1 << 5);
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, 0});
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, -20});  // behind the camera
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, 2000});  // beyond the far plane
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, 1})->gameObject()->SetLayer(5);
    MakeRenderer(PrimitiveType::Cube, nullptr, {1, 0, 0})->SetEnabled(false);
    MakeRenderer(PrimitiveType::Cube, nullptr, {2, 0, 0})->gameObject()->SetActive(false);
    // A mesh with the sky material is left out of the list although it stands in view. With the
    // other exclusions, only the first cube remains.
    MakeRenderer(PrimitiveType::Cube, Resources::LoadAsset<Material>("Materials/Sky"), {3, 0, 0});
    EXPECT_EQ(Build(*cam).instances.size(), 1u);
}

TEST_F(RenderSystemTest, TransparentThingsDrawAfterOpaqueOnesFarthestFirst) {
    Camera* cam = MakeCamera();
    Material glass;
    // Alpha below 1 puts the two glass cubes among the transparent things; the cube without a
    // material counts as opaque.
    glass.color = Color(1, 1, 1, 0.5f);
    MakeRenderer(PrimitiveType::Cube, &glass, {0, 0, 1});
    MakeRenderer(PrimitiveType::Cube, &glass, {0, 0, 8});
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, 4});
    auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sprite->transform()->SetPosition({0, 0, 3});
    DrawList list = Build(*cam);
    ASSERT_EQ(list.instances.size(), 4u);
    EXPECT_EQ(list.batches.front().blend, BlendMode::Opaque);
    std::vector<float> order;
    // Column 3 of the model matrix holds the position, so its z identifies the object.
    for (const InstanceData& d : list.instances) order.push_back(d.model[3].z);
    // The camera looks along +z from -10, so a larger z is farther away. The opaque cube at 4
    // comes first, then 8, 3 and 1, with the sprite sorted in between the glass cubes.
    EXPECT_EQ(order, (std::vector<float>{4, 8, 3, 1}));
    // The sprite at z = 3 is drawn before the nearest glass cube, so its double-sided batch may be
    // the second from last.
    EXPECT_TRUE(list.batches.back().doubleSided || list.batches[list.batches.size() - 2].doubleSided);
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndOverlaysFollowTheMainCamera) {
    Camera* main = MakeCamera("Main", 0);
    Camera* background = MakeCamera("Back", -1);
    // Only one camera may keep the tag here, or the choice of main camera would be ambiguous.
    background->gameObject()->SetTag("Untagged");
    background->rect = {0, 0, 0.5f, 1};
    Camera* top = MakeCamera("Top", 2);
    top->gameObject()->SetTag("Untagged");
    top->rect = {0, 0, 0.25f, 1};
    ASSERT_EQ(Camera::Main(), main);
    std::vector<int> painted;
    system->AddOverlay([&](UiPainter& p) {
        painted.push_back(1);
        // The positions do not matter, since the back-end only counts vertices.
        UiVertex v[3] = {};
        p.DrawTriangles(nullptr, v, 3);
        EXPECT_EQ(p.ScreenSize(), glm::vec2(540, 960));
    });
    auto second = system->AddOverlay([&](UiPainter&) { painted.push_back(2); });
    system->AddOverlay([&](UiPainter&) { painted.push_back(3); });
    eng.RunFrame(1.f / 60);
    // Depths -1, 0 and 2 give widths 540 × 0.5 = 270, then 540, then 540 × 0.25 = 135. The UI
    // falls between the last two: it is painted right after the main camera, and a camera of
    // greater depth draws over it.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"begin", "view:270", "view:540", "ui", "endui", "view:135", "end"}));
    EXPECT_EQ(painted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(backend->uiVertices, 3u);
    system->RemoveOverlay(second);
    painted.clear();
    eng.RunFrame(1.f / 60);
    // Removing the middle overlay leaves the others in the order in which they were added.
    EXPECT_EQ(painted, (std::vector<int>{1, 3}));
}

TEST_F(RenderSystemTest, OverlayMayRemoveItselfWhilePainting) {
    std::vector<int> painted;
    // Captured by reference, because the handle is known only once AddOverlay has returned. It is
    // assigned before the first frame paints.
    RenderSystem::OverlayHandle self = 0;
    self = system->AddOverlay([&](UiPainter&) {
        painted.push_back(1);
        system->RemoveOverlay(self);
    });
    system->AddOverlay([&](UiPainter&) { painted.push_back(2); });
    eng.RunFrames(2, 1.f / 60);  // no camera at all: the overlays still paint
    // The first frame paints both, so a removal during painting must not skip the next overlay.
    // The second frame paints the remaining one.
    EXPECT_EQ(painted, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(system->OverlayCount(), 1u);
}

TEST_F(RenderSystemTest, ShadowCastersAreOpaqueMeshesNearTheView) {
    MakeCamera();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 20, 0});
    sun->AddComponent<Light>();
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, 0});
    MakeRenderer(PrimitiveType::Cube, nullptr, {1, 0, 0})->castShadows = false;
    MakeRenderer(PrimitiveType::Cube, nullptr, {0, 0, 500});  // far outside the shadowed region
    GameObject::Create("S")->AddComponent<SpriteRenderer>();
    eng.RunFrame(1.f / 60);
    // Call 0 is "begin". Of the four renderers only the cube at the origin counts: one has casting
    // turned off, one is too far away, and the sprite is no opaque mesh.
    EXPECT_EQ(backend->calls.at(1), "shadow:1");
    sun->GetComponent<Light>()->shadows = LightShadows::None;
    backend->calls.clear();
    eng.RunFrame(1.f / 60);
    // Without a light that casts shadows the pass is dropped altogether, not run with an empty
    // list, so the view follows "begin" directly.
    EXPECT_EQ(backend->calls.at(1), "view:540");
}

TEST_F(RenderSystemTest, ParticlesOfAlphaSystemsDrawFarthestFirst) {
    Camera* cam = MakeCamera();
    GameObject* go = GameObject::Create("Smoke");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->shapeRadius = 3;
    ps->shape = ParticleShape::Sphere;
    ps->Emit(50);
    DrawList list = Build(*cam);
    ASSERT_EQ(list.particles.size(), 50u);
    ASSERT_EQ(list.particleBatches.size(), 1u);
    // Alpha blending depends on order, so nearer particles must come later. The camera looks
    // straight along +z, which makes z a valid measure of distance; equal values are allowed.
    for (size_t i = 1; i < list.particles.size(); ++i) EXPECT_GE(list.particles[i - 1].position.z, list.particles[i].position.z);
}

TEST(NullRenderBackendTest, ConversionsWorkAndNothingIsDrawn) {
    // Declared before the render system and so destroyed after it, which is why the system is
    // removed from the engine at the end.
    Engine eng{SceneFiles()};
    RegisterRenderComponents();
    RenderSystem null(std::make_unique<NullRenderBackend>(1080, 1920));
    eng.AddSystem(&null);
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition({0, 0, -10});
    Camera* cam = go->AddComponent<Camera>();
    bool painted = false;
    null.AddOverlay([&](UiPainter&) { painted = true; });
    std::string path = (std::filesystem::temp_directory_path() / "blastback_headless.png").string();
    std::filesystem::remove(path);
    // Has to exist before the frame runs in order to catch the message about the skipped capture.
    ScopedMemoryLog log;
    ScreenCapture::CaptureScreenshot(path);
    eng.RunFrame(1.f / 60);
    // The frame runs as a drawn one would; the back-end takes the overlay's painting and shows nothing.
    EXPECT_TRUE(painted);
    // The origin lies on the camera's axis: half of 1080 × 1920 gives the centre, and z is the 10
    // units of distance from the camera.
    EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), glm::vec3(540, 960, 10));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log->Contains("Screen capture " + path + " skipped: nothing is rendered in this run"));
    // The request is dropped when it is skipped, so it cannot carry over into a later frame.
    EXPECT_FALSE(ScreenCapture::HasPending());
    eng.RemoveSystem(&null);
}

using RenderSettingsTest = EngineTest;

TEST_F(RenderSettingsTest, SceneSettingsSetSkyFogAndAmbient) {
    SceneManager::LoadScene("Settings");
    eng.RunFrame(1.f / 60);
    ASSERT_TRUE(eng.LoadErrors().empty());
    EXPECT_EQ(RenderSettings::Current().skybox, Resources::LoadAsset<Material>("Materials/Sky"));
    EXPECT_TRUE(RenderSettings::Current().fog);
    // The hexadecimal parts are 51, 102 and 153 of 255, that is 0.2, 0.4 and 0.6.
    EXPECT_EQ(RenderSettings::Current().fogColor, Color(0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f));
    EXPECT_EQ(RenderSettings::Current().fogMode, FogMode::Linear);
    EXPECT_EQ(RenderSettings::Current().fogStartDistance, 5.f);
    EXPECT_EQ(RenderSettings::Current().fogEndDistance, 50.f);
    EXPECT_EQ(RenderSettings::Current().ambientLight, Color(0.5f, 0.5f, 0.5f));
}

TEST_F(RenderSettingsTest, BadSectionFailsTheLoadAndChangesNothing) {
    // One scene has an unknown setting name, the other a known setting with an unknown value. Each
    // message must give the file and the path of the faulty entry.
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {
        {"BadSettings", "Scenes/BadSettings.json: /settings/render/fogDistance: unknown render setting \"fogDistance\""},
        {"BadFogMode", "Scenes/BadFogMode.json: /settings/render/fogMode: unknown value \"Thick\""},
    };
    for (const Case& c : cases) {
        // A marker value: if the loader applied settings before checking the whole section, this
        // colour or the fog flag could change.
        RenderSettings::Current().fogColor = Color(0.1f, 0.2f, 0.3f);
        SceneManager::LoadScene(c.scene);
        eng.RunFrame(1.f / 60);
        ASSERT_FALSE(eng.LoadErrors().empty());
        // Errors of an earlier case may still be in the list, so the newest one is examined.
        EXPECT_NE(eng.LoadErrors().back().find(c.message), std::string::npos) << eng.LoadErrors().back();
        EXPECT_FALSE(RenderSettings::Current().fog);
        EXPECT_EQ(RenderSettings::Current().fogColor, Color(0.1f, 0.2f, 0.3f));
        // The scene's objects must not appear either; a bad settings section rejects the whole
        // load.
        EXPECT_EQ(GameObject::Find("Kept out"), nullptr);
    }
}

}  // namespace
