#pragma once
// The running engine: owns scenes and objects, its scheduler of timed calls and routines, its
// systems and per-engine state, and drives one frame in this order:
// input events -> scene loads due -> physics steps (physics-step calls, one simulation step,
// contact and trigger reports) as many as scaled time owes -> starts -> per-frame calls ->
// routines after a frame or a scaled wait -> timed calls due -> tweens -> late-frame calls ->
// rendering -> end-of-frame routines -> destruction of what was destroyed this frame.
// A frame counts at most the scaled time of 20 physics steps, so game time and physics agree.
#include "engine/core/Coroutine.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Engine;
class Object;
class GameObject;
class Component;
class Scene;

// The phases of the frame in which engine systems run, in frame order.
enum class FramePhase : uint8_t {
    InputEvents,   // the frame's input events are read
    UiEvents,      // pointer events of the UI, from the input just read
    PhysicsSteps,  // per physics step: one simulation step, then contact and trigger reports
    Tweens,        // after the timed calls
    LateFrame,     // after the late-frame calls (sound follows what moved)
    Rendering,
};

// A facility back-end hooked into the frame loop (physics, rendering, input, tweens, audio). The
// engine calls its systems in the order of their phases; systems of one phase in the order they
// were added. A system leaves the engine it was added to when it is destroyed.
class IEngineSystem {
public:
    IEngineSystem() = default;
    IEngineSystem(const IEngineSystem&) = delete;
    IEngineSystem& operator=(const IEngineSystem&) = delete;
    virtual ~IEngineSystem();
    virtual FramePhase Phase() const = 0;
    virtual void PollInput() {}
    // One simulation step of `step` seconds, then contact and trigger reports.
    virtual void PhysicsStep(float step) {}
    virtual void UpdateTweens() {}
    virtual void LateFrame() {}
    virtual void Render() {}
    // A scene is about to be unloaded (its objects are still present).
    virtual void SceneUnloading(Scene& scene) {}

    // The engine this system was added to; nullptr before, after removal, or once it is gone.
    Engine* AddedTo() const { return addedTo; }

private:
    friend class Engine;
    Engine* addedTo = nullptr;
};

class Engine {
public:
    // `sceneBuilder` fills the scenes it loads (engine/data: SceneFiles()); without one a scene
    // load fails with an error.
    explicit Engine(std::unique_ptr<ISceneBuilder> sceneBuilder = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame of `unscaledDelta` seconds.
    void RunFrame(float unscaledDelta);
    // Runs `count` frames of the same length.
    void RunFrames(int count, float unscaledDelta = 1.f / 60.f);

    // Adds a system in its phase (leaving an engine it was in before).
    void AddSystem(IEngineSystem* system);
    void RemoveSystem(IEngineSystem* system);
    // The way to find a system of the engine: the first of type T, or nullptr.
    template <typename T>
    T* FindSystem() const {
        for (auto* s : systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Per-engine state of a facility (its lists of cameras, lights, canvases, its settings and
    // queues): made on first use, destroyed with the engine after its scenes. Two engines never
    // share it.
    template <typename T>
    T& State() {
        const size_t slot = StateSlot<T>();
        if (slot >= states.size()) states.resize(slot + 1);
        if (!states[slot]) states[slot] = std::make_unique<StateHolder<T>>();
        return static_cast<StateHolder<T>*>(states[slot].get())->value;
    }

    TimeState& GetTime() { return time; }
    void SetAssetDir(const std::string& dir) { assetDir = dir; }
    const std::string& AssetDir() const { return assetDir; }
    // The user data folder (preferences, logs, screenshots); empty when there is none this run.
    void SetDataDir(const std::string& dir) { dataDir = dir; }
    const std::string& DataDir() const { return dataDir; }

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Whether the frame is reading its input (the systems' PollInput: input events, UI events):
    // what that starts runs in this very frame.
    bool ReadingInput() const { return readingInput; }

    // Engine-wide notifications of the application state.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Errors of scene loads that failed (a bad scene file); the shell reports them.
    const std::vector<std::string>& LoadErrors() const { return loadErrors; }

    // Objects by id, and whether an object is still one of this engine's.
    Object* FindObject(int32_t id) const;
    bool IsRegistered(const Object* object) const { return liveAddresses.count(object) > 0; }
    // Destroys at once, without waiting for the end of the frame (loaders undoing a failed build).
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);

    // Timed calls and routines.
    Scheduler& GetScheduler() { return *scheduler; }

    // Scenes.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    Scene* ActiveScene() const { return activeScene; }
    Scene* TemplateStorage() const { return templateScene.get(); }
    Scene* PersistentScene();
    Notification<Scene*, Scene*> activeSceneChanged;
    Notification<Scene*, LoadSceneMode> sceneLoaded;
    Notification<Scene*> sceneUnloaded;

    // The per-frame lists (tests and benchmarks look at them).
    const std::vector<Component*>& UpdateList();
    // The id of the newest object: a frame that made objects moves it.
    int32_t NewestObjectId() const { return nextObjectId; }

private:
    // The object lifecycle, driven by the core types that own each step.
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class Instantiator;

    int32_t RegisterObject(Object* object);
    void UnregisterObject(Object* object);
    GameObject* NewGameObject(const std::string& name, Scene* scene);
    void ComponentAdded(Component* c);
    void ComponentStateChanged() { listsDirty = true; }
    void QueueStart(Component* c);
    void RequestDestroy(Object* object, float delay);
    // Activation changed under `root`: wake, enable or disable what changed.
    void HierarchyActivated(GameObject* root);
    void HierarchyDeactivated(GameObject* root);
    void AwakeComponent(Component* c);
    void DisableComponent(Component* c);
    // Wakes and enables the objects of a scene that was just filled, then marks it running.
    void ActivateScene(Scene* scene);
    void ActivateObjects(const std::vector<GameObject*>& objects);
    bool IsUpdating() const { return updating; }
    // While constructing (instantiating a tree), added components wait to wake until the tree is whole.
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction() { --constructionDepth; }

    // Lists of objects for walks over a subtree, which may run inside one another (an enable that
    // activates more objects): one pair of lists per level, kept, so a walk takes nothing from the heap.
    struct WalkLists {
        std::vector<GameObject*> objects;
        std::vector<int32_t> ids;
    };
    class WalkScope {
    public:
        explicit WalkScope(Engine& e);
        ~WalkScope() {
            // The ids follow the objects' room in the frame that grew it, not in a later destroy.
            if (ids.capacity() < objects.capacity()) ids.reserve(objects.capacity());
            --engine.walkDepth;
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        std::vector<GameObject*>& objects;
        std::vector<int32_t>& ids;

    private:
        Engine& engine;
        static WalkLists& Take(Engine& e);
        explicit WalkScope(Engine& e, WalkLists& lists);
    };

    // Scene bookkeeping behind SceneManager.
    void SetActiveSceneInternal(Scene* scene);
    void MoveToScene(GameObject* go, Scene* scene);
    std::vector<std::string>& BuildList() { return buildList; }
    Scene* CreateRunningScene(const std::string& name, int buildIndex);
    void QueueSceneLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op, bool async);
    void QueueSceneUnload(Scene* scene, std::shared_ptr<AsyncOperation> op);
    void UnloadScene(Scene* scene);

    struct StateBase {
        virtual ~StateBase() = default;
        virtual void Release() = 0;
    };
    // A state with Release() lets go of what it holds for the engine's objects while they exist.
    template <typename T>
    struct StateHolder : StateBase {
        T value{};
        void Release() override {
            if constexpr (requires(T& t) { t.Release(); }) value.Release();
        }
    };
    static size_t NextStateSlot();
    template <typename T>
    static size_t StateSlot() {
        static const size_t slot = NextStateSlot();  // which kind of state, not the state itself
        return slot;
    }

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool async;
        Scene* built = nullptr;  // loaded, waiting for activation
        std::vector<GameObject*> builtObjects;
    };
    struct PendingDestroy {
        Object* object;
        int32_t id;
        double due;
    };

    void ProcessSceneLoads();
    bool BuildScene(PendingLoad& load);
    void FinishSceneLoad(PendingLoad& load);
    void RunPhysicsSteps();
    float CappedScaledDelta(float scaledDelta) const;
    void RunStarts();
    void RunUpdate(uint32_t bit, void (Component::*call)());
    void ProcessDestroys();
    void FreeGameObject(GameObject* go);
    void ForgetComponent(Component* c);
    void RebuildLists();

    TimeState time;
    std::string assetDir;
    std::string dataDir;
    bool quitRequested = false;
    bool readingInput = false;
    std::vector<IEngineSystem*> systems;

    std::unordered_map<int32_t, Object*> objectsById;
    std::unordered_set<const Object*> liveAddresses;
    int32_t nextObjectId = 0;
    uint64_t nextSequence = 0;
    uint64_t nextGameObjectIndex = 0;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> ownedObjects;

    std::vector<Component*> allComponents;  // empty slots are closed by the next rebuild
    size_t componentHoles = 0;
    std::vector<Component*> updateList, lateList, fixedList;
    bool listsDirty = true;
    bool sortDirty = false;
    bool updating = false;
    static constexpr size_t RESERVED_STARTS = 256;
    std::vector<std::pair<Component*, int32_t>> startQueue, startBatch, startLive;
    int constructionDepth = 0;
    std::vector<std::unique_ptr<WalkLists>> walkLists;
    size_t walkDepth = 0;
    // The first levels of walk lists hold room for every object there is, made as objects are made,
    // so a walk in a frame that makes nothing (a panel shown, a pile cleared) finds its room.
    static constexpr size_t ROOMY_WALK_LEVELS = 4;
    size_t walkRoom = 0;
    void MakeWalkRoom(size_t objects);

    std::unique_ptr<Scheduler> scheduler;

    static constexpr size_t RESERVED_DESTROYS = 256;
    std::vector<PendingDestroy> destroyQueue, destroyDue, destroyLater;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> templateScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* activeScene = nullptr;
    std::vector<std::string> buildList;
    std::vector<PendingLoad> pendingLoads;
    std::vector<std::pair<Scene*, std::shared_ptr<AsyncOperation>>> pendingUnloads;
    std::vector<std::string> loadErrors;
    std::unique_ptr<ISceneBuilder> sceneBuilder;

    std::vector<std::unique_ptr<StateBase>> states;
    Engine* previous = nullptr;
};

// The current engine's system of type T, or nullptr (also when there is no engine).
template <typename T>
T* FindSystem() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSystem<T>() : nullptr;
}

}  // namespace engine
