#pragma once
// The static key-value facade game code uses, backed by one KeyValueStore.
#include "engine/prefs/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens the store file at path (replacing the current store).
    static void Open(const std::string& path);
    // Uses the given store (replacing the current one).
    static void UseStore(std::unique_ptr<KeyValueStore> store);
    // Closes the current store; later calls use a fresh in-memory store.
    static void Close();
    // The store in use; with none opened it is an in-memory store, so tests and tools work without a file.
    static KeyValueStore& Store();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Makes every value durable on disk now.
    static void Save() { Store().Flush(); }

private:
    static std::unique_ptr<KeyValueStore>& Current();
};

}  // namespace engine
