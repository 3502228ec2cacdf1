#pragma once
// Runs one level of play in the game scene: places level "Levels/<n>" into its container, keeps
// the coin balance, ends the level with the win or loss panel and moves on by reloading the scene.
#include "combat/LevelPlayBase.h"
#include "combat/shooter/BulletTimeEffect.h"
#include "engine/di/Injections.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class CoinController;
class DistanceManager;

class GameManager : public LevelPlayBase {
public:
    static constexpr int32_t MAX_LEVEL = 15;
    static constexpr int32_t MAX_COINS = 99999;
    // Rigid bodies a level template may hold, counting the debris its props break into (the largest
    // real level, 9, has 96). Far more, piled on one spot, take minutes and gigabytes
    // per frame: such a level is refused.
    static constexpr size_t MAX_LEVEL_BODIES = 300;
    static constexpr const char* LEVEL_KEY = "level";
    static constexpr const char* COIN_KEY = "coin";
    static constexpr float NOMINAL_FIXED_STEP = 0.02f;
    // Scene number of the game scene in the build list.
    static constexpr int GAME_SCENE_INDEX = 1;

    BulletTimeEffect* bulletTimeEffect = nullptr;  // injected
    engine::GameObject* LevelContainer = nullptr;
    DistanceManager* distanceManager = nullptr;
    engine::GameObject* WinPanel = nullptr;
    engine::GameObject* LosePanel = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* nextLevelText = nullptr;
    engine::Text* CoinText = nullptr;
    int32_t coinCount = 0;
    int32_t levelCoinsCollected = 0;

    static void DeclareInjections(engine::di::Injections<GameManager>& in) {
        in.Field(&GameManager::bulletTimeEffect);
    }

    void Start() override;

    // The stored level number; one outside 1 to MAX_LEVEL (a damaged or hand-edited store) is
    // stored again as the nearest level, with a warning, so the game can always start.
    static int32_t StoredLevel();
    // The rigid bodies of a level template, with those of the debris its props break into.
    static size_t LevelBodies(const engine::GameObject* levelTemplate);

    void LoadLevel();
    void SlowDownTime() override;
    void PlayRocketAudio() override;
    void AddCoins(int32_t coins);
    void MultiplyCoins(int32_t multiplier);
    void Win() override;
    void Lose() override;
    void NextLevel();
    void Replay();
    // A lost level goes on (its resume offer was taken): the level's result is open again.
    void ContinueLevel();

    int32_t CoinBalance() const override { return coinCount; }

    // How the level ended, for summaries and tests; the first panel shown decides it.
    enum class Result { None, Won, Lost };
    Result LevelResult() const { return result; }
    // The level template that failed to load (empty when it loaded).
    const std::string& LoadError() const { return loadError; }

private:
    void ShowNumber(engine::Text* label, int32_t value);
    void RestoreTime();

    Result result = Result::None;
    std::string loadError;
    // Kept with room from the start: the coins still flying when the level is won are found
    // without the heap.
    std::vector<CoinController*> flyingCoins;
    static constexpr size_t RESERVED_FLYING_COINS = 64;
};
