/*
 * Enters ContextRoot in the component registry by name, with its execution order of -1000.
 */
#include "engine/di/DiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/di/ContextRoot.h"

namespace engine::di {

void RegisterDiComponents() {
    ComponentRegistry::Get().Register<ContextRoot>("ContextRoot").Order(ContextRoot::EXECUTION_ORDER);
}

}  // namespace engine::di
