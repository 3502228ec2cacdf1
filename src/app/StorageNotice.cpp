/*
 * Builds a small UI tree in code, so the notice needs no scene data: a canvas at the root, a
 * coloured band under it and a text inside the band. Nothing is kept to find it again, so each
 * call adds another notice.
 */
#include "app/StorageNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr float BAND_HEIGHT = 150.f;  // canvas units of the 1080 x 1920 reference
}

void ShowStorageNotice() {
    using namespace engine;
    GameObject* root = GameObject::Create("StorageNotice");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // above every game canvas
    // The children are parented below this root, so keeping the root across scene loads keeps the
    // whole notice.
    SceneManager::DontDestroyOnLoad(root);

    GameObject* band = GameObject::Create("Band");
    band->transform()->SetParent(root->transform(), false);
    RectTransform* bandRect = EnsureRectTransform(band);
    // Both anchors lie on the parent's top edge and span its width. With the pivot at the top as
    // well, the band hangs down from the edge.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->SetPivot({0.5f, 1});
    bandRect->SetAnchoredPosition({0, 0});
    // With stretched anchors the x value is a difference from the parent's width: 0 means exactly
    // as wide.
    bandRect->SetSizeDelta({0, BAND_HEIGHT});
    band->AddComponent<Image>()->SetColor(Color(0.55f, 0.05f, 0.05f, 0.9f));

    GameObject* label = GameObject::Create("Text");
    label->transform()->SetParent(band->transform(), false);
    RectTransform* textRect = EnsureRectTransform(label);
    textRect->SetAnchors({0, 0}, {1, 1});
    // Relative to the band: 40 narrower and 20 lower, so the text area is 130 units high.
    textRect->SetSizeDelta({-40, -20});
    Text* text = label->AddComponent<Text>();
    text->SetText("Progress is not saved in this run: no data folder can be written");
    text->fontSize = 36;
    text->alignment = TextAnchor::MiddleCenter;
    text->SetColor(Color::White());
}

}  // namespace app
