#pragma once
// The framework level flow's components: level controller, template loader, transitions, the
// menu, start, win and lose controllers, the skip and resume rewards.
namespace engine {
class ComponentRegistry;
}

namespace Framework {

void RegisterLevelFlowComponents(engine::ComponentRegistry& r);

}  // namespace Framework
