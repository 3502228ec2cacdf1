#pragma once
// A date and time as 100-nanosecond ticks since 0001-01-01 00:00 with a kind (unspecified, UTC or
// local), and its 64-bit serial form: ticks in bits 0-61, the kind in bits 62-63. A local date is
// stored converted to UTC with bit 63 set. Local time follows the process time zone (TZ).
#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>

namespace Framework::Utility {

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Raises std::invalid_argument for a date that does not exist.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime Now();
    static DateTime UtcNow();

    int64_t ToBinary() const;
    // Raises ParseError for a serial form whose date is out of range.
    static DateTime FromBinary(int64_t data);

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Offset of local time from UTC, at a UTC instant or at a local wall-clock time.
    static int64_t UtcOffsetAtUtc(int64_t utcTicks);
    static int64_t UtcOffsetAtLocal(int64_t localTicks);

    // Where "now" comes from, as UTC ticks (tests pin the clock); an empty function restores the system clock.
    static void SetUtcNowSource(std::function<int64_t()> source);

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    bool operator==(const DateTime&) const = default;
};

}  // namespace Framework::Utility
