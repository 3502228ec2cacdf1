#include "engine/prefs/PlayerPrefs.h"

namespace engine {

std::unique_ptr<KeyValueStore>& PlayerPrefs::Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

void PlayerPrefs::Open(const std::string& path) {
    // Close the old store first so reopening the same file never has two connections on it.
    Current().reset();
    Current() = std::make_unique<KeyValueStore>(path);
}

void PlayerPrefs::UseStore(std::unique_ptr<KeyValueStore> store) { Current() = std::move(store); }

void PlayerPrefs::Close() { Current().reset(); }

KeyValueStore& PlayerPrefs::Store() {
    auto& store = Current();
    if (!store) store = std::make_unique<KeyValueStore>();
    return *store;
}

}  // namespace engine
