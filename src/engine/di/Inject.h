#pragma once
// Self-injection: a component calls Inject(this) as the first step of its Start, so that its
// declared fields are filled before anything else in its start-up runs. `this` must have the
// component's most derived type (the declared injections are looked up from the static type).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/ContextRoot.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace engine::di {

// Asks every container of the component's scene's composition roots to inject it. Fields that
// cannot be filled stay empty and are reported in the log.
template <typename T>
void Inject(T* component) {
    static_assert(std::is_base_of_v<Component, T>, "Inject is for components");
    if (!component) return;
    // A copy of the roots, as an injection may make or end one; on the stack for the usual few.
    ContextRoot* few[8];
    std::vector<ContextRoot*> many;
    ContextRoot** roots = few;
    size_t count = ContextRoot::RootsFor(component, few, std::size(few));
    if (count > std::size(few)) {
        many.resize(count);
        count = std::min(count, ContextRoot::RootsFor(component, many.data(), many.size()));
        roots = many.data();
    }
    for (size_t i = 0; i < count; ++i) {
        ContextRoot* root = roots[i];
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
