/*
 * Gives the test components and roots their bodies, registers them by name, and builds roots
 * around bindings that a test supplies.
 */
#include "DiTestTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/di/ComponentBindingExtension.h"
#include "engine/di/DiComponents.h"
#include "engine/di/EventCallerExtension.h"
#include "engine/di/Inject.h"

namespace di_test {

void SelfInjecting::Start() { engine::di::Inject(this); }

void TestRoot::SetupContainers() {
    auto& c = AddContainer();
    // The root's own scene is passed on, and both extensions are in place before the bindings run,
    // since component completions need theirs.
    c.AddExtension(std::make_unique<engine::di::ComponentBindingExtension>(gameObject()->GetScene()));
    c.AddExtension(std::make_unique<engine::di::EventCallerExtension>());
    if (bind) bind(c);
}

void ServiceRoot::SetupContainers() { AddContainer().Bind<IService>().ToSingle<Service>(); }

void RegisterDiTestComponents() {
    engine::di::RegisterDiComponents();
    auto& r = engine::ComponentRegistry::Get();
    r.Register<TestRoot>("TestRoot").Base<engine::di::ContextRoot>();
    r.Register<ServiceRoot>("ServiceRoot").Base<engine::di::ContextRoot>();
    r.Register<SelfInjecting>("SelfInjecting");
    r.Register<ServiceComponent>("ServiceComponent");
    r.Register<DisposableComponent>("DisposableComponent");
}

TestRoot* MakeRoot(std::function<void(engine::di::Container&)> bind, engine::Scene* scene) {
    auto* go = engine::GameObject::Create("Root", scene);
    // Stays inactive until bind is stored; SetupContainers skips an empty function, so setting up
    // earlier would leave the root without its bindings.
    go->SetActive(false);
    auto* root = go->AddComponent<TestRoot>();
    root->bind = std::move(bind);
    go->SetActive(true);
    return root;
}

}  // namespace di_test
