/*
 * Binds the level components to the text names by which scene data sets their fields and calls
 * their methods, then passes the same registry on to the flow components. The strings are the
 * contract with that data, so renaming a C++ member is harmless while changing its string is not.
 */
#include "level/LevelRegistrations.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/LevelCoinsView.h"
#include "level/coins/CoinController.h"
#include "level/coins/CoinReward.h"
#include "level/flow/LevelFlowRegistrations.h"
#include "level/reward/PlayerRestPoint.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/track/DistanceManager.h"

void RegisterLevelComponents(engine::ComponentRegistry& r) {
    // bulletTimeEffect has no entry because it is injected. The "DistanceManager" key differs in
    // case from its member.
    r.Register<GameManager>("GameManager")
        .Field("LevelContainer", &GameManager::LevelContainer)
        .Field("DistanceManager", &GameManager::distanceManager)
        .Field("WinPanel", &GameManager::WinPanel)
        .Field("LosePanel", &GameManager::LosePanel)
        .Field("currentLevelText", &GameManager::currentLevelText)
        .Field("nextLevelText", &GameManager::nextLevelText)
        .Field("CoinText", &GameManager::CoinText)
        .Method("LoadLevel", &GameManager::LoadLevel)
        .Method("SlowDownTime", &GameManager::SlowDownTime)
        .Method("PlayRocketAudio", &GameManager::PlayRocketAudio)
        .Method("Win", &GameManager::Win)
        .Method("Lose", &GameManager::Lose)
        .Method("NextLevel", &GameManager::NextLevel)
        .Method("Replay", &GameManager::Replay)
        .Method("ContinueLevel", &GameManager::ContinueLevel);
    // The trailing numbers bound a field's value; restFrames starts at 1 where the others may be
    // 0.
    r.Register<PlayerRestPoint>("PlayerRestPoint")
        .Field("impulseScript", &PlayerRestPoint::impulseScript)
        .Field("restSpeed", &PlayerRestPoint::restSpeed, 0, 100)
        .Field("restFrames", &PlayerRestPoint::restFrames, 1, 10000)
        .Field("hazardClearance", &PlayerRestPoint::hazardClearance, 0, 100)
        .Field("dropHeight", &PlayerRestPoint::dropHeight, 0, 100)
        .Field("graceTime", &PlayerRestPoint::graceTime, 0, 3600)
        .Method("PutBack", &PlayerRestPoint::PutBack);
    // gameManager may stay unset: the view searches for one in Update.
    r.Register<LevelCoinsView>("LevelCoinsView")
        .Field("label", &LevelCoinsView::label)
        .Field("gameManager", &LevelCoinsView::gameManager);
    // No fields: the coin finds its target by tag and is launched by SpawnMovement.
    r.Register<CoinController>("CoinController");
    // coinsReward is also the number of objects GiveReward creates in one call, so its bound of
    // 1000 limits that burst.
    r.Register<CoinReward>("CoinReward")
        .Field("coinsReward", &CoinReward::coinsReward, 0, 1000)
        .Field("multiplier", &CoinReward::multiplier)
        .Field("multiplierValue", &CoinReward::multiplierValue, 0, 1000)
        .Field("CoinPrefab", &CoinReward::CoinPrefab)
        .Method("GiveReward", &CoinReward::GiveReward);
    Framework::RegisterLevelFlowComponents(r);
}
