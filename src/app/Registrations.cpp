#include "app/Registrations.h"

#include "engine/data/ComponentRegistry.h"
#include "persistence/PersistenceComponents.h"

namespace app {

void RegisterAllComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    Framework::RegisterPersistenceComponents(registry);
}

}  // namespace app
