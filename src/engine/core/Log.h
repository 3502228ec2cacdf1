#pragma once
// Engine log: three levels, any number of sinks. Tests attach a MemoryLogSink and read it back.
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, const std::string& message) = 0;
};

class StderrLogSink : public ILogSink {
public:
    void Write(LogLevel level, const std::string& message) override;
};

class FileLogSink : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, const std::string& message) override;
    bool IsOpen() const { return file != nullptr; }

private:
    std::FILE* file = nullptr;
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

class MemoryLogSink : public ILogSink {
public:
    void Write(LogLevel level, const std::string& message) override;
    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(const std::string& message) const;
    size_t Count(const std::string& message) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
};

class Log {
public:
    static void Write(LogLevel level, const std::string& message);
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    // Formats into a kept line and writes it: a line of the usual length takes nothing from the heap.
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void ClearSinks();

private:
    static std::vector<std::shared_ptr<ILogSink>>& Sinks();
};

// Attaches a memory sink for the lifetime of the object (tests).
class ScopedMemoryLog {
public:
    ScopedMemoryLog() : sink(std::make_shared<MemoryLogSink>()) { Log::AddSink(sink); }
    ~ScopedMemoryLog() { Log::RemoveSink(sink); }
    MemoryLogSink& operator*() { return *sink; }
    MemoryLogSink* operator->() { return sink.get(); }

private:
    std::shared_ptr<MemoryLogSink> sink;
};

// Development log facade: formats and writes only in development builds.
namespace DevLog {
#ifdef BLASTBACK_DEV_LOG
inline constexpr bool ENABLED = true;
#else
inline constexpr bool ENABLED = false;
#endif

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    if constexpr (ENABLED) Log::WriteFormatted(LogLevel::Info, format, fmt::make_format_args(args...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    if constexpr (ENABLED) Log::WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(args...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    if constexpr (ENABLED) Log::WriteFormatted(LogLevel::Error, format, fmt::make_format_args(args...));
}
}  // namespace DevLog

}  // namespace engine
