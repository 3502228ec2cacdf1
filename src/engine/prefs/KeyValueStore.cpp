#include "engine/prefs/KeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace {

enum Kind : int { KIND_INT = 0, KIND_FLOAT = 1, KIND_TEXT = 2 };

// Result codes that mean the file itself is bad, as opposed to a path that cannot be opened.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A name next to the file that is not taken yet, so an older set-aside file is never overwritten.
std::string FreeSetAsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string candidate = base;
    for (int n = 1; Exists(candidate) || Exists(candidate + "-wal") || Exists(candidate + "-shm"); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(const std::string& path) : path(path) {
    if (path.empty()) {
        Log::Error("Key-value store: no file name given; values are kept in memory for this session only");
        return;
    }
    std::string error;
    if (OpenDatabase(error)) return;
    CloseDatabase();
    values.clear();
    if (!setAsidePath.empty()) {
        // The bad file is out of the way: start a fresh store under the original name.
        if (OpenDatabase(error)) return;
        CloseDatabase();
        values.clear();
    }
    Log::Error("Key-value store \"" + path + "\" could not be opened (" + error +
               "); values are kept in memory for this session only");
}

KeyValueStore::~KeyValueStore() { CloseDatabase(); }

bool KeyValueStore::OpenDatabase(std::string& error) {
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // WAL with synchronous=NORMAL: each commit reaches the log before the set returns, which a
        // killed process cannot undo; the checkpoint in Flush() syncs the log and the file.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
        code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = LoadAll(error);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                  &upsert, nullptr);
        if (code == SQLITE_OK) code = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr);
        if (code == SQLITE_OK) return true;
    }
    if (error.empty()) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (IsDamage(code) && setAsidePath.empty()) {
        CloseDatabase();
        Log::Error("Key-value store \"" + path + "\" is damaged or not a store (" + error + ")");
        SetAsideBadFile();
    }
    return false;
}

int KeyValueStore::LoadAll(std::string& error) {
    // A damaged file often opens fine and fails only when its pages are read.
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        int step = sqlite3_step(check);
        if (step != SQLITE_ROW) {
            code = step;
        } else if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
            code = SQLITE_CORRUPT;
            error = "integrity check failed";
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_OK) return code;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        // A database, but its table is not laid out as ours.
        error = sqlite3_errmsg(db);
        return SQLITE_NOTADB;
    }
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        int kind = sqlite3_column_int(select, 1);
        int type = sqlite3_column_type(select, 2);
        if (kind == KIND_INT && type == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                values[key] = static_cast<int32_t>(v);
                continue;
            }
        } else if (kind == KIND_FLOAT && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(select, 2));
            continue;
        } else if (kind == KIND_FLOAT && type == SQLITE_NULL) {
            values[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
            continue;
        } else if (kind == KIND_TEXT && type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        // One odd row is not worth losing the file for: skip it and leave it in place.
        Log::Warning("Key-value store \"" + path + "\": key \"" + key + "\" holds an unreadable value; ignored");
    }
    sqlite3_finalize(select);
    return step == SQLITE_DONE ? SQLITE_OK : step;
}

void KeyValueStore::CloseDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

void KeyValueStore::SetAsideBadFile() {
    std::string target = FreeSetAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Log::Error("Key-value store \"" + path + "\" could not be moved aside to \"" + target + "\": " + ec.message());
        return;
    }
    // The log files belong to the bad file; left behind, they would be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (Exists(path + suffix)) std::filesystem::rename(path + suffix, target + suffix, ec);
    }
    setAsidePath = target;
    Log::Error("Key-value store \"" + path + "\" was moved aside to \"" + target + "\"; starting a fresh store");
}

const KeyValueStore::Value* KeyValueStore::Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { Write(key, value); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Write(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool KeyValueStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void KeyValueStore::Write(const std::string& key, const Value& value) {
    values[key] = value;
    if (!db) return;
    sqlite3_reset(upsert);
    // Bound in place (SQLITE_STATIC), not copied: the texts outlive the step, and the bindings
    // are cleared before this returns.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert, 2, KIND_INT);
        sqlite3_bind_int(upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, KIND_FLOAT);
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, KIND_TEXT);
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(upsert) != SQLITE_DONE) ReportWriteError(("set \"" + key + "\"").c_str());
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    values.erase(key);
    if (!db) return;
    sqlite3_reset(remove);
    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove) != SQLITE_DONE) ReportWriteError(("delete \"" + key + "\"").c_str());
    sqlite3_reset(remove);
}

void KeyValueStore::DeleteAll() {
    values.clear();
    Execute("DELETE FROM prefs", "delete all keys");
}

void KeyValueStore::Flush() {
    // The call behind "PRAGMA wal_checkpoint(TRUNCATE)", without compiling the statement (with
    // the heap) on every flush, as in the frame a level is won.
    if (db && sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        ReportWriteError("flush");
    if (flushed) flushed();
}

void KeyValueStore::Execute(const char* sql, const char* what) {
    if (!db) return;
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ReportWriteError(what);
}

void KeyValueStore::ReportWriteError(const char* what) {
    Log::Error("Key-value store \"" + path + "\": could not " + what + " (" + sqlite3_errmsg(db) +
               "); the value holds in memory for this session");
}

}  // namespace engine
