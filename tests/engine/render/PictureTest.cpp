/*
 * Draws small scenes with the GL back-end and compares single pixels with colours worked out by
 * hand. DrawingTest adds a main camera at z = -10 on a black background, and its helpers create
 * unlit materials and mesh objects. A test places things, calls Frame to get the picture, and then
 * reads it either through PixelOf, which projects a world point, or at fixed pixel positions
 * counted from the top left. Materials and textures are owned by the fixture, because renderers
 * hold plain pointers to them.
 */
#include "RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <filesystem>

using namespace engine;
using namespace render_test;

namespace {

const Color BACKGROUND{0, 0, 0, 1};

class DrawingTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = BACKGROUND;
    }
    // Unlit shading keeps lights out of the result, so a pixel can be compared with the material's
    // colour directly. The returned pointer stays valid when the vector grows, since only the
    // unique_ptr moves and not the material.
    Material* Unlit(const Color& color, Texture* texture = nullptr) {
        auto m = std::make_unique<Material>();
        m->shader = ShaderKind::Unlit;
        m->color = color;
        m->mainTexture = texture;
        materials.push_back(std::move(m));
        return materials.back().get();
    }
    MeshRenderer* Add(PrimitiveType mesh, Material* material, const glm::vec3& position, const glm::vec3& euler = {}) {
        auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        r->transform()->SetPosition(position);
        r->transform()->SetEulerAngles(euler);
        return r;
    }
    // Screen points count y from the bottom while picture rows count from the top, hence the flip:
    // y = 0 becomes row 479. The world point must project inside the picture.
    Color PixelOf(const PixelBuffer& frame, const glm::vec3& world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(s.x), HEIGHT - 1 - static_cast<int>(s.y));
    }
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Texture>> textures;
};

TEST_F(DrawingTest, XIsRightYIsUpAndOnlyBackFacesAreCulled) {
    Add(PrimitiveType::Cube, Unlit({1, 0, 0}), {2, 0, 0});
    Add(PrimitiveType::Cube, Unlit({0, 0, 1}), {0, 3, 0});
    Add(PrimitiveType::Quad, Unlit({1, 1, 0}), {-2, 0, 0});
    // Turned half round about y, the quad faces away from the camera, so its place must show the
    // background. The unturned yellow quad proves that the front side is drawn.
    Add(PrimitiveType::Quad, Unlit({0, 1, 0}), {0, -3, 0}, {0, 180, 0});  // shows its back
    PixelBuffer f = Frame();
    glm::vec3 right = camera->WorldToScreenPoint({2, 0, 0}), up = camera->WorldToScreenPoint({0, 3, 0});
    EXPECT_GT(right.x, WIDTH / 2);
    EXPECT_GT(up.y, HEIGHT / 2);
    EXPECT_LT(Distance(PixelOf(f, {2, 0, 0}), {1, 0, 0}), 0.01f) << Describe(PixelOf(f, {2, 0, 0}));
    EXPECT_LT(Distance(PixelOf(f, {0, 3, 0}), {0, 0, 1}), 0.01f);
    EXPECT_LT(Distance(PixelOf(f, {-2, 0, 0}), {1, 1, 0}), 0.01f);
    EXPECT_LT(Distance(PixelOf(f, {0, -3, 0}), BACKGROUND), 0.01f);
}

TEST_F(DrawingTest, ColourOverrideChangesOneOfTwoRenderersSharingAMaterial) {
    Material* white = Unlit({1, 1, 1});
    Add(PrimitiveType::Cube, white, {-1, 0, 0});
    // The override belongs to this renderer; the shared material must still be white at the end.
    Add(PrimitiveType::Cube, white, {1, 0, 0})->SetColorOverride({0, 1, 0});
    PixelBuffer f = Frame();
    EXPECT_LT(Distance(PixelOf(f, {-1, 0, 0}), {1, 1, 1}), 0.01f);
    EXPECT_LT(Distance(PixelOf(f, {1, 0, 0}), {0, 1, 0}), 0.01f);
    EXPECT_EQ(white->color, Color(1, 1, 1));
}

TEST_F(DrawingTest, TextureOffsetAndScaleMoveTheImage) {
    // The checker texture: top row red, green, blue, white; bottom row black, yellow, cyan, magenta.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                          0, 0, 0, 255, 255, 255, 0, 255, 0, 255, 255, 255, 255, 0, 255, 255};
    textures.push_back(Texture::FromPixels(4, 2, px));
    // Nearest filtering returns whole texels, so the expected colours are exact and not mixtures
    // of neighbours.
    textures.back()->filter = TextureFilter::Nearest;
    Material* m = Unlit({1, 1, 1}, textures.back().get());
    camera->orthographic = true;
    // The view is one world unit high and Aspect() units wide, which is the size the quad is
    // scaled to below. Picture and texture coordinates therefore run together from edge to edge.
    camera->orthographicSize = 0.5f;
    MeshRenderer* quad = Add(PrimitiveType::Quad, m, {0, 0, 0});
    quad->transform()->SetLocalScale({camera->Aspect(), 1, 1});  // fills the picture
    // Column 20 of 270 lies at u = 0.07, in the first texel column. An offset of 0.25 moves it on
    // by one of four columns, from red to green. An offset of 0.5 in v swaps the two rows, the top
    // one by wrapping round. With scale 0.5 and offset 0.5, u becomes 0.54, the third column: blue
    // above cyan.
    struct Case {
        glm::vec2 scale, offset;
        Color topLeft, bottomLeft;
    } cases[] = {
        {{1, 1}, {0, 0}, {1, 0, 0}, {0, 0, 0}},
        {{1, 1}, {0.25f, 0}, {0, 1, 0}, {1, 1, 0}},
        {{1, 1}, {0, 0.5f}, {0, 0, 0}, {1, 0, 0}},
        {{0.5f, 1}, {0.5f, 0}, {0, 0, 1}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        // The renderer's own instance, as flip-book animations change it.
        quad->GetMaterial()->SetTextureScale("_MainTex", c.scale);
        quad->GetMaterial()->SetTextureOffset("_MainTex", c.offset);
        PixelBuffer f = Frame();
        EXPECT_LT(Distance(f.At(20, 20), c.topLeft), 0.01f) << Describe(f.At(20, 20));
        EXPECT_LT(Distance(f.At(20, HEIGHT - 20), c.bottomLeft), 0.01f) << Describe(f.At(20, HEIGHT - 20));
    }
    EXPECT_EQ(m->offset, glm::vec2(0, 0));  // the shared material kept its own
}

TEST_F(DrawingTest, OrthographicSizeIsHalfThePictureHeight) {
    camera->orthographic = true;
    // Two world units fill 480 rows, so one unit takes 240, and the cube reaches 120 rows either
    // side of row 240. The samples lie five rows inside and outside those edges.
    camera->orthographicSize = 1;
    Add(PrimitiveType::Cube, Unlit({1, 1, 1}), {0, 0, 0});
    PixelBuffer f = Frame();
    // The unit cube covers rows 120..360 of 480.
    EXPECT_LT(Distance(f.At(WIDTH / 2, 125), {1, 1, 1}), 0.01f);
    EXPECT_LT(Distance(f.At(WIDTH / 2, 355), {1, 1, 1}), 0.01f);
    EXPECT_LT(Distance(f.At(WIDTH / 2, 115), BACKGROUND), 0.01f);
    EXPECT_LT(Distance(f.At(WIDTH / 2, 365), BACKGROUND), 0.01f);
}

TEST_F(DrawingTest, FogTakesFarThingsToTheFogColour) {
    // These settings are global to the process; the base fixture resets them before and after each
    // test.
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogMode = FogMode::Linear;
    RenderSettings::Current().fogStartDistance = 0;
    RenderSettings::Current().fogEndDistance = 10;
    // White and this fog colour differ only in green, so green alone tells how much fog a pixel
    // has.
    RenderSettings::Current().fogColor = {1, 0, 1};
    Material* white = Unlit({1, 1, 1});
    // About 2 units from the camera, linear fog from 0 to 10 covers roughly a fifth, leaving green
    // near 0.8. The cube is small and off to the left so that it does not hide the far one.
    Add(PrimitiveType::Cube, white, {-0.3f, 0, -8})->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    MeshRenderer* far = Add(PrimitiveType::Cube, white, {1, 0, 10});
    // The front face is at z = 8.5, 18.5 units from the camera and well past the fog's end, so the
    // fog colour replaces white completely.
    far->transform()->SetLocalScale({3, 3, 3});
    PixelBuffer f = Frame();
    Color nearPixel = PixelOf(f, {-0.3f, 0, -8}), farPixel = PixelOf(f, {1, 0, 10});
    EXPECT_LT(Distance(farPixel, {1, 0, 1}), 0.01f) << Describe(farPixel);
    EXPECT_GT(nearPixel.g, 0.7f) << Describe(nearPixel);
}

TEST_F(DrawingTest, ParticlesBlendAdditiveOrAlpha) {
    camera->backgroundColor = {0.2f, 0.2f, 0.2f};
    struct Case {
        ParticleBlend blending;
        Color color;
        bool brighter;
    } cases[] = {{ParticleBlend::Additive, {1, 1, 1, 0.5f}, true}, {ParticleBlend::Alpha, {0, 0, 0, 1}, false}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->blending = c.blending;
        ps->startColor = c.color;
        ps->startSpeed = 0;
        ps->startSize = 4;
        ps->rateOverTime = 0;
        ps->shapeRadius = 0.1f;
        ps->Emit(10);
        PixelBuffer f = Frame();
        Color centre = PixelOf(f, {0, 0, 0});
        // The particles do not reach the corner; it must keep the background colour in both modes.
        Color corner = f.At(2, 2);
        EXPECT_LT(Distance(corner, {0.2f, 0.2f, 0.2f}), 0.01f);
        if (c.brighter)
            EXPECT_GT(centre.r, 0.5f) << Describe(centre);
        else
            EXPECT_LT(centre.r, 0.1f) << Describe(centre);
        // Otherwise this effect would still be blended into the next case's picture.
        Object::Destroy(go);
    }
}

TEST_F(DrawingTest, SpritesShowTheirTextureAndFlip) {
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
    textures.push_back(Texture::FromPixels(2, 2, px));
    textures.back()->filter = TextureFilter::Nearest;
    // At one pixel per unit the sprite spans x from -1 to 1: the sample at -0.5 falls in the red
    // half, 0.5 in the blue half and 1.5 outside.
    textures.back()->pixelsPerUnit = 1;  // 2 × 2 world units
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = textures.back().get();
    PixelBuffer f = Frame();
    EXPECT_LT(Distance(PixelOf(f, {-0.5f, 0, 0}), {1, 0, 0}), 0.01f);
    EXPECT_LT(Distance(PixelOf(f, {0.5f, 0, 0}), {0, 0, 1}), 0.01f);
    EXPECT_LT(Distance(PixelOf(f, {1.5f, 0, 0}), BACKGROUND), 0.01f);
    sprite->flipX = true;
    // Half-transparent over black halves the colour, so the left side, now blue by the flip, reads
    // (0, 0, 0.5).
    sprite->color = {1, 1, 1, 0.5f};
    f = Frame();
    EXPECT_LT(Distance(PixelOf(f, {-0.5f, 0, 0}), {0, 0, 0.5f}), 0.01f) << Describe(PixelOf(f, {-0.5f, 0, 0}));
    // Flipping mirrors the image without giving the bounds a negative or different width.
    EXPECT_NEAR(sprite->GetBounds().Size().x, 2.f, 1e-5f);
}

TEST_F(DrawingTest, OverlaysPaintWhereTheirPixelsSay) {
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};  // one column: red on top of blue
    textures.push_back(Texture::FromPixels(1, 2, px));
    textures.back()->filter = TextureFilter::Nearest;
    const Texture* tex = textures.back().get();
    // The overlay stays registered after this call returns, so it captures the texture pointer by
    // value; the fixture keeps the texture alive.
    renderer->System().AddOverlay([tex](UiPainter& p) {
        // Builds a rectangle from two triangles, with a as its top left and b as its bottom right
        // corner in picture pixels. Texture coordinate (0, 0) sits at a, so the first pixel row,
        // red, comes out on top.
        auto quad = [&](glm::vec2 a, glm::vec2 b, const Texture* t, Color c) {
            UiVertex v[6] = {{a, {0, 0}, c}, {{b.x, a.y}, {1, 0}, c}, {b, {1, 1}, c},
                             {a, {0, 0}, c}, {b, {1, 1}, c},        {{a.x, b.y}, {0, 1}, c}};
            p.DrawTriangles(t, v, 6);
        };
        quad({10, 20}, {60, 50}, nullptr, {0, 1, 0, 1});
        quad({100, 100}, {200, 200}, tex, {1, 1, 1, 1});
        // White at alpha 0.5 over the black background must give mid grey, which proves that
        // overlays blend.
        quad({0, 300}, {WIDTH, 400}, nullptr, {1, 1, 1, 0.5f});
    });
    PixelBuffer f = Frame();
    EXPECT_LT(Distance(f.At(35, 35), {0, 1, 0}), 0.01f);
    EXPECT_LT(Distance(f.At(35, 55), BACKGROUND), 0.01f);
    EXPECT_LT(Distance(f.At(150, 120), {1, 0, 0}), 0.01f);
    EXPECT_LT(Distance(f.At(150, 180), {0, 0, 1}), 0.01f);
    EXPECT_LT(Distance(f.At(50, 350), {0.5f, 0.5f, 0.5f}), 0.01f);
}

TEST_F(DrawingTest, ScreenshotWritesTheFinishedFrame) {
    std::string path = (std::filesystem::temp_directory_path() / "blastback_capture_test.png").string();
    // A file left by an earlier run would satisfy the existence check below.
    std::filesystem::remove(path);
    Add(PrimitiveType::Sphere, Unlit({0, 1, 0}), {0, 0, 0});
    renderer->System().AddOverlay([](UiPainter& p) {
        UiVertex v[3] = {{{0, 0}, {0, 0}, {1, 0, 0, 1}}, {{40, 0}, {0, 0}, {1, 0, 0, 1}}, {{0, 40}, {0, 0}, {1, 0, 0, 1}}};
        p.DrawTriangles(nullptr, v, 3);
    });
    // The request comes before the frame it should capture; the file is looked for after that
    // frame.
    ScreenCapture::CaptureScreenshot(path);
    PixelBuffer f = Frame();
    ASSERT_TRUE(std::filesystem::exists(path));
    auto png = Texture::LoadFile(path, path);
    ASSERT_EQ(png->Width(), WIDTH);
    ASSERT_EQ(png->Height(), HEIGHT);
    // PNG is lossless, so the file must match the returned frame byte for byte, including row
    // order.
    EXPECT_EQ(png->Pixels(), f.rgba);
    EXPECT_LT(Distance(png->GetPixel(5, 5), {1, 0, 0}), 0.01f);  // the UI is in it
    EXPECT_LT(Distance(png->GetPixel(WIDTH / 2, HEIGHT / 2), {0, 1, 0}), 0.01f);
    EXPECT_EQ(png->GetPixel(WIDTH - 1, HEIGHT - 1).a, 1.f);
}

TEST_F(DrawingTest, EdgesAreSmoothedByMultisampling) {
    // A cast to a reference throws if the back-end is of another type, so the test cannot go on
    // with a wrong one.
    auto& backend = dynamic_cast<GlRenderBackend&>(renderer->System().Backend());
    ASSERT_GE(backend.Samples(), 4) << "llvmpipe offers 4 samples";
    // The 20 degree turn makes the edges cross pixels at a slant; edges lined up with the pixel
    // grid could leave no pixel partly covered.
    Add(PrimitiveType::Quad, Unlit({1, 1, 1}), {0, 0, 0}, {0, 0, 20})->transform()->SetLocalScale({4, 4, 1});
    PixelBuffer f = Frame();
    int partial = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            float v = f.At(x, y).r;
            // White on black makes the red value the covered share of the pixel. Values between
            // 0.1 and 0.9 occur only along smoothed edges, and the comparison adds 1 for each.
            partial += v > 0.1f && v < 0.9f;
        }
    EXPECT_GT(partial, 100);
}

TEST_F(DrawingTest, DrawCallsStayFewForManyEqualMeshes) {
    Material* white = Unlit({1, 1, 1});
    for (int i = 0; i < 200; ++i) Add(PrimitiveType::Cube, white, {float(i % 10) - 5, float(i / 10) * 0.5f - 5, 5});
    Frame();
    // All 200 must survive culling, or one draw call would prove less about batching.
    EXPECT_EQ(renderer->System().LastFrameStats().instances, 200);
    EXPECT_EQ(renderer->System().LastFrameStats().drawCalls, 1);
}

}  // namespace
