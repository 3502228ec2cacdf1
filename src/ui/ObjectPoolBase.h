#pragma once
// What the UI takes from the scene's object pool. The frame's PoolManager implements it: the frame
// binds the views, so the views reach the pool without including the frame.
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace Framework::UI {

class ObjectPoolBase : public engine::Component {
public:
    // The pool of the running scenes, the persistent scene last, as the frame's own lookup finds
    // it; nullptr when there is none.
    static ObjectPoolBase* Current();

    virtual void CreatePool(const std::string& poolKey, engine::GameObject* prefab, int seedSize) = 0;
    virtual engine::GameObject* GetObject(const std::string& poolKey, const glm::vec3& position,
                                          const glm::quat& rotation) = 0;
    virtual void ReturnObjectToQueue(engine::GameObject* object) = 0;
};

}  // namespace Framework::UI
