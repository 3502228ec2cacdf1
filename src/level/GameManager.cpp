/*
 * Runs a level from setup to result: Start builds the stored level's course and reads the saved
 * coins, play adds to them, and Win or Lose shows a panel and settles the result. Level number and
 * coins persist through PlayerPrefs; coins collected in play stay in memory until Win or
 * MultiplyCoins writes them. NextLevel and Replay restore time before they load the game scene.
 */
#include "level/GameManager.h"

#include "combat/destruction/DestructionItemController.h"
#include "combat/shooter/BulletTimeEffect.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/track/DistanceManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/di/Inject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "level/coins/CoinController.h"

#include <algorithm>

void GameManager::Start() {
    flyingCoins.reserve(RESERVED_FLYING_COINS);
    engine::di::Inject(this);
    LoadLevel();
    coinCount = engine::PlayerPrefs::GetInt(COIN_KEY, 0);
    ShowNumber(CoinText, coinCount);
    // Called after LoadLevel, when the course, if it could be loaded, is already in the scene.
    if (engine::IsAlive(distanceManager)) distanceManager->UpdateFinishLineDistance();
}

void GameManager::ShowNumber(engine::Text* label, int32_t value) {
    if (engine::IsAlive(label)) label->SetText(std::to_string(value));
}

// Brings the saved number into 1 to MAX_LEVEL and writes a corrected value back, so later reads
// find it in range. A stored 0 becomes 1, anything above the limit becomes MAX_LEVEL, and a
// missing number reads as 1.
int32_t GameManager::StoredLevel() {
    int32_t stored = engine::PlayerPrefs::GetInt(LEVEL_KEY, 1);
    int32_t n = std::clamp(stored, 1, MAX_LEVEL);
    if (n != stored) {
        engine::Log::Warning("GameManager: the stored level " + std::to_string(stored) + " is not one of 1 to " +
                             std::to_string(MAX_LEVEL) + "; it is reset to " + std::to_string(n));
        engine::PlayerPrefs::SetInt(LEVEL_KEY, n);
        engine::PlayerPrefs::Save();
    }
    return n;
}

// The rigid bodies of a level template, with those of the debris each of its props breaks into.
size_t GameManager::LevelBodies(const engine::GameObject* levelTemplate) {
    size_t bodies = levelTemplate->GetComponentsInChildren<engine::Rigidbody>(true).size();
    // A template with 10 bodies and two props that each break into 6 counts 10 + 6 + 6 = 22. Props
    // sharing one debris object count it once each.
    for (DestructionItemController* prop : levelTemplate->GetComponentsInChildren<DestructionItemController>(true))
        if (engine::IsAlive(prop->DestructedMesh))
            bodies += prop->DestructedMesh->GetComponentsInChildren<engine::Rigidbody>(true).size();
    return bodies;
}

void GameManager::LoadLevel() {
    int32_t n = StoredLevel();
    ShowNumber(currentLevelText, n);
    // The last level has no successor, so both labels then show MAX_LEVEL.
    ShowNumber(nextLevelText, n == MAX_LEVEL ? MAX_LEVEL : n + 1);
    std::string path = "Levels/" + std::to_string(n);
    // Emptied first, so that text in it means the latest load failed.
    loadError.clear();
    try {
        engine::GameObject* levelTemplate = engine::Resources::LoadOrThrow(path);
        // Counted on the template before anything is instantiated, so a level over the limit adds
        // nothing to the scene. Exactly MAX_LEVEL_BODIES is still accepted.
        size_t bodies = LevelBodies(levelTemplate);
        if (bodies > MAX_LEVEL_BODIES)
            throw engine::DataError(path + ".json", "", std::to_string(bodies) + " rigid bodies, more than the " +
                                                            std::to_string(MAX_LEVEL_BODIES) + " a level may hold");
        engine::Transform* parent = engine::IsAlive(LevelContainer) ? LevelContainer->transform() : nullptr;
        engine::GameObject* level = engine::Instantiate(levelTemplate, parent);
        // The template's own local placement under the container.
        level->transform()->SetLocalPosition(levelTemplate->transform()->LocalPosition());
        level->transform()->SetLocalRotation(levelTemplate->transform()->LocalRotation());
        level->transform()->SetLocalScale(levelTemplate->transform()->LocalScale());
    } catch (const engine::DataError& err) {
        // A stored number without its template: the scene stays up without a course, so the run
        // can report the error (the application ends on LoadError) instead of dying mid-load.
        loadError = "level " + std::to_string(n) + ": " + err.what();
        engine::Log::Error("GameManager: " + loadError);
    }
}

void GameManager::SlowDownTime() {
    if (engine::IsAlive(bulletTimeEffect)) bulletTimeEffect->SlowDown();
}

void GameManager::PlayRocketAudio() { PlayBazookaSound().Raise(); }

void GameManager::AddCoins(int32_t coins) {
    // Added in 64 bits, because the int32_t sum could overflow before the cap applies. With
    // MAX_COINS - 5 held and 20 added, the total stops at MAX_COINS while the level's own count
    // still grows by 20.
    coinCount = static_cast<int32_t>(std::min<int64_t>(int64_t{coinCount} + coins, MAX_COINS));
    levelCoinsCollected += coins;
    ShowNumber(CoinText, coinCount);
}

void GameManager::MultiplyCoins(int32_t m) {
    // Coins still flying stop where they are and pay nothing.
    engine::FindObjectsOfType(flyingCoins);
    for (CoinController* coin : flyingCoins) engine::Object::Destroy(coin);
    // The level's coins are already in coinCount through AddCoins, so the bonus comes on top: with
    // 100 held, 30 of them from this level, and m = 3, the bonus is 90 and the total 190.
    int64_t bonus = int64_t{m} * levelCoinsCollected;
    coinCount = static_cast<int32_t>(std::min<int64_t>(int64_t{coinCount} + bonus, MAX_COINS));
    // From here on the level's count is the bonus itself, 90 in that example, so another call
    // would multiply 90 and not 30.
    levelCoinsCollected = static_cast<int32_t>(std::clamp<int64_t>(bonus, 0, MAX_COINS));
    engine::PlayerPrefs::SetInt(COIN_KEY, coinCount);
    engine::PlayerPrefs::Save();
    ShowNumber(CoinText, coinCount);
}

void GameManager::Win() {
    if (engine::IsAlive(distanceManager)) distanceManager->FillFinishLine();
    // Saved before the player is killed and the panel shown, so the coins are stored whatever
    // follows.
    engine::PlayerPrefs::SetInt(COIN_KEY, coinCount);
    engine::PlayerPrefs::Save();
    if (ImpulseScript* impulse = engine::FindObjectOfType<ImpulseScript>()) impulse->KillPlayer();
    if (engine::IsAlive(WinPanel)) WinPanel->SetActive(true);
    // A loss that ContinueLevel has not withdrawn is not turned into a win.
    if (result == Result::None) result = Result::Won;
}

void GameManager::Lose() {
    // A mend: once won, the limp body may still meet a bullet or an obstacle; showing the loss
    // panel over the win panel would take a finished level from the player, so the level stays won.
    if (result == Result::Won) return;
    if (engine::IsAlive(LosePanel)) LosePanel->SetActive(true);
    result = Result::Lost;
}

// Reopens a lost level so that a later Win can count; a win is left alone. The loss panel is not
// hidden here.
void GameManager::ContinueLevel() {
    if (result == Result::Lost) result = Result::None;
}

void GameManager::RestoreTime() {
    engine::Time::SetTimeScale(1.f);
    engine::Time::SetFixedDeltaTime(NOMINAL_FIXED_STEP);
}

void GameManager::NextLevel() {
    int32_t n = StoredLevel();
    // At MAX_LEVEL the minimum keeps the number where it is, so the last level is played again.
    engine::PlayerPrefs::SetInt(LEVEL_KEY, std::min(n + 1, MAX_LEVEL));
    engine::PlayerPrefs::Save();
    // Comes after the save, so that a LoadLevel following the scene load reads the new number.
    Replay();
}

// Writes no coins itself, so those added since the last save are not stored by it.
void GameManager::Replay() {
    RestoreTime();
    engine::SceneManager::LoadSceneAsync(GAME_SCENE_INDEX);
}
