/*
 * Reads keyframed clips from JSON and plays them on an object's bones through named states.
 * FromJson checks the data and leaves key times strictly increasing and events sorted, which
 * sampling and event raising depend on. Play selects a state, rewinds the clock and resolves the
 * bones; LateUpdate then moves the clock, raises the events it passed and writes the pose. An
 * event's call can run Play, disable the animator or destroy it, so a generation counter and
 * IsAlive are tested after such calls before the pass goes on.
 */
#include "engine/anim/Animator.h"


#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace engine {

namespace {

using nlohmann::json;

// Being [[noreturn]], it lets the readers below test for an error in one line and go on without an
// else. `path` is the JSON path to report, empty for the root.
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& message) {
    throw DataError(file, path, message);
}

// Makes a misspelled key an error instead of a silently ignored setting. `j` must already be known
// to be an object, since iterator keys exist for objects only.
void OnlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& file, const std::string& path) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            Fail(file, path + "/" + it.key(), "unknown key");
}

float ReadTime(const json& j, const std::string& file, const std::string& path) {
    if (!j.is_number()) Fail(file, path, "expected a time in seconds, got " + JsonTypeName(j));
    double t = j.get<double>();
    // The range is tested on the double, before it is narrowed; both ends, 0 and 1000000, are
    // accepted.
    if (!std::isfinite(t) || t < 0 || t > 1e6) Fail(file, path, fmt::format("time {} is outside [0, 1000000]", j.dump()));
    return static_cast<float>(t);
}

glm::vec3 ReadVec3(const json& j, const std::string& file, const std::string& path) {
    if (!j.is_array() || j.size() != 3) Fail(file, path, "expected an array of 3 numbers, got " + JsonTypeName(j));
    glm::vec3 v;
    // Each element reports its own path: a bad y in the third key of a position channel ends in
    // /position/2/value/1.
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) Fail(file, path + "/" + std::to_string(i), "expected a number, got " + JsonTypeName(j[i]));
        double d = j[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1e7) Fail(file, path + "/" + std::to_string(i), "number out of range");
        v[i] = static_cast<float>(d);
    }
    return v;
}

// Keys of one channel: [{"time": t, "value": [x, y, z]}...], times strictly increasing.
template <typename Key, typename Convert>
std::vector<Key> ReadKeys(const json& j, const std::string& file, const std::string& path, Convert convert) {
    if (!j.is_array()) Fail(file, path, "expected an array of keys, got " + JsonTypeName(j));
    std::vector<Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string p = path + "/" + std::to_string(i);
        const json& k = j[i];
        if (!k.is_object()) Fail(file, p, "expected {\"time\": ..., \"value\": [...]}, got " + JsonTypeName(k));
        OnlyKeys(k, {"time", "value"}, file, p);
        if (!k.contains("time")) Fail(file, p + "/time", "missing");
        if (!k.contains("value")) Fail(file, p + "/value", "missing");
        Key key;
        key.time = ReadTime(k["time"], file, p + "/time");
        key.value = convert(ReadVec3(k["value"], file, p + "/value"));
        // Compared as floats, after narrowing, so two times that differ in the file but round to
        // the same float are refused too. The samplers divide by the gap between neighbouring
        // keys, which this check keeps above zero.
        if (!keys.empty() && key.time <= keys.back().time)
            Fail(file, p + "/time", "key times must increase");
        keys.push_back(key);
    }
    return keys;
}

// Index of the last key at or before `time` (keys not empty).
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // upper_bound gives the first key later than `time`, so the one before it is wanted. With keys
    // at 0, 1 and 2, time 1 finds the key at 2 and yields index 1. A time before the first key
    // yields 0, and the samplers then hold that key's value.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Most passes over a looping clip raised in one frame; a longer jump skips whole passes.
constexpr int MAX_PASSES_PER_FRAME = 64;

}  // namespace

// ---------------------------------------------------------------- clip

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& file) {
    if (!j.is_object()) Fail(file, "", "expected a clip object, got " + JsonTypeName(j));
    OnlyKeys(j, {"length", "loop", "tracks", "events"}, file, "");
    auto clip = std::make_unique<AnimationClip>();
    // Latest key or event time met so far; it becomes the length when none is given, and the lower
    // limit for one that is.
    float lastTime = 0;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Fail(file, "/loop", "expected a boolean, got " + JsonTypeName(j["loop"]));
        clip->loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
        const json& tracks = j["tracks"];
        if (!tracks.is_array()) Fail(file, "/tracks", "expected an array, got " + JsonTypeName(tracks));
        for (size_t i = 0; i < tracks.size(); ++i) {
            std::string p = "/tracks/" + std::to_string(i);
            const json& t = tracks[i];
            if (!t.is_object()) Fail(file, p, "expected a track object, got " + JsonTypeName(t));
            OnlyKeys(t, {"bone", "position", "rotation"}, file, p);
            if (!t.contains("bone") || !t["bone"].is_string() || t["bone"].get<std::string>().empty())
                Fail(file, p + "/bone", "expected the bone's name");
            BoneTrack track;
            track.bone = t["bone"].get<std::string>();
            // ApplyPose writes track after track, so a second track for the same bone would
            // overwrite the first one's channels.
            for (const BoneTrack& other : clip->tracks)
                if (other.bone == track.bone) Fail(file, p + "/bone", "bone \"" + track.bone + "\" has two tracks");
            // An empty key array passes and leaves the channel empty, which ApplyPose treats like
            // an absent one.
            if (t.contains("position"))
                track.positions = ReadKeys<PositionKey>(t["position"], file, p + "/position", [](glm::vec3 v) { return v; });
            if (t.contains("rotation"))
                track.rotations = ReadKeys<RotationKey>(t["rotation"], file, p + "/rotation",
                                                        [](glm::vec3 e) { return EulerToQuat(e); });
            // The last key is also the latest, because ReadKeys insists on increasing times.
            if (!track.positions.empty()) lastTime = std::max(lastTime, track.positions.back().time);
            if (!track.rotations.empty()) lastTime = std::max(lastTime, track.rotations.back().time);
            clip->tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        const json& events = j["events"];
        if (!events.is_array()) Fail(file, "/events", "expected an array, got " + JsonTypeName(events));
        for (size_t i = 0; i < events.size(); ++i) {
            std::string p = "/events/" + std::to_string(i);
            const json& e = events[i];
            if (!e.is_object()) Fail(file, p, "expected {\"time\": ..., \"call\": \"...\"}, got " + JsonTypeName(e));
            OnlyKeys(e, {"time", "call"}, file, p);
            if (!e.contains("time")) Fail(file, p + "/time", "missing");
            if (!e.contains("call") || !e["call"].is_string() || e["call"].get<std::string>().empty())
                Fail(file, p + "/call", "expected the operation's name");
            AnimationEvent ev{ReadTime(e["time"], file, p + "/time"), e["call"].get<std::string>()};
            lastTime = std::max(lastTime, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // Unlike keys, events may stand in any order in the file. RaiseEvents stops at the first
        // event past its range, so it needs them sorted; the stable sort keeps events of equal
        // time in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (j.contains("length")) {
        clip->length = ReadTime(j["length"], file, "/length");
        // A clip may run longer than its last key, which is then held. With the last key at 0.8
        // and an event at 1.0, a length of 0.9 is refused and a missing one becomes 1.0.
        if (clip->length < lastTime)
            Fail(file, "/length", fmt::format("length {} ends before the last key or event at {}", clip->length, lastTime));
    } else {
        clip->length = lastTime;
    }
    return clip;
}

std::unique_ptr<Asset> AnimationClip::LoadAsset(const std::string& path, const std::string& fullPath) {
    // The short path only names the file in error messages; the data is read from the full path.
    // Both get the same extension.
    std::string file = path + ".json";
    return FromJson(SceneFile::ReadJson(fullPath + ".json", file), file);
}

glm::vec3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float time) {
    size_t i = KeyBefore(keys, time);
    // Times outside the keyed range hold the nearest end key, with no extrapolation. `keys` must
    // not be empty.
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    const PositionKey& a = keys[i];
    const PositionKey& b = keys[i + 1];
    // For keys at 0.5 and 1.5, time 0.75 gives f = 0.25, a quarter of the way from a to b.
    float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

glm::quat AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float time) {
    size_t i = KeyBefore(keys, time);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].value;
    const RotationKey& a = keys[i];
    const RotationKey& b = keys[i + 1];
    float f = (time - a.time) / (b.time - a.time);
    // Normalised so that rounding in the interpolation does not leave the bone with a quaternion
    // off unit length.
    return glm::normalize(Slerp(a.value, b.value, f));
}

// ---------------------------------------------------------------- animator

const AnimatorState* Animator::Current() const {
    // `current` is -1 until the first successful Play. The upper bound also covers a `states` list
    // that was shortened later. The pointer leads into `states`, so changing that list can
    // invalidate it.
    return current >= 0 && current < static_cast<int>(states.size()) ? &states[current] : nullptr;
}

bool Animator::HasState(const std::string& stateName) const {
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == stateName; });
}

// Restarts the state even if it is the one playing. The new generation tells an event pass in
// progress to stop, and `fresh` makes events at time 0 due in the next Advance. No pose is written
// here; that is left to LateUpdate.
bool Animator::Play(const std::string& stateName) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        current = static_cast<int>(i);
        time = 0;
        fresh = true;
        ++generation;
        BindBones();
        return true;
    }
    Log::Error(fmt::format("animator on \"{}\": no state \"{}\"", gameObject() ? gameObject()->Name() : "", stateName));
    return false;
}

namespace {
// Made at start-up: a function's own static would register its destructor on first use, and the
// C library takes room for that on the heap in play (an enemy asking before its first state).
const std::string NO_STATE;
}  // namespace

const std::string& Animator::CurrentState() const {
    const AnimatorState* s = Current();
    return s ? s->name : NO_STATE;
}

float Animator::StateTime() const {
    const AnimatorState* s = Current();
    if (!s || !s->clip) return 0;
    const AnimationClip& clip = *s->clip;
    // The clock is kept as a double and narrowed only here, for sampling.
    return static_cast<float>(std::min(time, static_cast<double>(clip.length)));
}

bool Animator::IsFinished() const {
    const AnimatorState* s = Current();
    // A looping clip of length 0 has no pass to repeat, so it counts as non-looping, here as in
    // Advance, and is finished at once. Advance clamps the clock to exactly the length, so the
    // comparison does become true.
    return s && s->clip && !(s->clip->loop && s->clip->length > 0) && time >= s->clip->length;
}

void Animator::Start() {
    // Every receiver of an event is a component of this object: room for them all.
    receiverScratch.reserve(gameObject()->Components().size());
    // A state chosen by a Play before Start is kept rather than replaced by the default.
    if (current >= 0 || states.empty()) return;
    Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::LateUpdate() {
    const AnimatorState* s = Current();
    if (!s || !s->clip) return;
    float dt = Time::DeltaTime() * speed * s->speed;
    // Written as a negated >= so that NaN is caught as well as negative steps. A zero step still
    // lets a fresh state raise its events at 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    uint64_t gen = generation;
    Advance(dt);
    // An event may have started another state (posed from the next frame), or turned us off.
    if (!IsAlive(this) || gen != generation || !IsActiveAndEnabled()) return;
    // The next state is posed at its time 0 in this same frame; its events at 0 wait for the next
    // LateUpdate. Time left over beyond the end of the finished clip is not carried into it.
    if (IsFinished() && !Current()->next.empty()) Play(Current()->next);
    ApplyPose();
}

void Animator::Advance(float dt) {
    const AnimationClip& clip = *Current()->clip;
    // Read and cleared before events run, because an event that calls Play sets `fresh` again for
    // the new state.
    bool includeFrom = fresh;
    fresh = false;
    uint64_t gen = generation;
    if (!(clip.loop && clip.length > 0)) {
        double from = time;
        double to = std::min(from + dt, static_cast<double>(clip.length));
        time = to;
        // Once the clip rests at its end, from equals to and nothing is raised again. A fresh
        // start goes through even with no time passed.
        if (to > from || includeFrom) RaiseEvents(clip, from, to, includeFrom, gen);
        return;
    }
    // A looping clip: each pass raises the events in its [0, length], and reaching the end starts
    // the next pass at once (its events at 0 included). The time is stored before events run, so
    // an event that turns the animator off never sees itself raised twice.
    double length = clip.length;
    double t = time;
    double rem = dt;
    // Drops whole passes only, so the phase is kept. With length 0.5 and a step of 100.2, floor
    // gives 200 passes, 136 of them (68 seconds) are removed and 32.2 remain.
    if (rem > MAX_PASSES_PER_FRAME * length) rem -= (std::floor(rem / length) - MAX_PASSES_PER_FRAME) * length;
    // Each turn plays up to the clip's end or until the step is used up. With length 1, time 0.9
    // and a step of 0.3, the first turn covers 0.9 to 1 and the second 0 to 0.2. The limit leaves
    // room for the partial passes at both ends.
    for (int guard = 0; guard <= MAX_PASSES_PER_FRAME + 2; ++guard) {
        double end = std::min(t + rem, length);
        rem -= end - t;
        time = end;
        if (!RaiseEvents(clip, t, end, includeFrom, gen)) return;
        if (end < length) return;
        t = 0;
        time = 0;
        // Events at 0 belong to the new pass and have not been raised in it yet.
        includeFrom = true;
    }
}

bool Animator::RaiseEvents(const AnimationClip& clip, double from, double to, bool includeFrom, uint64_t gen) {
    for (const AnimationEvent& ev : clip.events) {
        if (ev.time > to) break;
        // An event exactly at `from` was raised when the previous step ended there, so it counts
        // only on a fresh start or a new pass.
        if (ev.time < from || (ev.time == from && !includeFrom)) continue;
        CallOnObject(ev.call);
        // The event may have destroyed, disabled or restarted the animator.
        if (!IsAlive(this) || gen != generation || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::CallOnObject(const std::string& operation) {
    GameObject* go = gameObject();
    std::vector<Component*> own;
    // The shared list is in use while an outer call walks it; a nested call that cleared it would
    // cut that walk short, hence the local one.
    std::vector<Component*>& receivers = calling ? own : receiverScratch;
    receivers.clear();
    // Receivers are gathered before any is called, since an operation may add or remove components
    // and disturb a walk over the live list.
    for (auto& c : go->Components()) {
        const TypeInfo* info = c->GetTypeInfo();
        if (info && info->FindMethod(operation)) receivers.push_back(c.get());
    }
    if (receivers.empty()) {
        Log::Warning(fmt::format("animator on \"{}\": no component has the operation \"{}\"", go->Name(), operation));
        return;
    }
    bool outer = !calling;
    calling = true;
    for (size_t i = 0; i < receivers.size(); ++i) {
        Component* c = receivers[i];
        // An earlier receiver may have destroyed this one, so each is tested just before its call.
        if (IsAlive(c)) (*c->GetTypeInfo()->FindMethod(operation))(*c);
        // A call may have destroyed this animator, and the kept list with it.
        if (outer && !IsAlive(this)) return;
    }
    // Only the outermost call resets the flag; a nested one would otherwise free the shared list
    // while it is still being walked.
    if (outer) calling = false;
}

// Leaves one entry per track, in track order, so that ApplyPose can use the same index for both.
// Missing bones get a null entry rather than being left out.
void Animator::BindBones() {
    bones.clear();
    const AnimatorState* s = Current();
    if (!s || !s->clip || !gameObject()) return;
    for (const BoneTrack& track : s->clip->tracks) {
        Transform* found = nullptr;
        if (track.bone.find('/') != std::string::npos) {
            found = transform()->Find(track.bone);
        } else {
            // Breadth first, children in order: the nearest bone of that name.
            // The queue is a kept list read from the front, so a state change allocates nothing.
            std::vector<Transform*>& open = searchQueue;
            // The search starts at the children, so the animator's own object never matches a
            // plain name.
            open.assign(transform()->Children().begin(), transform()->Children().end());
            // Walked by index because push_back can move the list's storage.
            for (size_t next = 0; next < open.size() && !found; ++next) {
                Transform* t = open[next];
                if (t->gameObject()->Name() == track.bone) found = t;
                for (Transform* c : t->Children()) open.push_back(c);
            }
        }
        bones.push_back(found ? found->gameObject() : nullptr);
    }
}

void Animator::ApplyPose() {
    const AnimatorState* s = Current();
    const AnimationClip& clip = *s->clip;
    // Covers a Play made while there was no object to search, which left the list empty.
    if (bones.size() != clip.tracks.size()) BindBones();
    float t = StateTime();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        if (!bones[i]) continue;
        if (!IsAlive(bones[i])) {
            // A destroyed bone is forgotten until the bones are bound again, normally by the next
            // Play; its track is skipped meanwhile.
            bones[i] = nullptr;
            continue;
        }
        Transform* bone = bones[i]->transform();
        const BoneTrack& track = clip.tracks[i];
        // The emptiness tests also keep the samplers' need for at least one key.
        if (!track.positions.empty()) bone->SetLocalPosition(AnimationClip::SamplePosition(track.positions, t));
        if (!track.rotations.empty()) bone->SetLocalRotation(AnimationClip::SampleRotation(track.rotations, t));
    }
}

// ---------------------------------------------------------------- registration

// A state: {"name": "Shoot", "clip": {"asset": "Animations/EnemyShoot"}, "speed": 1, "next": "Idle"}.
template <>
struct FieldCodec<AnimatorState> {
    static constexpr const char* NAME = "animation state";
    static void Read(AnimatorState& out, const json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_object()) ctx.Fail(p, "expected {\"name\": ..., \"clip\": {\"asset\": ...}}, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "name" && it.key() != "clip" && it.key() != "speed" && it.key() != "next") ctx.Fail(p + "/" + it.key(), "unknown key in a state");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            ctx.Fail(p + "/name", "expected the state's name");
        if (!j.contains("clip")) ctx.Fail(p + "/clip", "expected {\"asset\": \"Animations/...\"}");
        out.name = j["name"].get<std::string>();
        FieldCodec<AnimationClip*>::Read(out.clip, j["clip"], ctx, p + "/clip");
        if (!out.clip) ctx.Fail(p + "/clip", "a state needs a clip");
        // Optional values are reset first, so an entry that already held data does not keep its
        // old `next` or `speed`.
        out.next.clear();
        if (j.contains("next")) FieldCodec<std::string>::Read(out.next, j["next"], ctx, p + "/next");
        out.speed = 1;
        if (j.contains("speed")) {
            FieldCodec<float>::Read(out.speed, j["speed"], ctx, p + "/speed");
            if (out.speed < 0 || out.speed > 100) ctx.Fail(p + "/speed", fmt::format("value {} is outside [0, 100]", j["speed"].dump()));
        }
    }
    // Plain assignment copies the clip pointer, so a clone shares the clip with its source.
    static void Copy(const AnimatorState& s, AnimatorState& d, const CloneContext&) { d = s; }
};

void RegisterAnimComponents() {
    auto& r = ComponentRegistry::Get();
    // The low order is what puts this LateUpdate, and so the pose, ahead of the other components'.
    auto builder = r.Register<Animator>("Animator")
                       .Order(-1000)
                       .Field("states", &Animator::states)
                       .Field("defaultState", &Animator::defaultState)
                       .Field("speed", &Animator::speed, 0, 100);
    // State names are checked once every field of the component is read.
    for (FieldInfo& f : builder.Fields()) {
        // Both readers are wrapped, so the check is queued whichever of the two fields the data
        // has. With both present it runs twice, which is harmless as it only reads.
        if (f.name != "states" && f.name != "defaultState") continue;
        // Copied before f.read is replaced; the wrapper calls the original reader through it.
        auto inner = f.read;
        f.read = [inner](Component& c, const json& j, LoadContext& ctx, const std::string& p) {
            inner(c, j, ctx, p);
            auto& a = dynamic_cast<Animator&>(c);
            // Cuts the field's own name off: a path ending in /0/states becomes one ending in /0,
            // from which sibling paths are built.
            std::string base = p.substr(0, p.rfind('/'));
            // Deferred because defaultState may be read before the states it refers to. The
            // component and the context are captured by reference, so both must still exist when
            // it runs.
            ctx.Defer([&a, &ctx, base] {
                for (size_t i = 0; i < a.states.size(); ++i)
                    for (size_t k = 0; k < i; ++k)
                        if (a.states[i].name == a.states[k].name)
                            ctx.Fail(base + "/states/" + std::to_string(i) + "/name", "state \"" + a.states[i].name + "\" is named twice");
                for (size_t i = 0; i < a.states.size(); ++i)
                    if (!a.states[i].next.empty() && !a.HasState(a.states[i].next))
                        ctx.Fail(base + "/states/" + std::to_string(i) + "/next", "no state \"" + a.states[i].next + "\"");
                if (!a.defaultState.empty() && !a.HasState(a.defaultState))
                    ctx.Fail(base + "/defaultState", "no state \"" + a.defaultState + "\"");
            });
        };
    }
    Resources::RegisterAssetLoader(typeid(AnimationClip), &AnimationClip::LoadAsset);
}

}  // namespace engine
