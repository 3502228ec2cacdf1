/*
 * Ties each object to an engine: the constructor registers it with the current one and keeps the
 * id it gets back. Destroy only files a request with the object's own engine, while FindById and
 * IsAlive ask the current engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

Object::Object() : engine(&Engine::Current()) { instanceId = engine->RegisterObject(this); }

// Unregisters from its own engine, whichever engine is current at the time.
Object::~Object() { engine->UnregisterObject(this); }

void Object::Destroy(Object* object) { Destroy(object, 0.f); }

void Object::Destroy(Object* object, float delay) {
    // Tested before the object is touched, so a null pointer is simply ignored.
    if (!IsAlive(object)) return;
    object->OwnerEngine().RequestDestroy(object, delay);
}

Object* Object::FindById(int32_t id) {
    auto* e = Engine::CurrentOrNull();
    return e ? e->FindObject(id) : nullptr;
}

bool IsAlive(const Object* object) {
    if (!object) return false;
    auto* e = Engine::CurrentOrNull();
    if (!e) return false;
    return e->IsRegistered(object);
}

}  // namespace engine
