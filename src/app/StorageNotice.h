#pragma once
namespace app {

// A band of text across the top of the screen, kept over every scene, telling the player that what
// they earn in this run is not stored. The reason in full goes to the log; the screen says it short.
void ShowStorageNotice();

}  // namespace app
