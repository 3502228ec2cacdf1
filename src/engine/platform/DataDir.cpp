#include "engine/platform/DataDir.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <system_error>

namespace engine {

std::string ResolveDataDir(const std::string& overrideDir, std::string& error) {
    namespace fs = std::filesystem;
    std::string dir = overrideDir;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("Blastback", "Blastback");
        if (!pref) {
            error = std::string("no user data folder: ") + SDL_GetError();
            return {};
        }
        dir = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create the data folder \"" + dir + "\": " + (ec ? ec.message() : "not a folder");
        return {};
    }
    return dir;
}

std::string ResolveAssetDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // build/bin/blastback -> <source>/assets, so a copied tree keeps working.
    fs::path exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    if (!ec) {
        fs::path candidate = exe.parent_path().parent_path().parent_path() / "assets";
        if (fs::exists(candidate / "ProjectSettings.json", ec)) return candidate.string();
        candidate = exe.parent_path() / "assets";
        if (fs::exists(candidate / "ProjectSettings.json", ec)) return candidate.string();
    }
    return BLASTBACK_ASSET_DIR;
}

}  // namespace engine
