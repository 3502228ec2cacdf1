#pragma once
// The player's vibration choice, read again before every tap so a change holds at once.
#include "engine/prefs/PlayerPrefs.h"

#include <string>

namespace VibrationSettings {

inline constexpr const char* VIBRO_KEY = "vibroEnableStatus";

inline bool IsEnabled() {
    static const std::string key = VIBRO_KEY;  // made once: a tap frame takes nothing from the heap
    return engine::PlayerPrefs::GetInt(key, 1) == 1;
}

}  // namespace VibrationSettings
