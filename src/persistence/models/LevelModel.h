#pragma once
// Base of an experience-and-rank model: experience fills up to a rank-dependent maximum, then the
// rank goes up. Stored as "currentUserLevel" (integer) and "userExp" (float).
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "persistence/models/LevelProgressData.h"

#include <cstdint>

namespace engine {
class ComponentRegistry;
}

namespace Framework {
void RegisterPersistenceComponents(engine::ComponentRegistry& registry);
}

namespace Framework::Models {

class LevelModel : public engine::Component {
public:
    // For derived models to raise when set up; the base never raises it.
    engine::Notification<> OnInitEnd;
    engine::Notification<> OnExpGrow;
    engine::Notification<> OnExpFall;
    engine::Notification<> OnLevelUp;

    float exp = 0.0f;
    float maxExp = 0.0f;

    virtual void Dispose() {}
    // Rank + 1, the new maximum, then OnLevelUp.
    virtual void LevelUp();
    // Experience needed at the current rank.
    virtual int GetMaxExpValue() = 0;

    void Load();
    void Save();
    // exp / maxExp.
    float getLevelProgressRatio() const;
    // Adds while below the maximum, then ranks up (or fills up at the highest rank) and saves.
    void AddExp(int64_t _exp);
    // Takes away (exp may go below 0); at or below 0 it only resets to 0. Saves nothing.
    void DecExp(int64_t _exp);
    LevelProgressData GetProgressData() const;

    float Exp() const { return exp; }
    void SetExp(float value) { exp = value; }
    float MaxExp() const { return maxExp; }
    void SetMaxExp(float value) { maxExp = value; }
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value) { currentLevel = value; }
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { maxLevel = value; }

protected:
    // Registers the scene settings.
    friend void Framework::RegisterPersistenceComponents(engine::ComponentRegistry& registry);
    int currentLevel = 0;
    int maxLevel = 20;
};

}  // namespace Framework::Models
