#pragma once
// Measures the game time spent in a level and reports it as a coarse bucket.
#include "engine/core/Component.h"

#include <string>

class StatisticTimeTracker : public engine::Component {
public:
    float seconds = 0;
    bool isStarted = false;

    void StartTrack();
    void StopTrack();
    void Update() override;
    std::string GetTimeCostumeString() const;
};
