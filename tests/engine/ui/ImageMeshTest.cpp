/*
 * Builds the meshes of one UI image and measures their geometry, without comparing drawn pixels.
 * The fixture makes a 400 by 200 image on a canvas; a test sets its type, fill or sprite, calls
 * Build to refill the shared mesh, and compares area, bounds and centroid with values worked out
 * from the rectangle. Single vertices are read from that mesh after Build where corners matter.
 * The last test reads the built-in sprites' pixels instead.
 */
#include "UiTestSupport.h"

#include "engine/data/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSprites.h"

#include <cmath>

using namespace engine;
using ui_test::UiTest;

namespace {

// The bounds start inside out, so the first vertex replaces both; a mesh without vertices leaves
// them that way, with area and centroid at 0.
struct MeshStats {
    float area = 0;
    glm::vec2 min{1e9f}, max{-1e9f}, centroid{0.f};
};

// Treats the vertices as a plain triangle list, three in a row to each triangle. Overlapping
// triangles count twice, so an area that matches also rules out double cover.
MeshStats Measure(const UiMesh& mesh) {
    MeshStats s;
    glm::vec2 weighted(0.f);
    // Written as i + 2 < size because size - 2 would wrap around for an empty mesh.
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        glm::vec2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position, c = mesh.vertices[i + 2].position;
        // Half the cross product of two edges; the absolute value makes the winding order
        // irrelevant.
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        s.area += area;
        // Each triangle's centre counts by its area, so the way a shape is cut into triangles does
        // not move the centroid.
        weighted += (a + b + c) / 3.f * area;
        for (glm::vec2 p : {a, b, c}) {
            s.min = glm::min(s.min, p);
            s.max = glm::max(s.max, p);
        }
    }
    if (s.area > 0) s.centroid = weighted / s.area;
    return s;
}

class ImageMeshTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Centred on the origin, the rectangle runs from -200 to 200 in x and -100 to 100 in y;
        // the expected numbers below rest on this.
        image = MakeImage(MakeCanvas()->gameObject(), "Bar", {0, 0}, {400, 200});
        Frame();
    }
    // Tests call this repeatedly on the one mesh and expect exact areas, which holds only while
    // PopulateMesh replaces the old vertices instead of adding to them.
    MeshStats Build() {
        image->PopulateMesh(mesh, {});
        return Measure(mesh);
    }
    Texture* Sprite(const std::string& name) { return Resources::LoadAsset<Texture>("UI/" + name); }
    Image* image = nullptr;
    UiMesh mesh;
};

TEST_F(ImageMeshTest, LinearFillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec2 min, max;
    };
    // Origin 0 fills from the left or bottom, origin 1 from the right or top. Vertical from 0 with
    // 0.3 ends at -100 + 0.3 * 200 = -40; horizontal from 1 with 0.25 starts at 200 - 0.25 * 400 =
    // 100.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {-200, -100}, {0, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {100, -100}, {200, 100}},
        {FillMethod::Vertical, 0, 0.3f, {-200, -100}, {200, -40}},
        {FillMethod::Vertical, 1, 0.5f, {-200, 0}, {200, 100}},
        {FillMethod::Horizontal, 0, 1.f, {-200, -100}, {200, 100}},
    };
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        MeshStats s = Build();
        EXPECT_NEAR(s.area, 400 * 200 * c.amount, 0.5f);
        EXPECT_NEAR(s.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(s.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(s.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(s.max.y, c.max.y, 1e-3f);
    }
    image->SetFillAmount(0);
    EXPECT_TRUE(mesh.vertices.empty() || Build().area == 0.f);
    EXPECT_EQ(Build().area, 0.f);
}

// The origins 0 to 3 are the middles of the bottom, right, top and left edges. A clockwise quarter
// from the bottom covers the lower left, hence {-1, -1}; three quarters leave out the lower right,
// so the centroid leans to the upper left.
TEST_F(ImageMeshTest, RadialFillSweepsFromItsOriginInItsDirection) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 centroidSign;  // which quadrant the filled part leans to
    };
    // Eighths land on corners, so the swept share of the area equals the fill amount there.
    const Case cases[] = {
        {0, true, 0.25f, {-1, -1}}, {0, false, 0.25f, {1, -1}}, {2, true, 0.25f, {1, 1}},
        {1, true, 0.5f, {0, -1}},   {3, true, 0.125f, {-1, 1}}, {0, true, 1.f, {0, 0}},
        {0, true, 0.75f, {-1, 1}},
    };
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    for (const Case& c : cases) {
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        MeshStats s = Build();
        std::string what = "origin " + std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        // An eighth from the left edge is the triangle between centre, edge middle and corner: 200
        // * 100 / 2 = 10000, which is 80000 * 0.125.
        EXPECT_NEAR(s.area, 400 * 200 * c.amount, 1.f) << what;
        for (int axis = 0; axis < 2; ++axis) {
            // Sign 0 means the shape is balanced on this axis. Otherwise the product with the sign
            // is positive only when the centroid lies on the expected side.
            if (c.centroidSign[axis] == 0)
                EXPECT_NEAR(s.centroid[axis], 0.f, 1.f) << what;
            else
                EXPECT_GT(s.centroid[axis] * c.centroidSign[axis], 1.f) << what;
        }
    }
}

TEST_F(ImageMeshTest, SlicedPanelsKeepTheirCornersAndShrinkThemWhenSmall) {
    image->SetSprite(Sprite("RoundedPanel"));
    ASSERT_NE(image->Sprite(), nullptr);
    float border = UiSprites::BorderOf(image->Sprite()).x;
    ASSERT_GT(border, 0.f);
    image->type = ImageType::Sliced;
    MeshStats s = Build();
    // A grid of 3 by 3 quads, each of two triangles with 6 vertices. The first quad is the
    // lower-left corner, and its vertex 2 is the corner opposite the rectangle's own.
    ASSERT_EQ(mesh.vertices.size(), 9u * 6u);
    EXPECT_NEAR(s.area, 400 * 200, 0.5f);
    // The lower-left corner quad is the border's size and shows the sprite's corner.
    glm::vec2 cornerMax = mesh.vertices[2].position, cornerUv = mesh.vertices[2].uv;
    EXPECT_NEAR(cornerMax.x, -200 + border, 1e-3f);
    EXPECT_NEAR(cornerMax.y, -100 + border, 1e-3f);
    EXPECT_NEAR(cornerUv.x, border / image->Sprite()->Width(), 1e-5f);
    // v runs down the texture, so the rectangle's bottom edge has v = 1 and the inner edge of the
    // corner lies one border less.
    EXPECT_NEAR(cornerUv.y, 1.f - border / image->Sprite()->Height(), 1e-5f);
    // On a rectangle narrower than two borders both corners shrink to half of it each.
    image->rectTransform()->SetSizeDelta({60, 60});
    Build();
    // The rectangle now runs from -30 to 30; a corner limited to half the width ends at -30 + 30 =
    // 0.
    EXPECT_NEAR(mesh.vertices[2].position.x, 0.f, 1e-3f);
}

TEST_F(ImageMeshTest, AFilledRoundedBarStaysSlicedWhileItFills) {
    image->SetSprite(Sprite("RoundedPanel"));
    image->type = ImageType::Filled;
    image->SetFillAmount(0.5f);
    MeshStats s = Build();
    // No fill method or origin is set, so this relies on the defaults filling from the left: half
    // of 400 ends at x = 0.
    EXPECT_NEAR(s.max.x, 0.f, 1e-3f);
    EXPECT_NEAR(s.area, 200 * 200, 0.5f);
    float border = UiSprites::BorderOf(image->Sprite()).x;
    // The corner keeps its full border width, so the fill cuts the sliced panel off and does not
    // squeeze it.
    EXPECT_NEAR(mesh.vertices[2].position.x, -200 + border, 1e-3f);
}

TEST_F(ImageMeshTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    image->SetSprite(Sprite("IconPlay"));
    image->preserveAspect = true;
    MeshStats s = Build();
    // The icon is square, so the height of 200 limits it: 200 by 200, centred, which leaves 100
    // free on either side.
    EXPECT_NEAR(s.min.x, -100, 1e-3f);
    EXPECT_NEAR(s.max.x, 100, 1e-3f);
    EXPECT_NEAR(s.min.y, -100, 1e-3f);
    EXPECT_NEAR(s.max.y, 100, 1e-3f);
}

TEST_F(ImageMeshTest, EverySpriteIsRegisteredAndHasAShape) {
    for (const std::string& name : UiSprites::Names()) {
        Texture* t = Sprite(name);
        ASSERT_NE(t, nullptr) << name;
        int opaque = 0, clear = 0, partial = 0;
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x) {
                float a = t->GetPixel(x, y).a;
                // Each comparison adds 0 or 1, and the three ranges don't overlap, so a pixel
                // falls into one of them.
                opaque += a > 0.99f;
                clear += a < 0.01f;
                partial += a >= 0.01f && a <= 0.99f;
            }
        int total = t->Width() * t->Height();
        EXPECT_GT(opaque, total / 20) << name;
        // Partly transparent pixels are what a smooth edge consists of; a shape cut out hard would
        // have none.
        EXPECT_GT(partial, 0) << name << " has hard edges";
        // Names that begin with "Icon" must also leave over a fifth of their pixels clear; panels
        // and other shapes may fill their whole texture.
        if (name.rfind("Icon", 0) == 0) {
            EXPECT_GT(clear, total / 5) << name;
        }
    }
}

}  // namespace
