#pragma once
// Date and time functions: the game clock, dates kept under a key, and text forms of time spans.
#include "persistence/utility/DateTime.h"

#include <string>

namespace Framework::Utility {

class DateMaster {
public:
    // Whole seconds from 2014-01-01 00:00 to the current local date and time.
    static int NowSeconds();
    // Stores the decimal text of the date's 64-bit serial form under the key.
    static void SaveDate(const DateTime& _date, const std::string& _saveKey);
    // The stored date, or the current local date and time when the key is absent.
    // Raises ParseError when the key holds no serial form.
    static DateTime GetDate(const std::string& _saveKey);
    // Now (local) minus the date.
    static TimeSpan GetDifference(const DateTime& _oldDate);
    // "hh:mm:ss" of the absolute hours (0-23, days not shown), minutes and seconds parts.
    static std::string ToCustomString(TimeSpan _elapsedTime);
    // "01 ч, 02 мин, 03 сек", "02 мин, 03 сек" or "03 сек".
    static std::string GetFormatedTimeSpan(TimeSpan _elapsedTime);
};

}  // namespace Framework::Utility
