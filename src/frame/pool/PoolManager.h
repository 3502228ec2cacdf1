#pragma once
// Per pool key, a template and a supply of inactive instances of it. Objects come out active at a
// given place and go back inactive; free instances are reused first in, first out. A pool grows
// when more are out than were made in advance, and never shrinks.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/ObjectPoolBase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
}

namespace Framework::Managers {

class PoolObject;

class PoolManager : public UI::ObjectPoolBase {
public:
    // One pooled scene object. Making the record deactivates the object.
    class ObjectInstance {
    public:
        explicit ObjectInstance(engine::GameObject* gameObject);
        engine::GameObject* GameObject() const { return gameObject; }
        PoolObject* poolObjectScript() const { return poolObject; }
        bool Alive() const;
        // Activates the object at the given place and tells its PoolObject it came out.
        void Place(const glm::vec3& position, const glm::quat& rotation);

    private:
        engine::GameObject* gameObject;
        int32_t gameObjectId;
        glm::vec3 position;
        glm::quat rotation;
        PoolObject* poolObject;
    };

    // The scene's pool manager: the stored one, or else the one found in the loaded scenes (then
    // stored). nullptr when there is none.
    static PoolManager* instance();

    // Registers a pool and makes `seedSize` instances in advance. A key registered before is ignored.
    void CreatePool(const std::string& poolKey, engine::GameObject* prefab, int seedSize) override;
    // Takes an instance out, active at the given world place; nullptr for an unknown key.
    engine::GameObject* GetObject(const std::string& poolKey, const glm::vec3& position, const glm::quat& rotation) override;
    // Puts an instance back. Objects without a PoolObject are ignored; an object that is not out
    // (returned twice) is refused with a warning and the pool is left as it is.
    void ReturnObjectToQueue(engine::GameObject* object) override;

    void OnDestroy() override;
    ~PoolManager() override;

    bool HasPool(const std::string& poolKey) const { return poolPrefabs.count(poolKey) > 0; }
    size_t FreeCount(const std::string& poolKey) const;
    size_t UsedCount(const std::string& poolKey) const;
    engine::GameObject* PoolParent(const std::string& poolKey) const;

private:
    ObjectInstance MakeInstance(const std::string& poolKey);
    void Forget();

    std::unordered_map<std::string, engine::GameObject*> poolPrefabs;
    std::unordered_map<std::string, engine::GameObject*> poolParents;
    std::unordered_map<std::string, std::deque<ObjectInstance>> poolFreeDictionary;
    std::unordered_map<std::string, std::unordered_map<int32_t, ObjectInstance>> poolUsedDictionary;

    static engine::WeakRef<PoolManager> _instance;
};

}  // namespace Framework::Managers
