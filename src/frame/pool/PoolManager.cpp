/*
 * Keeps, per key, a template, a parent object, a queue of free records and a map of the records
 * that are out, by instance id. CreatePool must come first for a key; GetObject then moves a
 * record from the queue to the map, and ReturnObjectToQueue moves it back. The key travels on the
 * object's PoolObject, which is how a return finds its pool.
 */
#include "frame/pool/PoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "frame/pool/PoolObject.h"

namespace Framework::Managers {

engine::WeakRef<PoolManager> PoolManager::_instance;

namespace {

PoolManager* FindInScene(engine::Scene* scene) {
    if (!scene || !scene->IsRunning()) return nullptr;
    for (engine::GameObject* root : scene->RootObjects())
        if (auto* found = root->GetComponentInChildren<PoolManager>()) return found;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- ObjectInstance

PoolManager::ObjectInstance::ObjectInstance(engine::GameObject* go)
    : gameObject(go),
      gameObjectId(go->GetInstanceID()),
      position(go->transform()->Position()),
      rotation(go->transform()->Rotation()),
      poolObject(go->GetComponent<PoolObject>()) {
    // A record starts with its object inactive, so seeded instances stay out of play until Place
    // turns them on.
    go->SetActive(false);
}

// Looks the object up by the id saved at construction and only compares the pointer, which must
// not be followed once the object is destroyed.
bool PoolManager::ObjectInstance::Alive() const { return engine::Object::FindById(gameObjectId) == gameObject; }

void PoolManager::ObjectInstance::Place(const glm::vec3& p, const glm::quat& r) {
    position = p;
    rotation = r;
    gameObject->SetActive(true);
    gameObject->transform()->SetPositionAndRotation(p, r);
    // Comes last, so an override of OnAwake finds the object active and already in place.
    if (engine::IsAlive(poolObject)) poolObject->OnAwake();
}

// ---------------------------------------------------------------- PoolManager

PoolManager* PoolManager::instance() {
    if (PoolManager* stored = _instance.Get()) return stored;
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return nullptr;
    PoolManager* found = nullptr;
    for (auto& scene : eng->Scenes())
        if ((found = FindInScene(scene.get()))) break;
    if (!found) found = FindInScene(eng->PersistentScene());
    // A failed search stores an empty reference, so the next call searches again.
    _instance = engine::WeakRef<PoolManager>(found);
    return found;
}

void PoolManager::CreatePool(const std::string& poolKey, engine::GameObject* prefab, int seedSize) {
    if (poolPrefabs.count(poolKey)) return;
    if (!engine::IsAlive(prefab)) {
        engine::Log::Error("PoolManager: pool \"" + poolKey + "\" has no template");
        return;
    }
    poolPrefabs[poolKey] = prefab;
    auto* poolObject = prefab->GetComponent<PoolObject>();
    if (!poolObject) poolObject = prefab->AddComponent<PoolObject>();
    // Written on the template before the first copy is made, so that instances carry the key they
    // are returned under.
    poolObject->poolKey = poolKey;
    poolFreeDictionary[poolKey];
    poolUsedDictionary[poolKey];
    if (!engine::IsAlive(PoolParent(poolKey))) {
        engine::GameObject* parent = engine::GameObject::Create(poolKey + " pool", gameObject()->GetScene());
        parent->transform()->SetParent(transform());
        poolParents[poolKey] = parent;
    }
    // A seed size of zero or less makes nothing; the pool then fills on demand through GetObject.
    for (int i = 0; i < seedSize; ++i) poolFreeDictionary[poolKey].push_back(MakeInstance(poolKey));
}

// Expects a registered key whose template and parent still exist.
PoolManager::ObjectInstance PoolManager::MakeInstance(const std::string& poolKey) {
    engine::GameObject* go = engine::Instantiate(poolPrefabs[poolKey]);
    ObjectInstance record(go);
    go->transform()->SetParent(poolParents[poolKey]->transform());
    return record;
}

engine::GameObject* PoolManager::GetObject(const std::string& poolKey, const glm::vec3& position,
                                           const glm::quat& rotation) {
    if (!poolPrefabs.count(poolKey)) return nullptr;
    auto& free = poolFreeDictionary[poolKey];
    // Instances destroyed by someone else while free are dropped rather than handed out.
    while (!free.empty() && !free.front().Alive()) free.pop_front();
    // The template matters only when a new copy is needed; while free instances remain, the pool
    // keeps working without it.
    if (free.empty() && !engine::IsAlive(poolPrefabs[poolKey])) {
        engine::Log::Error("PoolManager: the template of pool \"" + poolKey + "\" is gone");
        return nullptr;
    }
    // With two instances seeded and both out, a third call finds the queue empty and makes a new
    // one. It joins the queue on its return, so the pool then holds three.
    ObjectInstance record = free.empty() ? MakeInstance(poolKey) : free.front();
    if (!free.empty()) free.pop_front();
    // Listed as out before Place runs, so an OnAwake that returns the object at once finds it in
    // the map.
    poolUsedDictionary[poolKey].insert_or_assign(record.GameObject()->GetInstanceID(), record);
    record.Place(position, rotation);
    return record.GameObject();
}

void PoolManager::ReturnObjectToQueue(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return;
    auto* poolObject = object->GetComponent<PoolObject>();
    if (!poolObject) return;
    const std::string key = poolObject->poolKey;
    auto used = poolUsedDictionary.find(key);
    // A second return of the same object finds its id already erased and stops here, so the queue
    // cannot hold one object twice.
    if (used == poolUsedDictionary.end() || !used->second.count(object->GetInstanceID())) {
        engine::Log::Warning("PoolManager: \"" + object->Name() + "\" is not out of pool \"" + key +
                             "\" (returned twice?); the return is ignored");
        return;
    }
    // A lifetime return still pending from an earlier trip out must not cut a later one short.
    poolObject->CancelInvoke("Done");
    object->SetActive(false);
    auto record = used->second.find(object->GetInstanceID());
    // Copied into the queue before the erase, which ends the life of the map's record.
    poolFreeDictionary[key].push_back(record->second);
    used->second.erase(record);
}

// May include instances destroyed while free, since GetObject drops those only when they reach the
// front.
size_t PoolManager::FreeCount(const std::string& poolKey) const {
    auto it = poolFreeDictionary.find(poolKey);
    return it == poolFreeDictionary.end() ? 0 : it->second.size();
}

size_t PoolManager::UsedCount(const std::string& poolKey) const {
    auto it = poolUsedDictionary.find(poolKey);
    return it == poolUsedDictionary.end() ? 0 : it->second.size();
}

engine::GameObject* PoolManager::PoolParent(const std::string& poolKey) const {
    auto it = poolParents.find(poolKey);
    return it == poolParents.end() ? nullptr : it->second;
}

// Clears the stored reference only when it points to this manager, so the end of a second manager
// leaves the current one in place. Running from both OnDestroy and the destructor does no harm.
void PoolManager::Forget() {
    if (_instance.Get() == this) _instance = engine::WeakRef<PoolManager>();
}

void PoolManager::OnDestroy() { Forget(); }

PoolManager::~PoolManager() { Forget(); }

}  // namespace Framework::Managers
