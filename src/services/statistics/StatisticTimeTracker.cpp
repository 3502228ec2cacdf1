/*
 * Sums frame time between a start and a stop, then turns the sum into a named range.
 */
#include "services/statistics/StatisticTimeTracker.h"

#include "engine/core/Time.h"

void StatisticTimeTracker::StartTrack() {
    isStarted = true;
    // A new start drops the earlier sum, while StopTrack leaves it readable.
    seconds = 0;
}

void StatisticTimeTracker::StopTrack() { isStarted = false; }

void StatisticTimeTracker::Update() {
    // Game time: slow motion counts slower than real time.
    if (isStarted) seconds += engine::Time::DeltaTime();
}

// Upper bounds are inclusive: 30 gives "10-30", 30.5 gives "30-60".
std::string StatisticTimeTracker::GetTimeCostumeString() const {
    if (!(seconds > 0)) return "";  // also NaN
    if (seconds <= 10) return "0-10";
    if (seconds <= 30) return "10-30";
    if (seconds <= 60) return "30-60";
    if (seconds <= 120) return "60-120";
    if (seconds <= 180) return "120-180";
    return "180+";
}
