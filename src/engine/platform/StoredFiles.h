#pragma once
// Files written into the data folder reach lasting storage on their own on the desktop. A browser
// page keeps the folder in memory, mirrored in the browser's IndexedDB; this copies it there.

namespace engine {

// Starts copying the data folder to the page's lasting storage (nothing to do elsewhere).
void SyncStoredFiles();

}  // namespace engine
