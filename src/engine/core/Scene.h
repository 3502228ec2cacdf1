#pragma once
// A loaded scene: a named set of root objects. A scene runs (its objects get callbacks) once it is
// activated; template storage never runs.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool running);

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsRunning() const { return running; }
    bool IsLoaded() const { return loaded; }
    const std::vector<GameObject*>& RootObjects() const;
    // Objects of this scene in creation order.
    std::vector<GameObject*> AllObjects() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    // Both constant time: a removed root leaves a hole that the next look at the roots closes.
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);

    std::string name;
    int buildIndex;
    bool running;
    bool loaded = true;
    mutable std::vector<GameObject*> roots;
    mutable size_t holes = 0;
};

}  // namespace engine
