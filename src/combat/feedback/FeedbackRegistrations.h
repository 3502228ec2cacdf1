#pragma once
// Scene schemas of the screen and camera feedback components.
namespace engine {
class ComponentRegistry;
}

void RegisterFeedbackComponents(engine::ComponentRegistry& r);
