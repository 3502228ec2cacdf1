#pragma once
// Base of every engine object (scene objects and components). Ids are never reused, so a WeakRef
// can tell a destroyed object from a live one even after its memory is reused.
#include <cstdint>
#include <string>

namespace engine {

class Engine;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return instanceId; }
    // The engine this object was made in (and is registered with).
    Engine& OwnerEngine() const { return *engine; }
    // True once Destroy was asked for; the object stays present until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    // Destroys a scene object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    // Destroys after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay);

    // Looks up a live object by id; nullptr once it has been freed.
    static Object* FindById(int32_t id);

private:
    Engine* engine;
    int32_t instanceId;

protected:
    friend class Engine;
    // After the id so that it and a component's flags share the id's padding: the frame loop walks
    // thousands of components, and each byte of them costs cache.
    bool destroyRequested = false;
};

// The engine's "is alive" test: false for nullptr and for objects already freed.
bool IsAlive(const Object* object);

// Non-owning reference that notices when its target has been freed.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : ptr(object), id(object ? object->GetInstanceID() : 0) {}
    T* Get() const { return (ptr && Object::FindById(id) == static_cast<const Object*>(ptr)) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& other) const { return Get() == other.Get(); }

private:
    T* ptr = nullptr;
    int32_t id = 0;
};

}  // namespace engine
