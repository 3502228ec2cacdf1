/*
 * Checks how a container answers requests for bound and unbound types, which bindings it refuses,
 * how it fills fields and calls methods, and when it passes engine events on. A test binds types,
 * asks for them, and compares the addresses it gets back to tell a shared object from a fresh one.
 * Where an object in the scene matters, it also compares the active scene's object count before
 * and after. Tests that need several independent sets of bindings make local containers, since a
 * type can be bound only once in a container.
 */
#include "DiTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ComponentBindingExtension.h"
#include "engine/di/Container.h"
#include "engine/di/EventCallerExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace engine;
using namespace engine::di;
using namespace di_test;

namespace {

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener record and the disposal count are static, so they outlive a test and must
        // be cleared before the next one reads them.
        RegisterDiTestComponents();
        Listener::Record() = {};
        DisposableComponent::Disposed() = 0;
    }
    // Returns the container so that a binding chain can start on the same line. Component
    // completions such as ToNewSceneObject raise BindingError unless the component extension was
    // added first.
    Container& WithExtensions() {
        container.AddExtension(std::make_unique<ComponentBindingExtension>(nullptr));
        container.AddExtension(std::make_unique<EventCallerExtension>());
        return container;
    }
    size_t ObjectCount() { return SceneManager::GetActiveScene()->AllObjects().size(); }

    // Declared before the container, so the container is destroyed while the engine still exists.
    Engine eng;
    Container container;
};

// One way to complete a binding. The resolve function returns IService* even when the concrete
// type is requested, so both requests compare as the same pointer type. Only the "instance" case
// uses the Service passed to bind.
struct SameObjectCase {
    const char* name;
    std::function<void(Container&, Service*)> bind;
    std::function<IService*(Container&)> resolve;
    std::string kind;
};

TEST_F(ContainerTest, EveryCompletionAnswersTwoRequestsWithTheSameObject) {
    const SameObjectCase cases[] = {
        {"instance", [](Container& c, Service* s) { (void)c.Bind<IService>().ToInstance(s); },
         [](Container& c) { return c.Resolve<IService>(); }, "Service"},
        {"single of a type", [](Container& c, Service*) { (void)c.Bind<IService>().ToSingle<Service>(); },
         [](Container& c) { return c.Resolve<IService>(); }, "Service"},
        {"single of itself", [](Container& c, Service*) { (void)c.Bind<Service>().ToSingle(); },
         [](Container& c) { return static_cast<IService*>(c.Resolve<Service>()); }, "Service"},
        {"new scene object", [](Container& c, Service*) { (void)c.Bind<IService>().ToNewSceneObject<ServiceComponent>(); },
         [](Container& c) { return c.Resolve<IService>(); }, "ServiceComponent"},
        {"new scene object of itself", [](Container& c, Service*) { (void)c.Bind<ServiceComponent>().ToNewSceneObject(); },
         [](Container& c) { return static_cast<IService*>(c.Resolve<ServiceComponent>()); }, "ServiceComponent"},
        {"shared component", [](Container& c, Service*) { (void)c.Bind<IService>().ToSharedComponent<ServiceComponent>(); },
         [](Container& c) { return c.Resolve<IService>(); }, "ServiceComponent"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A fresh container per case is needed because several cases bind IService, and a second
        // binding of it would be refused.
        Container c;
        c.AddExtension(std::make_unique<ComponentBindingExtension>(nullptr));
        Service placed;
        tc.bind(c, &placed);
        IService* first = tc.resolve(c);
        IService* second = tc.resolve(c);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->Kind(), tc.kind);
        // Only this case knows the expected address beforehand; the other completions make their
        // own object.
        if (std::string(tc.name) == "instance") {
            EXPECT_EQ(first, &placed);
        }
    }
}

TEST_F(ContainerTest, ANewSceneObjectIsMadeWithTheBindingAndInjectedBeforeItWakes) {
    (void)WithExtensions().Bind<IService>().ToSingle<Service>().Bind<ServiceComponent>().ToNewSceneObject();
    // Looked up before any Resolve, so finding the host shows that the binding itself made it. The
    // object carries the component type's name.
    GameObject* host = GameObject::Find("ServiceComponent");
    ASSERT_NE(host, nullptr);
    auto* component = host->GetComponent<ServiceComponent>();
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->HasAwoken());
    // Awake stores whether extra was already set. True here means injection ran first, with a new
    // Unrelated because that type is unbound.
    EXPECT_TRUE(component->extraSetOnAwake);
    EXPECT_EQ(container.Resolve<ServiceComponent>(), component);
}

TEST_F(ContainerTest, ChainedBindingsShareSingleAndSharedInstancesButNotNewSceneObjects) {
    WithExtensions();
    (void)container.Bind<IService>()
        .ToSharedComponent<ServiceComponent>()
        .Bind<ServiceComponent>()
        .ToSharedComponent()
        .Bind<Service>()
        .ToSingle();
    // Two bindings, one component: the shared completion reuses the ServiceComponent whichever
    // type is asked for.
    EXPECT_EQ(container.Resolve<IService>(), container.Resolve<ServiceComponent>());
    // Bindings are counted by bound type, so the two that share a component still count as two,
    // and Service makes three.
    EXPECT_EQ(container.BindingCount(), 3u);

    Container other;
    other.AddExtension(std::make_unique<ComponentBindingExtension>(nullptr));
    (void)other.Bind<IService>().ToNewSceneObject<ServiceComponent>().Bind<ServiceComponent>().ToNewSceneObject();
    // Unlike the shared completion, each ToNewSceneObject makes a component of its own, even for
    // the same component type.
    EXPECT_NE(other.Resolve<IService>(), other.Resolve<ServiceComponent>());

    // Plain singles need no extension. The Service made for IService is also the one given for
    // Service itself.
    Container singles;
    (void)singles.Bind<IService>().ToSingle<Service>().Bind<Service>().ToSingle();
    EXPECT_EQ(singles.Resolve<IService>(), singles.Resolve<Service>());
}

TEST_F(ContainerTest, AnUnboundConcreteTypeGetsAFreshInjectedInstancePerRequest) {
    Service service;
    (void)WithExtensions().Bind<IService>().ToInstance(&service);
    Helper* first = container.Resolve<Helper>();
    Helper* second = container.Resolve<Helper>();
    ASSERT_NE(first, nullptr);
    // Helper has no binding, so nothing is kept between requests, yet both instances receive the
    // one bound Service.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->service, &service);
    EXPECT_EQ(second->service, &service);
}

TEST_F(ContainerTest, AnUnboundComponentTypeLivesOnANewSceneObject) {
    (void)WithExtensions().Bind<IService>().ToSingle<Service>();
    // Counted after the binding, so the difference of one comes from the Resolve call alone.
    size_t before = ObjectCount();
    auto* component = container.Resolve<ServiceComponent>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(ObjectCount(), before + 1);
    EXPECT_EQ(component->gameObject()->GetScene(), SceneManager::GetActiveScene());
    EXPECT_TRUE(component->extraSetOnAwake);
    // A second request makes another component, as it does for an unbound plain class.
    EXPECT_NE(container.Resolve<ServiceComponent>(), component);
}

TEST_F(ContainerTest, ABindingToAnotherTypeAnswersAsThatTypeIsAnswered) {
    // Bound: the other type's own binding answers.
    WithExtensions();
    auto* placed = GameObject::Create("Placed")->AddComponent<ServiceComponent>();
    (void)container.Bind<IService>().To<ServiceComponent>().Bind<ServiceComponent>().ToInstance(placed);
    // IService was bound to ServiceComponent before that type had a binding of its own, so the
    // target is looked up at request time and not fixed when To is called.
    EXPECT_EQ(container.Resolve<IService>(), placed);
    // Unbound: its default resolution, made at each request.
    Container fresh;
    fresh.AddExtension(std::make_unique<ComponentBindingExtension>(nullptr));
    (void)fresh.Bind<IService>().To<ServiceComponent>();
    size_t before = ObjectCount();
    IService* first = fresh.Resolve<IService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind(), "ServiceComponent");
    EXPECT_EQ(ObjectCount(), before + 1);
    // With the target unbound, nothing is remembered: the second request makes a second component.
    EXPECT_NE(fresh.Resolve<IService>(), first);
}

TEST_F(ContainerTest, RequestsTheContainerCannotAnswerRaiseAClearError) {
    struct Case {
        const char* name;
        std::function<void(Container&)> request;
        const char* mentions;
    };
    // In the last case CycleA needs a fresh CycleB, which needs a fresh CycleA, and so on without
    // end. The container has to stop with an error before the call stack runs out.
    const Case cases[] = {
        {"unbound interface", [](Container& c) { c.Resolve<IService>(); }, "IService"},
        {"component without the extension", [](Container& c) { c.Resolve<ServiceComponent>(); }, "component-binding"},
        {"fresh instances that need each other", [](Container& c) { c.Resolve<CycleA>(); }, "too deep"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Container plain;
        // A try block is used in place of EXPECT_THROW because the message is checked too: it must
        // name what went wrong.
        try {
            tc.request(plain);
            ADD_FAILURE() << "no error";
        } catch (const ResolveError& err) {
            EXPECT_NE(std::string(err.what()).find(tc.mentions), std::string::npos) << err.what();
        }
    }
}

// The same two types fail when unbound. As singles they work because the CycleA still being filled
// is the one handed to CycleB, so following b and then a leads back to the start.
TEST_F(ContainerTest, SinglesThatReceiveEachOtherResolveToOnePair) {
    (void)container.Bind<CycleA>().ToSingle().Bind<CycleB>().ToSingle();
    CycleA* a = container.Resolve<CycleA>();
    ASSERT_NE(a->b, nullptr);
    EXPECT_EQ(a->b->a, a);
    EXPECT_EQ(container.Resolve<CycleB>(), a->b);
}

TEST_F(ContainerTest, RefusedBindingsRaiseAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        bool withExtension;
        std::function<void(Container&)> bind;
    };
    // All of these compile, so the mismatch between bound type and completion has to be caught
    // when the binding is made.
    const Case cases[] = {
        {"single of a type that does not derive", true, [](Container& c) { (void)c.Bind<IService>().ToSingle<Unrelated>(); }},
        {"scene object of a type that does not derive", true,
         [](Container& c) { (void)c.Bind<IService>().ToNewSceneObject<Unrelated>(); }},
        {"scene object of a plain class", true, [](Container& c) { (void)c.Bind<IService>().ToNewSceneObject<Service>(); }},
        {"shared component of a plain class", true, [](Container& c) { (void)c.Bind<Service>().ToSharedComponent(); }},
        {"single of a component", true, [](Container& c) { (void)c.Bind<IService>().ToSingle<ServiceComponent>(); }},
        {"single of an interface", true, [](Container& c) { (void)c.Bind<IService>().ToSingle(); }},
        {"missing instance", true, [](Container& c) { (void)c.Bind<IService>().ToInstance(nullptr); }},
        {"component completion without the extension", false,
         [](Container& c) { (void)c.Bind<IService>().ToNewSceneObject<ServiceComponent>(); }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Container c;
        if (tc.withExtension) c.AddExtension(std::make_unique<ComponentBindingExtension>(nullptr));
        size_t objects = ObjectCount();
        // The throw alone is not enough: a refused completion must also leave no binding and no
        // half-made object in the scene.
        EXPECT_THROW(tc.bind(c), BindingError);
        EXPECT_EQ(c.BindingCount(), 0u);
        EXPECT_EQ(ObjectCount(), objects);
    }
}

TEST_F(ContainerTest, ASecondBindingOfATypeAndBindingsAfterDisposalAreRefused) {
    WithExtensions();
    (void)container.Bind<IService>().ToSingle<Service>();
    IService* first = container.Resolve<IService>();
    size_t objects = ObjectCount();
    // The refused completion would add a scene object, so the unchanged count shows that none
    // stays behind, and the first binding keeps answering with its object.
    EXPECT_THROW((void)container.Bind<IService>().ToNewSceneObject<ServiceComponent>(), BindingError);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(container.Resolve<IService>(), first);
    container.Dispose();
    // Service has no binding of its own yet, so this refusal comes from the disposal and not from
    // a duplicate.
    EXPECT_THROW((void)container.Bind<Service>().ToSingle(), BindingError);
}

TEST_F(ContainerTest, InjectFillsFieldsThenCallsMethodsWithResolvedArguments) {
    (void)WithExtensions().Bind<IService>().ToSingle<Service>();
    // DerivedConsumer declares nothing itself; the injections come from the static function it
    // inherits from Consumer.
    auto* consumer = GameObject::Create("C")->AddComponent<DerivedConsumer>();
    container.Inject(consumer);
    EXPECT_EQ(consumer->service, container.Resolve<IService>());
    ASSERT_NE(consumer->helper, nullptr);
    // Helper is unbound and made on the spot, and its own service field is filled in the same
    // pass.
    EXPECT_EQ(consumer->helper->service, consumer->service);
    EXPECT_NE(consumer->extra, nullptr);
    // Construct records whether service and helper were set on entry, which proves that fields
    // come before methods.
    EXPECT_TRUE(consumer->fieldsSetBeforeMethod);
    EXPECT_EQ(consumer->constructedWith, consumer->service);
}

TEST_F(ContainerTest, InjectFillsWhatItCanAndNamesWhatItCannot) {
    auto* consumer = GameObject::Create("C")->AddComponent<Consumer>();
    try {
        container.Inject(consumer);
        ADD_FAILURE() << "no error";
    } catch (const ResolveError& err) {
        EXPECT_NE(std::string(err.what()).find("IService"), std::string::npos) << err.what();
    }
    // The service field is declared first and fails, yet extra, declared third, is still filled:
    // one failure does not end the pass, and the error is raised afterwards.
    EXPECT_EQ(consumer->service, nullptr);
    EXPECT_NE(consumer->extra, nullptr);
    EXPECT_TRUE(consumer->log.empty());  // the method's argument did not resolve: not called
}

TEST_F(ContainerTest, AnInstanceBindingToADestroyedComponentAnswersMissing) {
    auto* placed = GameObject::Create("Placed")->AddComponent<ServiceComponent>();
    (void)container.Bind<IService>().ToInstance(placed);
    EXPECT_EQ(container.Resolve<IService>(), placed);
    Object::Destroy(placed->gameObject());
    // Destroy is followed by a frame so that the removal has taken effect before the next request.
    eng.RunFrame(1.f / 60);
    // The binding remains but answers null, so a caller must be ready for null from an instance
    // binding.
    EXPECT_EQ(container.Resolve<IService>(), nullptr);
}

TEST_F(ContainerTest, TheEventCallerReachesOnlySinglesAlreadyMade) {
    (void)WithExtensions().Bind<Listener>().ToSingle();
    container.SendFrame();
    // Binding a single does not make it, and the event does not make it either, so the count stays
    // 0 until Resolve creates the listener.
    EXPECT_EQ(Listener::Record().frame, 0);
    container.Resolve<Listener>();
    container.SendFrame();
    container.SendLateFrame();
    container.SendPhysicsStep();
    EXPECT_EQ(Listener::Record().frame, 1);
    EXPECT_EQ(Listener::Record().late, 1);
    EXPECT_EQ(Listener::Record().physics, 1);
    container.Dispose();
    EXPECT_EQ(Listener::Record().dispose, 1);
    // After disposal the listener is no longer called, so the count stays at 1.
    container.SendFrame();
    EXPECT_EQ(Listener::Record().frame, 1);
}

}  // namespace

namespace {

TEST_F(ContainerTest, ANewSceneObjectWhoseFieldsCannotBeFilledIsBoundAndTheFailureRaised) {
    WithExtensions();
    // IService is unbound, so the service field cannot be filled. Unlike a BindingError, this
    // ResolveError comes after the component exists, and the binding is kept.
    EXPECT_THROW((void)container.Bind<SelfInjecting>().ToNewSceneObject(), ResolveError);
    ASSERT_TRUE(container.HasBinding<SelfInjecting>());
    auto* component = container.Resolve<SelfInjecting>();
    ASSERT_NE(component, nullptr);
    // The component wakes even though its injection failed.
    EXPECT_TRUE(component->HasAwoken());
}

}  // namespace
