/*
 * Represents a date as ticks since 0001-01-01 plus a kind, and converts between calendar fields,
 * UTC, local time and a 64-bit serial form. Now is built on UtcNow, which a replaceable source can
 * feed. Local conversions ask the C library for the offset in force at that moment, so results
 * follow the process's time zone. The civil-day helpers count from 1970, and callers shift to year
 * 1.
 */
#include "persistence/utility/DateTime.h"

#include "persistence/utility/ParseError.h"

#include <ctime>
#include <stdexcept>
#include <string>

namespace Framework::Utility {

namespace {

// 719162 days lie between 0001-01-01 and 1970-01-01, at 864000000000 ticks each.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
// In the serial form the top bit marks a local date and the low 62 bits hold ticks; TICKS_CEILING
// is 2^62, one past the largest such number.
constexpr uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ull;
constexpr uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int64_t TICKS_CEILING = 0x4000'0000'0000'0000ll;

// An empty function means the system clock is used.
std::function<int64_t()>& NowSource() {
    static std::function<int64_t()> source;
    return source;
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count with the previous year, which puts the leap day at the very end
    // of the counted year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year starting on 1 March: 1 March gives 0 and 29 February gives 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days run from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 becomes 719468: era 4, day 135080 of it, year 369 and day 306 of
// the March-based year, which comes out as 1 January 1970.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Rounds down where / rounds toward zero: -1 second falls on day -1, not day 0. Times before 1970
// need this. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    static const int DAYS_IN_MONTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                 day <= DAYS_IN_MONTH[(month >= 1 && month <= 12) ? month - 1 : 0] + (month == 2 && leap) &&
                 hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!valid) throw std::invalid_argument("no such date and time");
    // The day number of 0001-01-01 is negative here, so subtracting it makes that date tick 0.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                   DaysFromCivil(1, 1, 1);
    return {days * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE + second * TICKS_PER_SECOND, kind};
}

void DateTime::SetUtcNowSource(std::function<int64_t()> source) { NowSource() = std::move(source); }

DateTime DateTime::UtcNow() {
    // The source must return UTC ticks counted from 0001-01-01, not Unix time.
    if (NowSource()) return {NowSource()(), DateTimeKind::Utc};
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return {UNIX_EPOCH_TICKS + std::chrono::duration_cast<TimeSpan>(since).count(), DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int64_t DateTime::UtcOffsetAtUtc(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - UNIX_EPOCH_TICKS, TICKS_PER_SECOND));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

int64_t DateTime::UtcOffsetAtLocal(int64_t localTicks) {
    int64_t localSeconds = FloorDiv(localTicks - UNIX_EPOCH_TICKS, TICKS_PER_SECOND);
    int64_t year;
    unsigned month, day;
    int64_t daySeconds = localSeconds - FloorDiv(localSeconds, 86400) * 86400;
    // mktime takes calendar fields, so the local ticks are split into date and time of day first.
    CivilFromDays(FloorDiv(localSeconds, 86400), year, month, day);
    std::tm wall{};
    wall.tm_year = static_cast<int>(year - 1900);
    wall.tm_mon = static_cast<int>(month) - 1;
    wall.tm_mday = static_cast<int>(day);
    wall.tm_hour = static_cast<int>(daySeconds / 3600);
    wall.tm_min = static_cast<int>(daySeconds / 60 % 60);
    wall.tm_sec = static_cast<int>(daySeconds % 60);
    // A negative value asks mktime to decide whether daylight saving applies.
    wall.tm_isdst = -1;
    mktime(&wall);  // fills tm_gmtoff with the offset in force at that wall-clock time
    return static_cast<int64_t>(wall.tm_gmtoff) * TICKS_PER_SECOND;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // An unspecified date counts as local here.
    return {ticks - UtcOffsetAtLocal(ticks), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return {ticks + UtcOffsetAtUtc(ticks), DateTimeKind::Local};
}

// Non-local dates store their ticks with the kind in the top two bits. Local dates store the UTC
// instant, so reading them in another time zone gives the same instant in that zone's wall time.
int64_t DateTime::ToBinary() const {
    if (kind != DateTimeKind::Local) {
        return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62));
    }
    int64_t stored = ticks - UtcOffsetAtLocal(ticks);
    // Dates near 0001-01-01 east of Greenwich fall before the epoch in UTC: keep them in 62 bits.
    if (stored < 0) stored += TICKS_CEILING;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | LOCAL_MASK);
}

DateTime DateTime::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & TICKS_MASK);
    if (bits & LOCAL_MASK) {
        // Undoes ToBinary's wrap: midnight of 0001-01-01 at UTC+3 is stored as 2^62 minus 3 hours,
        // which falls in the topmost day and becomes minus 3 hours again.
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
        // Outside the supported range the offset is taken at the nearest end of it.
        int64_t offset = ticks < 0 ? UtcOffsetAtUtc(0) : ticks > MAX_TICKS ? UtcOffsetAtUtc(MAX_TICKS) : UtcOffsetAtUtc(ticks);
        ticks += offset;
        // A small negative rest, possible when the zone differs from the one at saving, moves up
        // by a day; what is still out of range is refused.
        if (ticks < 0) ticks += TICKS_PER_DAY;
        if (ticks < 0 || ticks > MAX_TICKS) {
            throw ParseError("stored date " + std::to_string(data) + " is out of range");
        }
        return {ticks, DateTimeKind::Local};
    }
    if (ticks > MAX_TICKS) throw ParseError("stored date " + std::to_string(data) + " is out of range");
    // The local bit is already ruled out, so the top two bits are 1 for UTC or 0 for unspecified.
    return {ticks, (bits >> 62) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

}  // namespace Framework::Utility
