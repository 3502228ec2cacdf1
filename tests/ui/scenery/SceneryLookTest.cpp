// The game's scenery data: the bonus blocks' digits and the scenery styles.
#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/LevelCoinsView.h"
#include "ui/anim/TextCounterAnim.h"
#include "ui/styles/VisualStyleChanger.h"
#include "ui/styles/VisualStyleSkyNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace Framework::UI;

namespace {

class SceneryLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllComponents();
        eng.SetAssetDir(BLASTBACK_ASSET_DIR);
    }
    Engine eng{SceneFiles()};
};

void CollectRenderers(Transform* t, std::vector<MeshRenderer*>& out) {
    if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) out.push_back(r);
    for (int i = 0; i < t->ChildCount(); ++i) CollectRenderers(t->GetChild(i), out);
}

// The game camera looks along +z at the column from in front and a little to one side: a face
// turned sideways is seen edge-on, where digits are squeezed into slivers. Every digit stroke
// lies on the front face, within its outline.
TEST_F(SceneryLookTest, EveryBonusBlockDigitLiesOnTheFaceTowardTheCamera) {
    for (int n : {2, 3, 4, 5}) {
        const std::string path = "Prefabs/Level/BonusBlockX" + std::to_string(n);
        SCOPED_TRACE(path);
        GameObject* block = Instantiate(Resources::LoadOrThrow(path));
        std::vector<MeshRenderer*> renderers;
        CollectRenderers(block->transform(), renderers);
        MeshRenderer* cube = nullptr;
        for (MeshRenderer* r : renderers)
            if (r->gameObject()->GetComponent<Collider>()) cube = r;
        ASSERT_NE(cube, nullptr);
        const Bounds face = cube->GetBounds();
        int strokes = 0;
        for (MeshRenderer* r : renderers) {
            if (r == cube) continue;
            ++strokes;
            const Bounds b = r->GetBounds();
            SCOPED_TRACE(r->gameObject()->Name());
            EXPECT_LT(b.Max().z, face.Min().z + 0.01f);   // in front of the front face
            EXPECT_GT(b.Min().z, face.Min().z - 0.1f);    // and flat on it
            EXPECT_GT(b.Min().x, face.Min().x);
            EXPECT_LT(b.Max().x, face.Max().x);
            EXPECT_GT(b.Min().y, face.Min().y);
            EXPECT_LT(b.Max().y, face.Max().y);
        }
        EXPECT_GE(strokes, 4);  // a cross and at least two strokes of a digit
    }
}

// Every id the game scene's changer can draw has its sky, fog and water entry.
TEST_F(SceneryLookTest, EveryStyleTheChangerCanDrawHasSkyFogAndWater) {
    GameObject* styles = Instantiate(Resources::LoadOrThrow("Prefabs/Level/SceneryStyles"));
    auto* changer = styles->GetComponentInChildren<VisualStyleChanger>();
    auto* sky = styles->GetComponentInChildren<VisualStyleSkyNode>();
    ASSERT_NE(changer, nullptr);
    ASSERT_NE(sky, nullptr);
    EXPECT_NE(changer->visualStyleSystem, nullptr);
    EXPECT_GE(changer->minStyle, 0);
    EXPECT_LT(changer->minStyle, changer->maxStyle);
    const size_t drawn = static_cast<size_t>(changer->maxStyle);
    EXPECT_GE(sky->skyboxes.size(), drawn);
    EXPECT_GE(sky->fogColors.size(), drawn);
    EXPECT_GE(sky->waterColors.size(), drawn);
    EXPECT_NE(sky->waterMaterial, nullptr);
    for (size_t i = 0; i < drawn && i < sky->skyboxes.size(); ++i) EXPECT_NE(sky->skyboxes[i], nullptr) << i;
}

// The win screen's second stage: the panel's coin view writes the level's coins into the label
// while the stage is still hidden, so the counter on the label, starting when the stage shows,
// counts up to them one a frame, its sign kept.
TEST_F(SceneryLookTest, TheWinScreensCoinsCountUpToTheLevelsCoinsWhenTheSecondStageShows) {
    GameObject* managerObject = GameObject::Create("GameManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->levelCoinsCollected = 4;
    GameObject* panel = GameObject::Create("WinPanel");
    GameObject* stage = GameObject::Create("WinState");
    stage->transform()->SetParent(panel->transform());
    stage->SetActive(false);
    GameObject* coins = GameObject::Create("LevelCoins");
    coins->transform()->SetParent(stage->transform());
    auto* label = coins->AddComponent<Text>();
    label->SetText("+0");
    coins->AddComponent<Framework::UI::TextCounterAnim>();
    auto* view = panel->AddComponent<LevelCoinsView>();
    view->label = label;
    view->gameManager = manager;
    eng.RunFrames(3);  // the first stage
    EXPECT_EQ(label->GetText(), "+4");
    stage->SetActive(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        eng.RunFrame(1.f / 60);
        shown.push_back(label->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"+1", "+2", "+3", "+4", "+4", "+4"}));
}

}  // namespace
