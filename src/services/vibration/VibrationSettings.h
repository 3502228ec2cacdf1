#pragma once
// The player's vibration choice, read again before every tap so a change holds at once.
#include "engine/prefs/PlayerPrefs.h"

namespace VibrationSettings {

inline constexpr const char* VIBRO_KEY = "vibroEnableStatus";

inline bool IsEnabled() { return engine::PlayerPrefs::GetInt(VIBRO_KEY, 1) == 1; }

}  // namespace VibrationSettings
