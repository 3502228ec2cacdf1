/*
 * Gives the render tests a fresh engine with an empty scene and, on top of that, an off-screen
 * renderer that returns frames as pixels. Derived fixtures call the base SetUp first and the base
 * TearDown last, so the engine is ready before anything is attached to it. The free functions
 * compare and print colours.
 */
#pragma once
// Shared set-up of the render tests: an engine on the render fixtures and, for pictures, a real
// off-screen GL renderer.
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace render_test {

inline constexpr int WIDTH = 270;
inline constexpr int HEIGHT = 480;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        // Render settings are global and outlive a test's engine, so they are reset here and again
        // in TearDown.
        engine::RenderSettings::Reset();
        // The macro must be a string literal, as it is joined to the path at compile time.
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/render");
        engine::SceneManager::CreateScene("Test");
    }
    void TearDown() override { engine::RenderSettings::Reset(); }
    engine::Engine eng{engine::SceneFiles()};
};

// Renders with the GL back-end into a WIDTH × HEIGHT picture.
class PictureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        renderer = engine::OffscreenRenderer::Create(WIDTH, HEIGHT, error);
        // A fatal failure in SetUp keeps the test body from running, so tests can use the renderer
        // without checking it.
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        renderer.reset();
        EngineTest::TearDown();
    }
    engine::PixelBuffer Frame() { return renderer->RenderFrame(eng); }
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

inline float Distance(const engine::Color& a, const engine::Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline float Luminance(const engine::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

inline std::string Describe(const engine::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace render_test
