#pragma once
// The level being played, as the combat code sees it: what combat reports (a win, a loss, a rocket,
// a shot worth slow motion) and the coin balance it shows. The level play manager implements it,
// so combat calls it without including the level code and the dependency runs one way.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

#include <cstdint>

class LevelPlayBase : public engine::Component {
public:
    // Raised for every rocket that leaves the launcher; one list for the whole type.
    static engine::Notification<>& PlayBazookaSound();

    virtual void SlowDownTime() = 0;
    virtual void PlayRocketAudio() = 0;
    virtual void Win() = 0;
    virtual void Lose() = 0;
    virtual int32_t CoinBalance() const = 0;
};
