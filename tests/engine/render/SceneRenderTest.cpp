/*
 * Renders the RedCube scene offscreen, once with desktop GL and once with GLES, and judges the
 * picture by the colours of a few pixels. SetUp leaves a first frame and the sky material in the
 * fixture. The tests read that stored frame, not the live scene, so a test that changes the scene
 * must render again before it looks. Points on the cube and the ground are turned into pixels
 * through the main camera.
 */
#include "RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"

#include <filesystem>

using namespace engine;
using namespace render_test;

namespace {

// The fixture scene through each GL flavour: desktop GL 3.3 core and GLES 3.0 shaders.
class FixtureSceneTest : public EngineTest, public ::testing::WithParamInterface<GlApi> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        renderer = OffscreenRenderer::Create(WIDTH, HEIGHT, error, GetParam());
        ASSERT_TRUE(renderer) << error;
        SceneManager::LoadScene("RedCube");
        frame = Frame();
        ASSERT_FALSE(frame.Empty());
        sky = Resources::LoadAsset<Material>("Materials/Sky");
        ASSERT_NE(sky, nullptr);
    }
    // Picture pixel showing a world point.
    Color PixelOf(const glm::vec3& world) const {
        glm::vec3 s = Camera::Main()->WorldToScreenPoint(world);
        // Screen y counts up from the bottom and picture rows count down from the top, so screen y
        // 0 is row HEIGHT - 1. The point must lie in view, as nothing here clamps it.
        return frame.At(static_cast<int>(s.x), HEIGHT - 1 - static_cast<int>(s.y));
    }
    void TearDown() override {
        renderer.reset();
        EngineTest::TearDown();
    }
    PixelBuffer Frame() { return renderer->RenderFrame(eng); }
    std::unique_ptr<OffscreenRenderer> renderer;
    PixelBuffer frame;
    Material* sky = nullptr;
};

TEST_P(FixtureSceneTest, SkyColoursAtTopAndBottomAndRedCube) {
    // One name for each API, so the second run does not overwrite the first one's picture.
    std::string name = GetParam() == GlApi::GlesOnly ? "blastback_red_cube_gles.png" : "blastback_red_cube.png";
    std::string out = (std::filesystem::temp_directory_path() / name).string();
    ScreenCapture::WritePng(out, frame);

    Color top = frame.At(WIDTH / 2, 0), bottom = frame.At(WIDTH / 2, HEIGHT - 1);
    EXPECT_LT(Distance(top, sky->topColor), 3.f / 255) << Describe(top);
    EXPECT_LT(Distance(bottom, sky->bottomColor), 3.f / 255) << Describe(bottom);
    Color cube = PixelOf({0, 0.5f, 0});
    EXPECT_GT(cube.r, 0.4f) << Describe(cube);
    EXPECT_LT(cube.g, 0.15f) << Describe(cube);
    EXPECT_LT(cube.b, 0.15f) << Describe(cube);
}

TEST_P(FixtureSceneTest, CubeCastsASoftShadowOnTheGround) {
    // Where the light through the cube's top centre meets the ground, and the same spot
    // mirrored to the lit side.
    glm::vec3 d = Light::Main()->Direction();
    // Scaling by 1 / -d.y makes the ray drop exactly one unit, from y 1 to y 0. With d = (0.6,
    // -0.8, 0) the factor is 1.25 and the ray lands at x 0.75. The light must point downwards.
    glm::vec3 shadowed = glm::vec3(0, 1, 0) + d * (1.f / -d.y);
    glm::vec3 lit{-shadowed.x, 0, shadowed.z};
    float dark = Luminance(PixelOf(shadowed)), bright = Luminance(PixelOf(lit));
    EXPECT_LT(dark, bright * 0.8f) << dark << " vs " << bright;
    EXPECT_GT(dark, 0.1f);  // ambient light still reaches it

    Light::Main()->shadows = LightShadows::None;
    frame = Frame();
    // With shadows off the spot must match the lit side, which shows that the shadow alone made it
    // dark.
    EXPECT_NEAR(Luminance(PixelOf(shadowed)), bright, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Apis, FixtureSceneTest, ::testing::Values(GlApi::DesktopOnly, GlApi::GlesOnly),
                         [](const auto& info) { return std::string(info.param == GlApi::GlesOnly ? "Gles" : "Desktop"); });

}  // namespace
