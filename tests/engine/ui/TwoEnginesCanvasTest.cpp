// Canvases belong to the engine they were made in: a second engine alive at the same time
// neither sees nor draws the first one's.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

TEST(TwoEnginesCanvasTest, EachEngineListsOnlyItsOwnCanvases) {
    RegisterUiComponents();
    auto first = std::make_unique<Engine>();
    Canvas* a = GameObject::Create("A")->AddComponent<Canvas>();
    {
        Engine second;
        EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());
        Canvas* b = GameObject::Create("B")->AddComponent<Canvas>();
        EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(second), std::vector<Canvas*>{b});
        EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(*first), std::vector<Canvas*>{a});
    }
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), std::vector<Canvas*>{a});
}

}  // namespace
