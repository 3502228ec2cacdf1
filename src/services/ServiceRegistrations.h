#pragma once
namespace engine {
class ComponentRegistry;
}

// The services' components: audio, vibration switches, ads and statistics.
void RegisterServiceComponents(engine::ComponentRegistry& registry);
