#pragma once
#include <string>

namespace app {

// A line of text across the top of the screen, kept over every scene, telling the player that what
// they earn in this run is not stored.
void ShowStorageNotice(const std::string& reason);

// The text the notice shows for `reason`.
std::string StorageNoticeText(const std::string& reason);

}  // namespace app
