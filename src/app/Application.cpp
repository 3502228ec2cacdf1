#include "app/Application.h"

namespace app {

int RunApplication(int argc, char** argv) { return 0; }

}  // namespace app
