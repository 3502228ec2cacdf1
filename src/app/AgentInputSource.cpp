/*
 * Lets an outside program play the game over a pair of text streams, one exchange per frame. Poll
 * first releases the previous press, then writes the JSON line built by Observe, waits for a
 * command line and turns a tap into pointer and touch events. Observe asks Describe for the
 * walkable tops and hazards near the player, and derives velocity by comparing the player with the
 * sample it kept from an earlier call. It therefore changes state and belongs to the frame loop.
 * When the input stream ends, the exchange stops for good.
 */
#include "app/AgentInputSource.h"

#include "combat/enemies/EnemyBehaviour.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/track/DistanceManager.h"
#include "combat/track/WaterPlane.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "level/GameManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>

namespace app {

namespace {

constexpr int GROUND_LAYER = 0;
constexpr int DEADLY_LAYER = 11;
constexpr int HEAVY_LAYER = 12;
// The top the player stands on may reach back a little way: it is listed while the player is over it.
constexpr float LOOK_BEHIND_GROUND = 1.f;

// Numbers at a fixed precision: the lines are compared between builds, and -0 reads as 0.
void Num(std::string& s, double v, int digits = 4) {
    // The largest float at 4 digits takes 45 characters with its sign, so it fits.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    // For example -0.00001 first prints as "-0.0000", which reads back as zero and is printed
    // again as "0.0000".
    if (std::strtod(buf, nullptr) == 0.0) std::snprintf(buf, sizeof buf, "%.*f", digits, 0.0);
    s += buf;
}

struct Top {
    float x0, x1, top;
};

// The kind is a string literal: it needs no freeing, and Observe writes it into the JSON without
// escaping.
struct Hazard {
    float x, y;
    const char* kind;
};

bool Ahead(float x, float from) {
    return x >= from - AgentInputSource::LOOK_BEHIND && x <= from + AgentInputSource::LOOK_AHEAD;
}

// The search starts at the object itself and matches any part of a name, case included, so "Log
// (2)" counts as "Log".
bool HasAncestorNamed(const engine::GameObject* go, const char* part) {
    for (const engine::Transform* t = go->transform(); t; t = t->Parent())
        if (t->gameObject()->Name().find(part) != std::string::npos) return true;
    return false;
}

// The collider's box in world axes, from its shape and transform (not from the physics world).
void WorldBounds(const engine::Collider& c, glm::vec3& lo, glm::vec3& hi) {
    // Half extents in the collider's own space. A capsule of radius 0.5 and height 2 gets 1 along
    // its axis and 0.5 across; one shorter than its diameter is treated as a sphere.
    engine::ColliderShape shape = c.Shape();
    glm::vec3 half = shape.size * 0.5f;
    if (shape.kind != engine::ColliderShape::Kind::Box) {
        half = glm::vec3(shape.radius);
        if (shape.kind == engine::ColliderShape::Kind::Capsule)
            half[shape.direction] = std::max(shape.radius, shape.height * 0.5f);
    }
    glm::mat4 m = c.transform()->LocalToWorldMatrix();
    lo = glm::vec3(INFINITY);
    hi = glm::vec3(-INFINITY);
    // The three bits of corner pick the signs, so 5 (binary 101) is +x, -y, +z. All eight are
    // needed because rotation can make any of them the extreme: a unit box turned 45 degrees about
    // z spans about 1.41 in x and y.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local = shape.center + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                   corner & 4 ? half.z : -half.z);
        glm::vec3 world(m * glm::vec4(local, 1.f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
}

void Describe(float px, std::vector<Top>& tops, std::vector<Hazard>& hazards) {
    float waterY = 0.f;
    bool water = false;
    if (WaterPlane* plane = engine::FindObjectOfType<WaterPlane>()) {
        water = true;
        waterY = plane->transform()->Position().y;
    }
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
        if (c->IsTrigger() || !c->Enabled()) continue;
        glm::vec3 lo, hi;
        WorldBounds(*c, lo, hi);
        int layer = c->gameObject()->Layer();
        // Only fixed ground counts as a top; anything moved by a rigidbody or belonging to the
        // water is left out.
        if (layer == GROUND_LAYER && !c->AttachedRigidbody() && !c->gameObject()->GetComponentInParent<WaterPlane>()) {
            if (hi.x >= px - LOOK_BEHIND_GROUND && lo.x <= px + AgentInputSource::LOOK_AHEAD) tops.push_back({lo.x, hi.x, hi.y});
        } else if (layer == DEADLY_LAYER) {
            glm::vec3 mid = (lo + hi) * 0.5f;
            // A round deadly collider is reported at its centre, any other at the top of its box.
            bool saw = c->Shape().kind == engine::ColliderShape::Kind::Sphere;
            if (Ahead(mid.x, px)) hazards.push_back({mid.x, saw ? mid.y : hi.y, saw ? "saw" : "spikes"});
        } else if (layer == HEAVY_LAYER && c->AttachedRigidbody()) {
            glm::vec3 mid = (lo + hi) * 0.5f;
            if (Ahead(mid.x, px)) hazards.push_back({mid.x, mid.y, HasAncestorNamed(c->gameObject(), "Log") ? "log" : "boulder"});
        }
    }
    for (EnemyBehaviour* enemy : engine::FindObjectsOfType<EnemyBehaviour>()) {
        if (enemy->stop) continue;
        glm::vec3 at = enemy->transform()->Position();
        if (Ahead(at.x, px)) hazards.push_back({at.x, at.y, "enemy"});
    }
    // The gap scan below needs the tops in order of their left edges. A stable sort keeps ties in
    // the order they were found.
    std::stable_sort(tops.begin(), tops.end(), [](const Top& a, const Top& b) { return a.x0 < b.x0; });
    if (water) {
        // Water lies under every gap between the walkable tops, and past the last one.
        float reach = px - LOOK_BEHIND_GROUND;
        // With px = 10 the scan starts at 9; tops 8 to 12 and 14 to 20 give one water entry at x =
        // 13. Seams up to 0.05 wide are not gaps, and the max keeps a short top inside a longer
        // one from pulling reach back.
        for (const Top& t : tops) {
            if (t.x0 > reach + 0.05f) hazards.push_back({(reach + t.x0) * 0.5f, waterY, "water"});
            reach = std::max(reach, t.x1);
        }
        // The last stretch of water has no known far edge, so it is marked half a unit past the
        // final top.
        if (reach < px + AgentInputSource::LOOK_AHEAD) hazards.push_back({reach + 0.5f, waterY, "water"});
    }
    std::stable_sort(hazards.begin(), hazards.end(), [](const Hazard& a, const Hazard& b) { return a.x < b.x; });
}

}  // namespace

std::string AgentInputSource::Observe(uint64_t frame) {
    std::string s = "{\"frame\":" + std::to_string(frame) + ",\"time\":";
    Num(s, engine::Time::GameTime());
    GameManager* manager = engine::FindObjectOfType<GameManager>();
    auto result = manager ? manager->LevelResult() : GameManager::Result::None;
    s += ",\"result\":\"";
    s += result == GameManager::Result::Won ? "won" : result == GameManager::Result::Lost ? "lost" : "none";
    s += "\",\"progress\":";
    DistanceManager* bar = engine::FindObjectOfType<DistanceManager>();
    // A win always reads as 1, whatever the bar shows; without a bar the progress is 0.
    Num(s, result == GameManager::Result::Won ? 1.0 : bar ? bar->CurrentFill() : 0.0);
    s += ",\"player\":";
    ImpulseScript* player = engine::FindObjectOfType<ImpulseScript>();
    float px = 0.f;
    if (!player) {
        // Before the level has placed the player (the first frame of a run).
        s += "null";
    } else {
        engine::Transform* t = player->transform();
        glm::vec3 at = t->Position();
        px = at.x;
        // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
        float angle = std::fmod(t->EulerAngles().z, 360.f);
        if (angle < 0.f) angle += 360.f;
        // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the
        // range 0 to 360.
        if (angle >= 360.f) angle = 0.f;
        // Motion since the last line that followed a physics step, over the time stepped.
        glm::vec3 v(0.f), w(0.f);
        // No physics step has run since the last sample, so the stored motion is repeated;
        // dividing by the elapsed time would divide by zero.
        if (lastPlayer == player && player->steppedTime <= lastStepped) {
            v = lastVelocity;
            w.z = lastSpin;
        } else {
            // A player seen for the first time has no earlier sample, so its motion reads as zero
            // and only the sample is stored.
            if (lastPlayer == player) {
                float dt = static_cast<float>(player->steppedTime - lastStepped);
                // Takes the shorter way round: from 350 to 10 degrees is a turn of +20, not -340.
                float turned = std::remainder(glm::radians(angle) - lastAngle, 2.f * glm::pi<float>());
                v = (at - lastRoot) / dt;
                w.z = turned / dt;
            }
            lastPlayer = player;
            lastRoot = at;
            lastAngle = glm::radians(angle);
            lastStepped = player->steppedTime;
            lastVelocity = v;
            lastSpin = w.z;
        }
        glm::vec3 right = t->Right();
        float len = std::sqrt(right.x * right.x + right.y * right.y);
        // The right axis flattened to the xy plane and made unit length; when it points almost
        // straight along z there is no direction left, and +x stands in.
        glm::vec2 recoil = len > 1e-6f ? glm::vec2(right.x, right.y) / len : glm::vec2(1.f, 0.f);
        s += "{\"x\":";
        Num(s, at.x);
        s += ",\"y\":";
        Num(s, at.y);
        s += ",\"angle\":";
        Num(s, angle, 2);
        s += ",\"vx\":";
        Num(s, v.x);
        s += ",\"vy\":";
        Num(s, v.y);
        s += ",\"spin\":";
        Num(s, w.z);
        s += ",\"recoil\":[";
        Num(s, recoil.x);
        s += ",";
        Num(s, recoil.y);
        s += "],\"touching\":";
        s += player->touchedSinceShot ? "true" : "false";
        s += "}";
    }
    std::vector<Top> tops;
    std::vector<Hazard> hazards;
    // Without a player there is no position to look from, so both lists are written empty.
    if (player) Describe(px, tops, hazards);
    s += ",\"ground\":[";
    for (size_t i = 0; i < tops.size(); ++i) {
        s += i ? ",[" : "[";
        Num(s, tops[i].x0, 3);
        s += ",";
        Num(s, tops[i].x1, 3);
        s += ",";
        Num(s, tops[i].top, 3);
        s += "]";
    }
    s += "],\"hazards\":[";
    for (size_t i = 0; i < hazards.size(); ++i) {
        s += i ? ",[" : "[";
        Num(s, hazards[i].x, 3);
        s += ",";
        Num(s, hazards[i].y, 3);
        s += ",\"";
        s += hazards[i].kind;
        s += "\"]";
    }
    s += "]}";
    return s;
}

// Gathers one line in pieces of up to 255 characters and strips its line ending. A blank line
// returns true with empty text, which Poll takes as a frame without input; false means the stream
// has ended.
bool AgentInputSource::ReadCommand(std::string& line) {
    line.clear();
    char buf[256];
    while (std::fgets(buf, sizeof buf, in)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        // An endless line is no command; keep reading to its end without keeping it all.
        if (line.size() > 4096) line.erase(0, line.size() - 64);
    }
    // Text cut off by the end of the stream still counts as a command; the next call then returns
    // false.
    return !line.empty();
}

void AgentInputSource::Poll(uint64_t frame, std::vector<engine::InputEvent>& events) {
    using T = engine::InputEvent::Type;
    // The release comes before anything else, so a press lasts until the next Poll and a new tap
    // in this one starts from a released state.
    if (held) {
        events.push_back(engine::InputEvent::Pointer(T::PointerUp, 0, lastPosition));
        events.push_back(engine::InputEvent::Finger(T::TouchUp, 0, lastPosition));
        held = false;
    }
    if (ended) return;
    std::string line = Observe(frame);
    line += '\n';
    std::fputs(line.c_str(), out);
    // The other side needs this line before it can answer; left in the buffer, both would wait for
    // each other.
    std::fflush(out);
    std::string command;
    if (!ReadCommand(command)) {
        // Set once, so onEnd runs a single time and later calls neither write nor read.
        ended = true;
        if (onEnd) onEnd();
        return;
    }
    while (!command.empty() && std::isspace(static_cast<unsigned char>(command.back()))) command.pop_back();
    size_t lead = 0;
    while (lead < command.size() && std::isspace(static_cast<unsigned char>(command[lead]))) ++lead;
    command.erase(0, lead);
    // A bare "tap" presses the middle of the screen.
    float x = width * 0.5f, y = height * 0.5f;
    if (command.rfind("tap", 0) != 0) return;
    if (command.size() > 3) {
        float cx = 0, cy = 0;
        char rest = 0;
        // Exactly two numbers are accepted: "tap 100" yields 1 and "tap 100 200 x" yields 3, and
        // both are ignored. The finite checks are there because %f also reads "nan" and "inf".
        if (std::sscanf(command.c_str() + 3, " %f %f %c", &cx, &cy, &rest) != 2 || !std::isfinite(cx) || !std::isfinite(cy))
            return;
        // Pixels from the top-left, as on a screenshot; the engine counts y up from the bottom.
        x = cx;
        // On a screen 960 high, "tap 100 200" lands at y = 760.
        y = static_cast<float>(height) - cy;
    }
    // Kept so that the release in the next Poll happens where the press did.
    lastPosition = {x, y};
    events.push_back(engine::InputEvent::Pointer(T::PointerMove, 0, lastPosition));
    events.push_back(engine::InputEvent::Pointer(T::PointerDown, 0, lastPosition));
    events.push_back(engine::InputEvent::Finger(T::TouchDown, 0, lastPosition));
    held = true;
}

}  // namespace app
