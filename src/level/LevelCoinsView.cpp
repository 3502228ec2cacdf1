#include "level/LevelCoinsView.h"

#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneObjects.h"

void LevelCoinsView::Update() {
    if (!engine::IsAlive(gameManager)) gameManager = level::FindObjectOfType<GameManager>();
    if (!gameManager || !engine::IsAlive(label)) return;
    // Text only when the number changes: a steady frame makes no string.
    if (gameManager->levelCoinsCollected == shown) return;
    shown = gameManager->levelCoinsCollected;
    label->SetText("+" + std::to_string(shown));
}
