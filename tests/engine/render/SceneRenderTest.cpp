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

class FixtureSceneTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        SceneManager::LoadScene("RedCube");
        frame = Frame();
        ASSERT_FALSE(frame.Empty());
        sky = Resources::LoadAsset<Material>("Materials/Sky");
        ASSERT_NE(sky, nullptr);
    }
    // Picture pixel showing a world point.
    Color PixelOf(const glm::vec3& world) const {
        glm::vec3 s = Camera::Main()->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(s.x), HEIGHT - 1 - static_cast<int>(s.y));
    }
    PixelBuffer frame;
    Material* sky = nullptr;
};

TEST_F(FixtureSceneTest, SkyColoursAtTopAndBottomAndRedCube) {
    std::string out = (std::filesystem::temp_directory_path() / "blastback_red_cube.png").string();
    ScreenCapture::WritePng(out, frame);

    Color top = frame.At(WIDTH / 2, 0), bottom = frame.At(WIDTH / 2, HEIGHT - 1);
    EXPECT_LT(Distance(top, sky->topColor), 3.f / 255) << Describe(top);
    EXPECT_LT(Distance(bottom, sky->bottomColor), 3.f / 255) << Describe(bottom);
    Color cube = PixelOf({0, 0.5f, 0});
    EXPECT_GT(cube.r, 0.4f) << Describe(cube);
    EXPECT_LT(cube.g, 0.15f) << Describe(cube);
    EXPECT_LT(cube.b, 0.15f) << Describe(cube);
}

TEST_F(FixtureSceneTest, CubeCastsASoftShadowOnTheGround) {
    // Where the light through the cube's top centre meets the ground, and the same spot
    // mirrored to the lit side.
    glm::vec3 d = Light::Main()->Direction();
    glm::vec3 shadowed = glm::vec3(0, 1, 0) + d * (1.f / -d.y);
    glm::vec3 lit{-shadowed.x, 0, shadowed.z};
    float dark = Luminance(PixelOf(shadowed)), bright = Luminance(PixelOf(lit));
    EXPECT_LT(dark, bright * 0.8f) << dark << " vs " << bright;
    EXPECT_GT(dark, 0.1f);  // ambient light still reaches it
}

}  // namespace
