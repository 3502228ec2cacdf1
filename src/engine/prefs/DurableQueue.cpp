/*
 * Keeps an ordered queue of stamped text items, plus a small key-value table, in an SQLite file.
 * The constructor opens and checks the file; a damaged one is renamed and a fresh one started.
 * Append adds a batch in one transaction, Oldest reads from the front without removing, and
 * RemoveThrough drops what the caller has finished with. When the file cannot be opened db stays
 * null, and the calls then return false, nothing or the default.
 */
#include "engine/prefs/DurableQueue.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool IsDamage(int code) {
    // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    // The byte count keeps text with embedded zero bytes whole; SQL NULL becomes an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Finalizes a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

DurableQueue::DurableQueue(const std::string& p) : path(p) {
    std::string error;
    if (Open(error)) return;
    // Decided before Close, which drops the connection holding the error code. Other failures,
    // such as a missing folder, leave the file where it is.
    bool damaged = badFile || (db && IsDamage(sqlite3_errcode(db)));
    Close();
    if (damaged) {
        SetAside();
        if (Open(error)) return;
        Close();
    }
    Log::Error("queue file \"" + path + "\" cannot be opened (" + error + ")");
}

DurableQueue::~DurableQueue() { Close(); }

bool DurableQueue::Open(std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db, 2000);
    // WAL with synchronous=NORMAL: a commit is in the log before Append returns, which a killed
    // process cannot undo.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS queue(id INTEGER PRIMARY KEY AUTOINCREMENT, stamp INTEGER NOT NULL, payload TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        badFile = IsDamage(sqlite3_extended_errcode(db));
        return false;
    }
    // A damaged file often opens fine and fails only when its pages are read.
    Statement check;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK || sqlite3_step(check.s) != SQLITE_ROW ||
        Text(check.s, 0) != "ok") {
        error = "integrity check failed";
        badFile = true;
        return false;
    }
    // CREATE TABLE IF NOT EXISTS accepts an existing queue table of another shape. Preparing this
    // query fails if a column is missing, and LIMIT 0 means no row is needed.
    Statement probe;
    if (sqlite3_prepare_v2(db, "SELECT id, stamp, payload FROM queue LIMIT 0", -1, &probe.s, nullptr) != SQLITE_OK) {
        error = "not a queue";
        badFile = true;
        return false;
    }
    // Prepared once and reused by Append for each item, until Close.
    if (sqlite3_prepare_v2(db, "INSERT INTO queue(stamp, payload) VALUES(?1, ?2)", -1, &insert, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

void DurableQueue::Close() {
    // Must come before the close: SQLite refuses to close a connection that still has statements.
    // The nulls make a second Close harmless.
    sqlite3_finalize(insert);
    insert = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

// Call only after Close, so that no connection holds the file while it is renamed.
void DurableQueue::SetAside() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target = path + ".corrupt-" + stamp;
    std::error_code ec;
    // Two files set aside within the same second would share a name, so -1, -2 and so on is tried
    // until one is free.
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    // The log and its index belong to the old file; left behind, they would sit beside the new
    // database at the same path.
    for (const char* suffix : {"-wal", "-shm"})
        if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, target + suffix, ec);
    Log::Error("queue file \"" + path + "\" is damaged; moved aside to \"" + target + "\"");
}

bool DurableQueue::Exec(const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// All or nothing: if one item fails, the whole batch is rolled back. An empty batch succeeds
// whenever the queue is open.
bool DurableQueue::Append(const std::vector<std::pair<int64_t, std::string>>& items) {
    if (!db || items.empty()) return db != nullptr;
    // Takes the write lock at once, so waiting for another writer happens here and not at the
    // first insert.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const auto& [stamp, payload] : items) {
        // A statement that has been stepped must be reset before new values can be bound.
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, stamp);
        // SQLITE_STATIC makes no copy, which works because the payload outlives the step below.
        sqlite3_bind_text(insert, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            Log::Error("queue file \"" + path + "\": append failed (" + sqlite3_errmsg(db) + ")");
            sqlite3_reset(insert);
            Exec("ROLLBACK");
            return false;
        }
    }
    sqlite3_reset(insert);
    if (Exec("COMMIT")) return true;
    // A COMMIT that fails, for example because the file is busy, can leave the transaction open,
    // and the next BEGIN would then fail.
    Exec("ROLLBACK");
    return false;
}

// Ids grow with each append, so id order is append order. With ids 4, 5 and 6, Oldest(2) returns 4
// and 5, and RemoveThrough(5) then leaves 6.
std::vector<DurableQueue::Item> DurableQueue::Oldest(size_t max) const {
    std::vector<Item> items;
    Statement select;
    if (!db || sqlite3_prepare_v2(db, "SELECT id, stamp, payload FROM queue ORDER BY id LIMIT ?1", -1, &select.s, nullptr) != SQLITE_OK)
        return items;
    sqlite3_bind_int64(select.s, 1, static_cast<sqlite3_int64>(max));
    while (sqlite3_step(select.s) == SQLITE_ROW)
        items.push_back({sqlite3_column_int64(select.s, 0), sqlite3_column_int64(select.s, 1), Text(select.s, 2)});
    return items;
}

// Items appended since the caller's Oldest have higher ids and stay. Matching no row still counts
// as success.
bool DurableQueue::RemoveThrough(int64_t id) {
    Statement remove;
    if (!db || sqlite3_prepare_v2(db, "DELETE FROM queue WHERE id <= ?1", -1, &remove.s, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_int64(remove.s, 1, id);
    return sqlite3_step(remove.s) == SQLITE_DONE;
}

// Zero can mean an empty queue or a failed query.
size_t DurableQueue::Count() const {
    Statement count;
    if (!db || sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM queue", -1, &count.s, nullptr) != SQLITE_OK) return 0;
    return sqlite3_step(count.s) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(count.s, 0)) : 0;
}

// The default stands in for a missing key or a failed query; a stored empty value comes back
// empty.
std::string DurableQueue::GetMeta(const std::string& key, const std::string& defaultValue) const {
    Statement select;
    if (!db || sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = ?1", -1, &select.s, nullptr) != SQLITE_OK)
        return defaultValue;
    sqlite3_bind_text(select.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(select.s) == SQLITE_ROW ? Text(select.s, 0) : defaultValue;
}

bool DurableQueue::SetMeta(const std::string& key, const std::string& value) {
    Statement upsert;
    // The key is the primary key, so setting it again replaces the old row.
    if (!db || sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)", -1, &upsert.s, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(upsert.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert.s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return sqlite3_step(upsert.s) == SQLITE_DONE;
}

}  // namespace engine
