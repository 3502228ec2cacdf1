#pragma once
// Energy units (at most 10) that come back one per 60 s of wall-clock time, also while the game is
// closed. "energy" and "refullEnergyStart" (a DateMaster::NowSeconds() reading, 0 = no refill
// running) are written to the store at every change.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"

namespace Framework::Energy {

class EnergyModel : public engine::Component {
public:
    static constexpr int maxEnergy = 10;
    static constexpr int energyRefuelTime = 60;

    // Raised after a successful DecEnergy with the amount asked for.
    engine::Notification<int> OnEnergyDecrased;

    // Set-up when the component is injected: reads the stored state, computes nothing.
    void Construct();
    static void DeclareInjections(engine::di::Injections<EnergyModel>& in) { in.Method(&EnergyModel::Construct); }
    // Each physics step: full-time update, next-time update, refill.
    void FixedUpdate() override;

    // Adds |count| (no upper clamp); at 10 or more the refill ends.
    void AddEnergy(int count);
    // Takes |count| when at least count is there; below 10 the refill starts over from now.
    bool DecEnergy(int count);
    void UpdateTimeToFullRechange();
    void UpdateTimeToNextRechange();
    // Grants the whole minutes elapsed since the refill start (from the 61st second on).
    void RefullEnergyUpdate();
    void OnNotEnoughEnergy() {}

    int RefullEnergyStartTimeInSec() const { return refullEnergyStart; }
    void SetRefullEnergyStartTimeInSec(int value);
    int Energy() const { return energy; }
    void SetEnergy(int value);
    int MaxEnergy() const { return maxEnergy; }
    int TimeToFullRechange() const { return timeToFullRechange; }
    void SetTimeToFullRechange(int value) { timeToFullRechange = value; }
    int TimeToNextRechange() const { return timeToNextRechange; }
    void SetTimeToNextRechange(int value) { timeToNextRechange = value; }

private:
    int refullEnergyStart = 0;
    int energy = 0;
    int timeToFullRechange = 0;
    int timeToNextRechange = 0;
    bool setUp = false;
};

}  // namespace Framework::Energy
