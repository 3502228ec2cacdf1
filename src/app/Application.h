#pragma once

namespace app {

// Parses the command line, runs the game and returns the process exit status.
int RunApplication(int argc, char** argv);

}  // namespace app
