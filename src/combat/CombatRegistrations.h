#pragma once
namespace engine {
class ComponentRegistry;
}

// The player's body and launcher, slow motion, projectiles and their pools, blasts, props, debris,
// bonus cubes and enemies.
void RegisterCombatComponents(engine::ComponentRegistry& registry);
