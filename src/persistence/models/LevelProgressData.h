/*
 * Carries rank, experience and maximum as plain values that RecordJson can write and read.
 */
#pragma once
// Snapshot of an experience model.
#include "persistence/saveload/RecordFields.h"

namespace Framework::Models {

struct LevelProgressData {
    int CurrentLevel = 0;
    float Exp = 0.0f;
    float MaxExp = 0.0f;

    LevelProgressData() = default;
    LevelProgressData(float exp, float maxExp, int currentLevel) : CurrentLevel(currentLevel), Exp(exp), MaxExp(maxExp) {}

    // These texts are the member names in the JSON; after a rename, older texts leave that member
    // at its default.
    static void DeclareFields(Persistence::RecordFields<LevelProgressData>& fields) {
        fields.Field("CurrentLevel", &LevelProgressData::CurrentLevel)
            .Field("Exp", &LevelProgressData::Exp)
            .Field("MaxExp", &LevelProgressData::MaxExp);
    }
};

}  // namespace Framework::Models
