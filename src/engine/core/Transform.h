#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}

    GameObject* gameObject() const { return owner; }

    // Hierarchy
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Child by name or by a slash-separated path ("Body/Arm/Muzzle"), inactive children included.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* Root();

    // Local placement
    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // The parent's frame worked out once, for setting the world poses of several of its children in
    // a row; the same numbers as SetPositionAndRotation. Only for a transform that has a parent.
    struct ParentFrame {
        glm::mat4 worldToLocal{1};
        glm::quat inverseRotation{1, 0, 0, 0};
    };
    ParentFrame FrameOfParent() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q, const ParentFrame& frame);

    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Grows whenever this transform or an ancestor moved, reparenting included; back-ends compare it
    // to stay in sync.
    uint64_t Version() const;

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    void DetachFromParent();

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1};
    uint64_t version = 1;
};

}  // namespace engine
