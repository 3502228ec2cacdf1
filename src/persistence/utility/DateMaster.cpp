/*
 * Measures game time from the local clock, keeps dates in PlayerPrefs as decimal serial numbers,
 * and formats spans. SaveDate and GetDate are inverses through DateTime's binary form, which
 * carries the kind along with the ticks. Both formatters share PartsOf.
 */
#include "persistence/utility/DateMaster.h"

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/utility/NumberText.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Framework::Utility {

namespace {

struct SpanParts {
    int64_t hours, minutes, seconds;
};

// Each part is cut by remainder and then made positive, so the sign is lost: minus 90 minutes
// gives 1 hour and 30 minutes. Whole days drop out, so 25 hours gives 1.
SpanParts PartsOf(TimeSpan span) {
    int64_t ticks = span.count();
    return {std::llabs(ticks / DateTime::TICKS_PER_HOUR % 24), std::llabs(ticks / DateTime::TICKS_PER_MINUTE % 60),
            std::llabs(ticks / DateTime::TICKS_PER_SECOND % 60)};
}

}  // namespace

int DateMaster::NowSeconds() {
    static const int64_t EPOCH = DateTime::FromCivil(2014, 1, 1).ticks;
    return static_cast<int>((DateTime::Now().ticks - EPOCH) / DateTime::TICKS_PER_SECOND);
}

void DateMaster::SaveDate(const DateTime& _date, const std::string& _saveKey) {
    engine::PlayerPrefs::SetString(_saveKey, NumberText::FromLong(_date.ToBinary()));
}

DateTime DateMaster::GetDate(const std::string& _saveKey) {
    // An absent key counts as saved just now, so an elapsed time measured from it starts near
    // zero.
    if (!engine::PlayerPrefs::HasKey(_saveKey)) return DateTime::Now();
    return DateTime::FromBinary(NumberText::ToLong(engine::PlayerPrefs::GetString(_saveKey)));
}

TimeSpan DateMaster::GetDifference(const DateTime& _oldDate) { return DateTime::Now() - _oldDate; }

std::string DateMaster::ToCustomString(TimeSpan _elapsedTime) {
    SpanParts p = PartsOf(_elapsedTime);
    return fmt::format("{:02}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
}

std::string DateMaster::GetFormatedTimeSpan(TimeSpan _elapsedTime) {
    SpanParts p = PartsOf(_elapsedTime);
    if (p.hours >= 1) return fmt::format("{:02} ч, {:02} мин, {:02} сек", p.hours, p.minutes, p.seconds);
    if (p.minutes >= 1) return fmt::format("{:02} мин, {:02} сек", p.minutes, p.seconds);
    return fmt::format("{:02} сек", p.seconds);
}

}  // namespace Framework::Utility
