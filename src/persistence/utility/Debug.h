/*
 * Forwards each call to the engine's development log at info, warning or error level, passing the
 * format string and its arguments through unchanged.
 */
#pragma once
// Development-only log calls; in release builds they compile to nothing.
#include "engine/core/Log.h"

#include <concepts>
#include <string_view>

namespace Framework::Utility {

class Debug {
public:
    template <typename... Args>
    static void Log(fmt::format_string<Args...> messageFormat, Args&&... additionalParams) {
        engine::DevLog::Info(messageFormat, std::forward<Args>(additionalParams)...);
    }
    // The constraint keeps text out of this overload, so Log("done") is read as a format string
    // while Log(42) lands here and prints through "{}".
    template <typename T>
        requires(!std::convertible_to<const T&, std::string_view>)
    static void Log(const T& obj) {
        engine::DevLog::Info("{}", obj);
    }
    template <typename... Args>
    static void LogWarning(fmt::format_string<Args...> messageFormat, Args&&... additionalParams) {
        engine::DevLog::Warning(messageFormat, std::forward<Args>(additionalParams)...);
    }
    template <typename... Args>
    static void LogError(fmt::format_string<Args...> messageFormat, Args&&... additionalParams) {
        engine::DevLog::Error(messageFormat, std::forward<Args>(additionalParams)...);
    }
};

}  // namespace Framework::Utility
