/*
 * Keeps each object's placement relative to its parent and works out world values on demand by
 * walking up the chain; no world value is stored. World setters turn their input into local values
 * through the parent, and changes of placement raise a version counter. SetParent joins these
 * parts: it reads the world pose through the old parent, relinks, restores the pose through the
 * new one, lifts the version and then tells the engine about a change of activity.
 */
#include "engine/core/Transform.h"

#include "engine/core/Coordinates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

void Transform::Touch() { ++version; }

uint64_t Transform::Version() const {
    // Each version only grows and reparenting lifts it past the old sum, so the sum changes whenever
    // this transform or an ancestor moves.
    uint64_t v = 0;
    // With own version 3, parent 4 and root 2 the sum is 9; touching the root alone makes it 10
    // for everything below, with no walk down the tree.
    for (const Transform* t = this; t; t = t->parent) v += t->version;
    return v;
}

// Unlinks from the parent's children or, for a root, from its scene's root list. It leaves the
// transform in neither, so the caller must link it again.
void Transform::DetachFromParent() {
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent = nullptr;
    } else if (owner->scene) {
        owner->scene->RemoveRoot(owner);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // Activity, version and world pose all depend on the old ancestors, so they must be read
    // before DetachFromParent.
    bool wasActive = owner->ActiveInHierarchy();
    uint64_t oldVersion = Version();
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        if (parent->owner->scene != owner->scene) {
            // Moving into another scene: the whole subtree follows.
            Scene* target = parent->owner->scene;
            // The lambda is held in a std::function so that it can call itself for the children.
            // It runs after the detach, which still needed the old scene to remove a root from it.
            std::function<void(Transform*)> move = [&](Transform* t) {
                t->owner->scene = target;
                for (auto* c : t->children) move(c);
            };
            move(this);
        }
    } else if (owner->scene) {
        owner->scene->AddRoot(owner);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives 6 / 2 * -1 = -3. The small constants keep a zero parent scale from dividing by
        // zero or giving a zero sign.
        localScale = worldScale / glm::max(glm::abs(ps), glm::vec3(1e-9f)) * glm::sign(ps + glm::vec3(1e-12f));
    }
    Touch();
    // The new chain may have a smaller history than the old one: lift this version so the sum seen
    // here and below still grows, or a back-end would take the move for no move.
    uint64_t above = parent ? parent->Version() : 0;
    // With an old sum of 12, own version 3 and 4 above, 7 is too low, so the version becomes 12 -
    // 4 + 1 = 9 and the sum 13. The subtraction can't wrap, because the branch is taken only when
    // above is at most oldVersion.
    if (version + above <= oldVersion) version = oldVersion - above + 1;
    bool nowActive = owner->ActiveInHierarchy();
    if (auto* e = Engine::CurrentOrNull()) {
        // The engine hears of the change only once links, scene and pose are final, and only if
        // the activity really flipped.
        if (wasActive && !nowActive) e->HierarchyDeactivated(owner);
        if (!wasActive && nowActive) e->HierarchyActivated(owner);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto& s = parent->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& s = parent->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The range is clamped after this transform is taken out, so size() means the end. For A, B,
    // C, moving A to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Walks one path part at a time and returns null at the first part without a match. The first
// child of a given name wins; a later one of the same name isn't tried if the rest of the path
// fails.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // Empty parts stay where they are, so "Body//Arm" and "Body/" work and an empty path
        // returns this transform. The <= in the loop lets the empty part after a final slash
        // through.
        if (part.empty() || part == ".") {
            next = current;
        } else {
            for (auto* c : current->children)
                if (c->owner->Name() == part) {
                    next = c;
                    break;
                }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale = s;
    Touch();
}
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Read from right to left: scale, rotate, then move. With scale 2, no rotation and position x
    // = 5, the local point x = 1 lands at 7 in the parent's space.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1), localScale);
    return parent ? parent->LocalToWorldMatrix() * m : m;
}
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    return parent ? glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition, 1)) : localPosition;
}
void Transform::SetPosition(const glm::vec3& p) {
    localPosition = parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(p, 1)) : p;
    Touch();
}
glm::quat Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }
void Transform::SetRotation(const glm::quat& q) {
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    Touch();
}
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
glm::vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// Holds only while the parent and its ancestors stay put; take a new frame after any of them
// moves.
Transform::ParentFrame Transform::FrameOfParent() const {
    return {parent->WorldToLocalMatrix(), glm::inverse(parent->Rotation())};
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q, const ParentFrame& frame) {
    localPosition = glm::vec3(frame.worldToLocal * glm::vec4(p, 1));
    // Two touches, as the plain overload makes through its two setters, so both raise the version
    // by the same amount.
    Touch();
    localRotation = glm::normalize(frame.inverseRotation * q);
    Touch();
}

glm::vec3 Transform::Right() const { return Rotation() * VEC_RIGHT; }
glm::vec3 Transform::Up() const { return Rotation() * VEC_UP; }
glm::vec3 Transform::Forward() const { return Rotation() * VEC_FORWARD; }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length stays in world units.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat r = EulerToQuat(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation * r);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - Position();
    // A target closer than about 1e-6 gives no direction to normalize, so the rotation is kept.
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(up, f);
    // When up is parallel to the view direction their cross product vanishes. Looking straight up
    // with the default up, the z axis steps in and gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // Columns are the world directions of local x, y, z.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
