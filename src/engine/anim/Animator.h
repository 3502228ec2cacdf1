#pragma once
// Keyframed animation of named bones, played by named states.
//
//   Template data (the enemy):
//     {"type": "Animator", "defaultState": "Idle", "speed": 1,
//      "states": [{"name": "Idle",  "clip": {"asset": "Animations/EnemyIdle"}},
//                 {"name": "Shoot", "clip": {"asset": "Animations/EnemyShoot"}, "next": "Idle"}]}
//   Code:
//     auto* animator = GetComponent<engine::Animator>();
//     animator->Play("Shoot");            // restarts the state; false (and logged) when unknown
//     animator->SetEnabled(false);        // no more poses, no more events (resumes where it was)
//     animator->CurrentState();           // "Shoot"; when it ends: its "next" state, or it holds its last pose
//
// A clip (assets/Animations/<Name>.json) holds tracks of local positions and rotations (Euler
// degrees) for bones, which are descendants of the animator's object found by name (a name with
// "/" is a path from the object). A bone that is not there is skipped, so one clip serves figures
// with fewer bones. Events at a clip time call an operation registered for the timed calls
// (TypeBuilder::Method) on every component of the animator's object that has it:
//     {"length": 1.0, "loop": true,
//      "tracks": [{"bone": "Spine", "rotation": [{"time": 0, "value": [0, 0, 0]}, ...],
//                                   "position": [{"time": 0, "value": [0, 1, 0]}, ...]}],
//      "events": [{"time": 0.5, "call": "ShootFX"}]}
// Positions interpolate linearly, rotations by slerp; an event is raised once each time the play
// head reaches its time (once per loop for looping clips). The pose is applied in LateUpdate,
// before other components' LateUpdate, so followers read this frame's pose.
#include "engine/core/Component.h"
#include "engine/data/Asset.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct PositionKey {
    float time = 0;
    glm::vec3 value{0};
};
struct RotationKey {
    float time = 0;
    glm::quat value{1, 0, 0, 0};
};
struct BoneTrack {
    std::string bone;
    std::vector<PositionKey> positions;  // empty: the bone's position is left alone
    std::vector<RotationKey> rotations;  // empty: the bone's rotation is left alone
};
struct AnimationEvent {
    float time = 0;
    std::string call;
};

class AnimationClip : public Asset {
public:
    float length = 0;
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    // Throws DataError naming `file` and the JSON path of what is wrong.
    static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file);
    static std::unique_ptr<Asset> LoadAsset(const std::string& path, const std::string& fullPath);

    static glm::vec3 SamplePosition(const std::vector<PositionKey>& keys, float time);
    static glm::quat SampleRotation(const std::vector<RotationKey>& keys, float time);
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1;
    std::string next;  // a non-looping state goes on to this one when it ends (empty: holds its last pose)
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    float speed = 1;

    // Starts a state from its beginning; an unknown name is logged and changes nothing.
    bool Play(const std::string& stateName);
    bool HasState(const std::string& stateName) const;
    // Empty before the first frame with no state to play.
    const std::string& CurrentState() const;
    // Time into the current clip (wrapped for looping clips, held at the end otherwise).
    float StateTime() const;
    // A non-looping state that reached its end.
    bool IsFinished() const;

    void Start() override;
    void LateUpdate() override;

private:
    const AnimatorState* Current() const;
    void Advance(float dt);
    // Events in [from, to] (from excluded unless includeFrom); false when one stopped the pass.
    bool RaiseEvents(const AnimationClip& clip, double from, double to, bool includeFrom, uint64_t gen);
    void CallOnObject(const std::string& operation);
    // The receivers of an event, kept so events take nothing from the heap; an event raised from
    // inside another's call takes a list of its own.
    std::vector<Component*> receiverScratch;
    bool calling = false;
    void ApplyPose();
    void BindBones();

    int current = -1;
    double time = 0;         // into the clip, 0..length
    bool fresh = false;      // just started: events at the start time are due
    std::vector<GameObject*> bones;  // per track of the current clip; null where missing
    std::vector<Transform*> searchQueue;  // breadth-first search of bones by name, kept between calls
    uint64_t generation = 0;        // bumped by Play, so an event that restarts the state stops the pass
};

void RegisterAnimComponents();

}  // namespace engine
