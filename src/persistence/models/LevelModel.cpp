/*
 * Keeps experience and rank, saving both but working out the maximum anew from the rank.
 */
#include "persistence/models/LevelModel.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Framework::Models {

using engine::PlayerPrefs;

void LevelModel::Load() {
    exp = PlayerPrefs::GetFloat("userExp", 0.0f);
    currentLevel = PlayerPrefs::GetInt("currentUserLevel", 1);
    // Must come after currentLevel is read, because GetMaxExpValue depends on the rank.
    maxExp = static_cast<float>(GetMaxExpValue());
}

void LevelModel::Save() {
    PlayerPrefs::SetInt("currentUserLevel", currentLevel);
    PlayerPrefs::SetFloat("userExp", exp);
}

float LevelModel::getLevelProgressRatio() const { return exp / maxExp; }

void LevelModel::AddExp(int64_t _exp) {
    if (exp < maxExp) {
        exp += static_cast<float>(_exp);
        OnExpGrow.Raise();
    }
    // Tested after the addition, so the call that fills the bar also ranks up: at exp 90 of 100,
    // adding 20 gives 110 and LevelUp runs once.
    if (exp >= maxExp) {
        if (currentLevel == maxLevel) {
            exp = maxExp;
            OnExpGrow.Raise();
            return;
        }
        LevelUp();
    }
    Save();
}

void LevelModel::DecExp(int64_t _exp) {
    if (exp > 0) {
        exp -= static_cast<float>(_exp);
        OnExpFall.Raise();
    } else {
        exp = 0;
    }
}

LevelProgressData LevelModel::GetProgressData() const { return LevelProgressData(exp, maxExp, currentLevel); }

void LevelModel::LevelUp() {
    currentLevel += 1;
    maxExp = static_cast<float>(GetMaxExpValue());
    OnLevelUp.Raise();
}

}  // namespace Framework::Models
