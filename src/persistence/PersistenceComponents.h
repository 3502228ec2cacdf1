#pragma once
// Registers the persistence subsystem's component types, so scene files can name them and set
// their fields (derived gates register with .Base<ValueModelGateBase>() or .Base<PayGateBase>()).
namespace engine {
class ComponentRegistry;
}

namespace Framework {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry);

}  // namespace Framework
