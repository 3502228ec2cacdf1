#pragma once
namespace engine {
class ComponentRegistry;
}

// Course, finish column and ambience components.
void RegisterTrackComponents(engine::ComponentRegistry& registry);
