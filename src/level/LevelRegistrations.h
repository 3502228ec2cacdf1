#pragma once
namespace engine {
class ComponentRegistry;
}

// The level play manager and the coin components.
void RegisterLevelComponents(engine::ComponentRegistry& registry);
