#pragma once
// Persistent key-value store: one SQLite file, one typed value (int, float or text) per key.
// Every set is its own committed transaction, so a value survives a crash of the process right after
// the set; Flush() checkpoints the write-ahead log so the values are on disk at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // A store that lives only in memory (tools, tests, the fallback when the file cannot be opened).
    KeyValueStore();
    // Opens or creates the store file. A file that is not a store or is damaged is moved aside as
    // "<path>.corrupt-<timestamp>" (never deleted) and a fresh store is started in its place.
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key that holds a value of another type than asked yields the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Setting a key replaces its value, whatever type it held before.
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Makes every value set so far durable on disk now.
    void Flush();
    // Called after every Flush (a browser page copies its files to lasting storage then).
    void OnFlushed(std::function<void()> listener) { flushed = std::move(listener); }

    // The file behind the store; empty for an in-memory store.
    const std::string& Path() const { return path; }
    // True when the values are written to a file (false in memory or after the file failed to open).
    bool IsPersistent() const { return db != nullptr; }
    // Where a damaged file was moved by the constructor; empty when nothing was moved.
    const std::string& SetAsidePath() const { return setAsidePath; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    bool OpenDatabase(std::string& error);
    int LoadAll(std::string& error);
    void CloseDatabase();
    void SetAsideBadFile();
    void Write(const std::string& key, const Value& value);
    void Execute(const char* sql, const char* what);
    void ReportWriteError(const char* what);
    const Value* Find(const std::string& key) const;

    std::string path;
    std::string setAsidePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // Values are also kept in memory: reads never touch the file, and a failed write still holds for
    // the rest of the session.
    std::map<std::string, Value, std::less<>> values;
    std::function<void()> flushed;
};

}  // namespace engine
