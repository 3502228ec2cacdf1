#include "persistence/energy/EnergyModel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/utility/DateMaster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Framework::Energy {

using engine::PlayerPrefs;
using Utility::DateMaster;

namespace {

// |count| without the overflow of abs(INT_MIN).
int64_t Magnitude(int count) { return std::llabs(static_cast<int64_t>(count)); }

int ToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void EnergyModel::Construct() {
    energy = PlayerPrefs::GetInt("energy", maxEnergy);
    refullEnergyStart = PlayerPrefs::GetInt("refullEnergyStart", 0);
    setUp = true;
}

void EnergyModel::FixedUpdate() {
    // Without the stored state the refill below would overwrite the stored energy with a full tank.
    if (!setUp) Construct();
    UpdateTimeToFullRechange();
    UpdateTimeToNextRechange();
    RefullEnergyUpdate();
}

void EnergyModel::SetRefullEnergyStartTimeInSec(int value) {
    refullEnergyStart = value;
    PlayerPrefs::SetInt("refullEnergyStart", value);
}

void EnergyModel::SetEnergy(int value) {
    energy = value;
    PlayerPrefs::SetInt("energy", value);
}

void EnergyModel::AddEnergy(int count) {
    SetEnergy(ToInt(energy + Magnitude(count)));
    if (energy >= maxEnergy) SetRefullEnergyStartTimeInSec(0);
    UpdateTimeToFullRechange();
}

bool EnergyModel::DecEnergy(int count) {
    if (energy < count) return false;
    SetEnergy(ToInt(energy - Magnitude(count)));
    if (energy <= maxEnergy - 1) SetRefullEnergyStartTimeInSec(DateMaster::NowSeconds());
    UpdateTimeToFullRechange();
    OnEnergyDecrased.Raise(count);
    return true;
}

void EnergyModel::UpdateTimeToFullRechange() {
    if (refullEnergyStart <= 0) return;
    timeToFullRechange = ToInt(int64_t(maxEnergy - energy) * energyRefuelTime + (int64_t(refullEnergyStart) - DateMaster::NowSeconds()));
}

void EnergyModel::UpdateTimeToNextRechange() {
    timeToNextRechange = ToInt(int64_t(refullEnergyStart) + energyRefuelTime - DateMaster::NowSeconds());
}

void EnergyModel::RefullEnergyUpdate() {
    if (energy > maxEnergy - 1) return;
    int64_t elapsed = int64_t(DateMaster::NowSeconds()) - refullEnergyStart;
    if (elapsed <= energyRefuelTime) return;
    int64_t units = std::min<int64_t>(maxEnergy - energy, elapsed / energyRefuelTime);
    SetRefullEnergyStartTimeInSec(ToInt(refullEnergyStart + units * energyRefuelTime));
    AddEnergy(ToInt(units));
}

}  // namespace Framework::Energy
