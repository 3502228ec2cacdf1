#include "app/Registrations.h"

namespace app {

void RegisterAllComponents() {}

}  // namespace app
