#pragma once
// Sets TZ for the rest of the scope, and pins "now" when asked.
#include "persistence/utility/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Framework::Utility::DateTime::SetUtcNowSource(nullptr);
    }
    // Pins the clock to a UTC instant.
    void PinUtcNow(int64_t utcTicks) {
        Framework::Utility::DateTime::SetUtcNowSource([utcTicks] { return utcTicks; });
    }

private:
    std::optional<std::string> previous;
};
