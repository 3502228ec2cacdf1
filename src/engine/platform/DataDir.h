#pragma once
#include <string>

namespace engine {

// The user data folder: `overrideDir` when given (created if missing), else the platform's
// per-user folder for the game. Empty with the reason in `error` when it cannot be made or
// files cannot be written in it.
std::string ResolveDataDir(const std::string& overrideDir, std::string& error);

// True when a file can be made (and removed) in `dir`; else false with the reason in `error`.
bool CanWriteIn(const std::string& dir, std::string& error);

// The asset folder: next to the binary's build tree when present, else the one built in.
std::string ResolveAssetDir(const char* argv0);

}  // namespace engine
