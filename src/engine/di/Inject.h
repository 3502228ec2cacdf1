#pragma once
// Self-injection: a component calls Inject(this) as the first step of its Start, so that its
// declared fields are filled before anything else in its start-up runs. `this` must have the
// component's most derived type (the declared injections are looked up from the static type).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/ContextRoot.h"

#include <type_traits>

namespace engine::di {

// Asks every container of the component's scene's composition roots to inject it. Fields that
// cannot be filled stay empty and are reported in the log.
template <typename T>
void Inject(T* component) {
    static_assert(std::is_base_of_v<Component, T>, "Inject is for components");
    if (!component) return;
    for (ContextRoot* root : ContextRoot::RootsFor(component)) {
        for (auto& container : root->Containers()) {
            if (container->IsDisposed()) continue;
            try {
                container->Inject(component);
            } catch (const std::exception& err) {
                Log::Error("\"" + component->gameObject()->Name() + "\": " + err.what());
            }
        }
    }
}

}  // namespace engine::di
