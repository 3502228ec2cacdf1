#pragma once
// Small types the container tests bind, resolve and inject.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/ContextRoot.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IFocusListener.h"
#include "engine/di/IFrameListener.h"
#include "engine/di/ILateFrameListener.h"
#include "engine/di/IPauseListener.h"
#include "engine/di/IPhysicsStepListener.h"
#include "engine/di/IQuitListener.h"
#include "engine/di/Injections.h"

#include <functional>
#include <string>
#include <vector>

namespace di_test {

using engine::di::Injections;

class IService {
public:
    virtual ~IService() = default;
    virtual std::string Kind() const = 0;
};

class Service : public IService {
public:
    std::string Kind() const override { return "Service"; }
};

// Not an IService.
class Unrelated {
public:
    virtual ~Unrelated() = default;
};

// An unbound plain class that receives the service in turn.
class Helper {
public:
    IService* service = nullptr;
    static void DeclareInjections(Injections<Helper>& in) { in.Field(&Helper::service); }
};

// A component that could be an IService.
class ServiceComponent : public engine::Component, public IService {
public:
    std::string Kind() const override { return "ServiceComponent"; }
    Unrelated* extra = nullptr;
    bool extraSetOnAwake = false;
    void Awake() override { extraSetOnAwake = extra != nullptr; }
    static void DeclareInjections(Injections<ServiceComponent>& in) { in.Field(&ServiceComponent::extra); }
};

class Consumer : public engine::Component {
public:
    IService* service = nullptr;
    Helper* helper = nullptr;
    Unrelated* extra = nullptr;
    IService* constructedWith = nullptr;
    bool fieldsSetBeforeMethod = false;
    std::vector<std::string> log;

    void Construct(IService* s, Helper* h) {
        fieldsSetBeforeMethod = service != nullptr && helper != nullptr;
        constructedWith = s;
        log.push_back("Construct");
    }
    static void DeclareInjections(Injections<Consumer>& in) {
        in.Field(&Consumer::service).Field(&Consumer::helper).Field(&Consumer::extra).Method(&Consumer::Construct);
    }
};

// Injects itself when it starts, as the game's components do.
class SelfInjecting : public engine::Component {
public:
    IService* service = nullptr;
    void Start() override;
    static void DeclareInjections(Injections<SelfInjecting>& in) { in.Field(&SelfInjecting::service); }
};

// Inherits its base's declared injections.
class DerivedConsumer : public Consumer {};

// Unbound types that need fresh instances of each other.
class CycleB;
class CycleA {
public:
    CycleB* b = nullptr;
    static void DeclareInjections(Injections<CycleA>& in);
};
class CycleB {
public:
    CycleA* a = nullptr;
    static void DeclareInjections(Injections<CycleB>& in) { in.Field(&CycleB::a); }
};
inline void CycleA::DeclareInjections(Injections<CycleA>& in) { in.Field(&CycleA::b); }

struct Calls {
    int frame = 0, late = 0, physics = 0, quit = 0, dispose = 0;
    std::vector<bool> focus, pause;
};

class Listener : public engine::di::IFrameListener,
                 public engine::di::ILateFrameListener,
                 public engine::di::IPhysicsStepListener,
                 public engine::di::IFocusListener,
                 public engine::di::IPauseListener,
                 public engine::di::IQuitListener,
                 public engine::di::IDisposable {
public:
    static Calls& Record() {
        static Calls calls;
        return calls;
    }
    void FrameTick() override { ++Record().frame; }
    void LateFrameTick() override { ++Record().late; }
    void PhysicsStepTick() override { ++Record().physics; }
    void FocusChanged(bool f) override { Record().focus.push_back(f); }
    void PauseChanged(bool p) override { Record().pause.push_back(p); }
    void Quitting() override { ++Record().quit; }
    void Dispose() override { ++Record().dispose; }
};

class DisposableComponent : public engine::Component, public engine::di::IDisposable {
public:
    static int& Disposed() {
        static int count = 0;
        return count;
    }
    void Dispose() override { ++Disposed(); }
};

// A root placed in a scene file: binds IService to a single Service.
class ServiceRoot : public engine::di::ContextRoot {
protected:
    void SetupContainers() override;
};

// A root whose bindings a test gives.
class TestRoot : public engine::di::ContextRoot {
public:
    std::function<void(engine::di::Container&)> bind;
    int initCalls = 0;

protected:
    void SetupContainers() override;
    void Init() override { ++initCalls; }
};

void RegisterDiTestComponents();
// A root on a new object of `scene` (the active scene when null) with the given bindings.
TestRoot* MakeRoot(std::function<void(engine::di::Container&)> bind, engine::Scene* scene = nullptr);

}  // namespace di_test
