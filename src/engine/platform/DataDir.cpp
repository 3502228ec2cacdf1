#include "engine/platform/DataDir.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {

// The platform's per-user folder for the game, with a trailing slash; empty with `error` set.
std::string UserDataDir(std::string& error) {
#ifdef __EMSCRIPTEN__
    // A page stores in the folder its script mirrors into IndexedDB; node runs on the host's files
    // (SDL's folder there would be /libsdl at the root), so it takes the desktop's place.
    if (EM_ASM_INT({ return typeof window !== 'undefined'; })) return "/data/";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) return std::string(xdg) + "/Blastback/Blastback/";
    if (home && *home) return std::string(home) + "/.local/share/Blastback/Blastback/";
    error = "no user data folder: neither XDG_DATA_HOME nor HOME is set";
    return {};
#else
    char* pref = SDL_GetPrefPath("Blastback", "Blastback");
    if (!pref) {
        error = std::string("no user data folder: ") + SDL_GetError();
        return {};
    }
    std::string dir = pref;
    SDL_free(pref);
    return dir;
#endif
}

}  // namespace

std::string ResolveDataDir(const std::string& overrideDir, std::string& error) {
    namespace fs = std::filesystem;
    std::string dir = overrideDir;
    if (dir.empty()) {
        dir = UserDataDir(error);
        if (dir.empty()) return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create the data folder \"" + dir + "\": " + (ec ? ec.message() : "not a folder");
        return {};
    }
    std::string why;
    if (!CanWriteIn(dir, why)) {
        error = "cannot write in the data folder \"" + dir + "\": " + why;
        return {};
    }
    return dir;
}

bool CanWriteIn(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    // Permission bits alone do not tell (root, read-only mounts): try it.
    fs::path probe = fs::path(dir) / (".blastback-write-probe-" + std::to_string(::getpid()));
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fputs("ok", f) >= 0;
    written = std::fclose(f) == 0 && written;
    std::error_code ec;
    fs::remove(probe, ec);
    if (!written) error = "writing a file there failed";
    return written;
}

std::string ResolveAssetDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // build/<preset>/bin/blastback (or build/bin/blastback) -> <source>/assets, so a copied tree
    // keeps working: the nearest folder above the binary that holds the assets.
    fs::path exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
            fs::path candidate = dir / "assets";
            if (fs::exists(candidate / "ProjectSettings.json", ec)) return candidate.string();
            if (dir == dir.parent_path()) break;
        }
    }
    return BLASTBACK_ASSET_DIR;
}

}  // namespace engine
