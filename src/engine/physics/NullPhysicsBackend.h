/*
 * Answers the whole back-end interface with fixed results, so callers run their usual paths
 * without a simulation. Creation calls still hand out distinct handles, while state and pose
 * queries answer false and leave their outputs untouched. Only gravity and the layer table are
 * real state: they start from the given settings and read back what was last set.
 */
#pragma once
// A back-end that simulates nothing: bodies stay where game code puts them, nothing touches and ray
// casts hit nothing. For runs and tests that want the scene's physics components without physics.
#include "engine/physics/IPhysicsBackend.h"

namespace engine {

class NullPhysicsBackend : public IPhysicsBackend {
public:
    static std::unique_ptr<IPhysicsBackend> Create(const PhysicsSettings& settings);
    explicit NullPhysicsBackend(const PhysicsSettings& settings) : settings(settings) {}

    // World 1, a fresh index and generation 1. The counter is shared with bodies and joints, so
    // creating a shape, a body and a joint in turn gives indices 0, 1 and 2.
    ShapeId CreateShape(const ShapeDescription&, BodyId, const Pose&) override { return {1, next++, 1}; }
    void DestroyShape(ShapeId) override {}
    void SetShapeMaterial(ShapeId, float, float) override {}
    void SetShapeLayer(ShapeId, int) override {}
    bool MoveStaticShape(ShapeId, const Pose&) override { return true; }
    bool GetShapeBounds(ShapeId, glm::vec3&, glm::vec3&) const override { return false; }

    BodyId CreateBody(const BodyDescription&) override { return {1, next++, 1}; }
    void BuildBody(BodyId, const Pose&, std::span<const PlacedShape>, std::span<const PlacedShape>) override {}
    void DestroyBody(BodyId) override {}
    void SetBodySettings(BodyId, const BodyDescription&) override {}
    void SetBodyDrag(BodyId, float, float) override {}
    bool GetBodyState(BodyId, BodyState&) const override { return false; }
    bool GetBodyPointVelocity(BodyId, const glm::vec3&, glm::vec3&) const override { return false; }
    // False tells the caller there is no simulated pose to take over, so the object keeps its own.
    bool ReadBodyPose(BodyId, bool, Pose&) const override { return false; }
    void PlaceBody(BodyId, const Pose&) override {}
    // Reports full success and leaves `reached` unwritten; that output matters for Stopped and
    // Refused.
    MoveResult MoveBody(BodyId, const Pose&, Pose&) override { return MoveResult::Moved; }
    void SetBodyVelocity(BodyId, const glm::vec3&) override {}
    void SetBodyAngularVelocity(BodyId, const glm::vec3&) override {}
    void AddBodyForce(BodyId, const glm::vec3&, ForceMode) override {}
    void AddBodyForceAtPosition(BodyId, const glm::vec3&, const glm::vec3&, ForceMode) override {}
    void AddBodyTorque(BodyId, const glm::vec3&, ForceMode) override {}
    void AddBodyExplosionForce(BodyId, float, const glm::vec3&, float, float, ForceMode) override {}
    void SleepBody(BodyId) override {}
    void WakeBody(BodyId) override {}

    JointId CreateJoint() override { return {1, next++, 1}; }
    // A joint never counts as built here, in line with IsJointBuilt, and `frames` is not filled
    // in.
    bool BuildJoint(JointId, const JointDescription&, JointFrames&) override { return false; }
    bool IsJointBuilt(JointId) const override { return false; }
    void UnbuildJoint(JointId) override {}
    void DestroyJoint(JointId) override {}
    bool SetJointTarget(JointId, const glm::quat&) override { return false; }
    bool NeedsBuild() const override { return false; }
    void FinishBuild() override {}

    void Step(float) override {}
    // Step never adds to this list or to contacts, so both stay empty.
    const std::vector<ContactChange>& Changes() const override { return changes; }
    const std::vector<ShapeContact>& Contacts() const override { return contacts; }

    glm::vec3 Gravity() const override { return settings.gravity; }
    void SetGravity(const glm::vec3& g) override { settings.gravity = g; }
    const LayerCollisionTable& Layers() const override { return settings.layers; }
    void SetLayerCollision(int a, int b, bool collide) override;
    void Raycast(const glm::vec3&, const glm::vec3&, float, uint32_t, bool, bool, std::vector<ShapeHit>& out) override {
        // Needed even with no hits to report, or a list reused by the caller would keep those of
        // an earlier cast.
        out.clear();
    }

private:
    // A copy, so later changes to gravity or layers stay within this back-end.
    PhysicsSettings settings;
    uint32_t next = 0;
    std::vector<ContactChange> changes;
    std::vector<ShapeContact> contacts;
};

}  // namespace engine
