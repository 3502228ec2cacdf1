#pragma once
// A first-in first-out queue of texts kept in an SQLite file, for data that must survive a killed
// process until it has been handed on (the analytics outbox). Each append is one committed
// transaction. A small table of named texts sits beside the queue for the owner's bookkeeping.
// Not shared between threads: one owner opens and uses it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DurableQueue {
public:
    struct Item {
        int64_t id = 0;     // increases with every append
        int64_t stamp = 0;  // the owner's number (a time), kept beside the text
        std::string payload;
    };

    // Opens or creates the file. A file that is damaged or not a queue is moved aside as
    // "<path>.corrupt-<timestamp>" and a fresh one is started; when even that fails, IsOpen() is false.
    explicit DurableQueue(const std::string& path);
    ~DurableQueue();
    DurableQueue(const DurableQueue&) = delete;
    DurableQueue& operator=(const DurableQueue&) = delete;

    bool IsOpen() const { return db != nullptr; }
    const std::string& Path() const { return path; }

    // Appends all items in one transaction; false (nothing appended) when the write fails.
    bool Append(const std::vector<std::pair<int64_t, std::string>>& items);
    // The oldest `max` items, oldest first.
    std::vector<Item> Oldest(size_t max) const;
    // Removes every item up to and including `id`.
    bool RemoveThrough(int64_t id);
    size_t Count() const;

    std::string GetMeta(const std::string& key, const std::string& defaultValue = "") const;
    bool SetMeta(const std::string& key, const std::string& value);

private:
    bool Open(std::string& error);
    void Close();
    void SetAside();
    bool Exec(const char* sql);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool badFile = false;  // the last Open failed on the file's contents, not its path
};

}  // namespace engine
