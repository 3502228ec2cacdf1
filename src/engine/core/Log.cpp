/*
 * Passes each message to the sinks in one process-wide list, in the order they were added, and
 * implements the stderr, file and memory sinks. Write hands a finished string to each sink;
 * WriteFormatted builds the text in a shared buffer first and then goes through Write.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void StderrLogSink::Write(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
}

// Appends, so lines already in the file stay. If the open fails, file stays null, and both Write
// and the destructor then do nothing.
FileLogSink::FileLogSink(const std::string& path) { file = std::fopen(path.c_str(), "a"); }

FileLogSink::~FileLogSink() {
    if (file) std::fclose(file);
}

void FileLogSink::Write(LogLevel level, const std::string& message) {
    if (!file) return;
    std::fprintf(file, "[%s] %s\n", LogLevelName(level), message.c_str());
    // Flushed per line, so the text has left the stdio buffer even if the process dies right
    // after.
    std::fflush(file);
}

void MemoryLogSink::Write(LogLevel level, const std::string& message) { entries.push_back({level, message}); }

bool MemoryLogSink::Contains(const std::string& message) const { return Count(message) > 0; }

// Matches the whole text exactly, whatever the level; a part of a message does not count.
size_t MemoryLogSink::Count(const std::string& message) const {
    return std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.message == message; });
}

std::vector<std::shared_ptr<ILogSink>>& Log::Sinks() {
    // Built on first use, so code that logs during static initialisation finds a ready list.
    static std::vector<std::shared_ptr<ILogSink>> sinks;
    return sinks;
}

void Log::Write(LogLevel level, const std::string& message) {
    // Copy so a sink may detach others while writing.
    auto sinks = Sinks();
    for (auto& sink : sinks) sink->Write(level, message);
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    // One kept line for every thread, taken in turn; a sink that logs while writing gets a line of its own.
    static std::mutex mutex;
    static std::string line = [] {
        std::string s;
        s.reserve(1024);
        return s;
    }();
    static thread_local bool writing = false;
    // A sink that logs from its own Write comes back here on the same thread. Taking the mutex
    // again would deadlock, and the kept line is still being read.
    if (writing) return Write(level, fmt::vformat(format, args));
    std::lock_guard<std::mutex> lock(mutex);
    writing = true;
    line.clear();
    fmt::vformat_to(std::back_inserter(line), format, args);
    Write(level, line);
    writing = false;
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) { Sinks().push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() { Sinks().clear(); }

}  // namespace engine
