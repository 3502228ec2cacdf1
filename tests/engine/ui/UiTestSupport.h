#pragma once
// Shared set-up of the UI tests: an engine with a UI system fed by a scripted pointer list, and
// helpers that build canvases and elements in code.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ui_test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiComponents();
        savedScreen = {engine::Screen::Width(), engine::Screen::Height()};
        engine::Screen::SetSize(1080, 1920);
        engine::SceneManager::CreateScene("Test");
        eng.AddSystem(&ui);
        ui.SetPointerSource([this] { return std::exchange(next, {}); });
    }
    void TearDown() override { engine::Screen::SetSize(savedScreen.x, savedScreen.y); }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    // A rectangle under `parent`, placed by its anchors, pivot, anchored position and size delta.
    engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = engine::EnsureRectTransform(go);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // A centred image of `size` at `position` from the parent's centre.
    engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        auto* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->gameObject()->AddComponent<engine::Image>();
    }

    // Runs one frame with these pointer states.
    void Frame(std::vector<engine::PointerInput> pointers = {}) {
        next = std::move(pointers);
        eng.RunFrame(1.f / 60);
    }
    static engine::PointerInput Mouse(glm::vec2 p, bool down = false, bool up = false) {
        return {engine::EventSystem::MOUSE_POINTER_ID, false, p, down, up, false};
    }
    static engine::PointerInput Finger(int id, glm::vec2 p, bool down = false, bool up = false) {
        return {id, true, p, down, up, false};
    }
    // Mouse press in one frame and release in the next, at the same point.
    void Click(glm::vec2 p) {
        Frame({Mouse(p, true)});
        Frame({Mouse(p, false, true)});
    }

    engine::Engine eng{engine::SceneFiles()};
    engine::UiSystem ui;
    std::vector<engine::PointerInput> next;
    glm::ivec2 savedScreen{540, 960};
};

}  // namespace ui_test
