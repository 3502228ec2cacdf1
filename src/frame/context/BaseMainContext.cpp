/*
 * Gives every scene root the same set-up sequence and leaves the bindings themselves to the
 * derived classes.
 */
#include "frame/context/BaseMainContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentBindingExtension.h"
#include "engine/di/EventCallerExtension.h"

#include <exception>
#include <memory>

namespace Framework::Contexts {

void BaseMainContext::SetupContainers() {
    engine::di::Container& container = AddContainer();
    // Both extensions go in before the first phase, so its bindings can already use them.
    container.AddExtension(std::make_unique<engine::di::ComponentBindingExtension>(gameObject()->GetScene()));
    container.AddExtension(std::make_unique<engine::di::EventCallerExtension>());
    try {
        BindComponents();
        BindView();
        BindManagers();
        BindModels();
        BindControllers();
        BindCommands();
    } catch (const std::exception& err) {
        // Logged rather than rethrown, so the scene goes on with a partly filled container.
        engine::Log::Error("\"" + gameObject()->Name() + "\": the container set-up stopped: " + err.what());
    }
}

}  // namespace Framework::Contexts
