#include "level/LevelCoinsView.h"

#include "engine/core/ObjectQueries.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"

void LevelCoinsView::Update() {
    if (!engine::IsAlive(gameManager)) gameManager = engine::FindObjectOfType<GameManager>();
    if (!gameManager || !engine::IsAlive(label)) return;
    // Text only when the number changes: a steady frame makes no string.
    if (gameManager->levelCoinsCollected == shown) return;
    shown = gameManager->levelCoinsCollected;
    std::string text = std::to_string(shown);
    text.insert(text.begin(), '+');  // not "+" + ...: GCC 12 at -O2 warns of an overlap there
    label->SetText(text);
}
