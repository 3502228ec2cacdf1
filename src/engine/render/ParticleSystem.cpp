/*
 * Simulates particles on the CPU and keeps a per-engine list of the enabled systems. A step emits
 * first, then ages, moves and removes particles, and last checks whether the effect has finished.
 * Play starts a cycle; Stop lets live particles run out, after which Finish applies the stop
 * action, while StopAndClear skips that action. Positions and velocities are stored in the space
 * simulationSpace selects, and the drawing values are derived from them on request.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float GRAVITY = 9.81f;

// Made with room, so systems of pooled effects enabled for the first time take nothing from the heap.
constexpr size_t RESERVED_SYSTEMS = 256;
constexpr size_t RESERVED_PARTICLES = 64;

struct ParticleState {
    ParticleState() { list.reserve(RESERVED_SYSTEMS); }
    std::vector<ParticleSystem*> list;
    uint32_t seeds = 0;
};
std::vector<ParticleSystem*>& List(Engine& e) { return e.State<ParticleState>().list; }

// Effects draw from their own generator so they never shift the game's random sequence; the
// seeds count per engine, so a run does not depend on engines before it in the process.
uint32_t NextSeed(Engine& e) { return 0x9E3779B9u * ++e.State<ParticleState>().seeds ^ 0x85EBCA6Bu; }

}  // namespace

ParticleSystem::ParticleSystem() : rng(NextSeed(OwnerEngine())) { particles.reserve(RESERVED_PARTICLES); }

ParticleSystem::~ParticleSystem() {
    // `listed` is true exactly while the list holds this pointer, so the search cannot miss and
    // erase is never given the end iterator.
    if (listed) {
        auto& list = List(OwnerEngine());
        list.erase(std::find(list.begin(), list.end(), this));
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::Active() { return List(Engine::Current()); }
const std::vector<ParticleSystem*>& ParticleSystem::Active(Engine& e) { return List(e); }

void ParticleSystem::OnEnable() {
    if (!listed) {
        List(OwnerEngine()).push_back(this);
        listed = true;
    }
    // Room for what a steady emission holds at once (lifetimes only shorten), so a long first run
    // grows nothing.
    float steady = std::ceil(std::max(rateOverTime, 0.f) * std::max(startLifetime, 0.f)) + float(std::max(burstCount, 0)) + 1.f;
    // With the defaults this asks for 10 × 5 + 0 + 1 = 51 places. The cap at maxParticles avoids
    // room that Emit could never fill, and reserve never shrinks a larger buffer.
    particles.reserve(static_cast<size_t>(std::min(steady, float(std::max(maxParticles, 0)))));
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    StopAndClear();
    if (listed) {
        auto& list = List(OwnerEngine());
        list.erase(std::find(list.begin(), list.end(), this));
        listed = false;
    }
}

void ParticleSystem::Play() {
    // A call during emission changes nothing. After Stop, or once a single cycle has ended, it
    // starts a new cycle, delay included, and keeps the particles still alive.
    if (state == State::Playing && !cycleOver) return;
    state = State::Playing;
    cycleTime = 0;
    delayLeft = std::max(startDelay, 0.f);
    emitAccumulator = 0;
    burstDone = false;
    cycleOver = false;
}

void ParticleSystem::Stop() {
    if (state == State::Playing) state = State::Stopping;
}

void ParticleSystem::StopAndClear() {
    // Going straight to Stopped means Simulate will not call Finish, so disabling a component
    // never triggers its stop action.
    state = State::Stopped;
    particles.clear();
}

void ParticleSystem::Clear() { particles.clear(); }

bool ParticleSystem::IsEmitting() const { return state == State::Playing && !cycleOver; }

float ParticleSystem::RandomUnit() {
    // xorshift32: small, fast and reproducible.
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never reaches 1.
    return (rng >> 8) * (1.f / 16777216.f);
}

float ParticleSystem::Varied(float value) {
    float v = std::clamp(startVariation, 0.f, 1.f);
    // A value of 4 with variation 0.25 gives 3 to 4. A random number is drawn even at variation 0,
    // so the sequence advances equally either way.
    return value * (1.f - v * RandomUnit());
}

void ParticleSystem::SpawnOne() {
    glm::vec3 position, direction;
    if (shape == ParticleShape::Sphere) {
        // Uniform direction; distance from the centre uniform over the ball's volume.
        float z = RandomUnit() * 2.f - 1.f, a = RandomUnit() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        position = direction * (shapeRadius * std::cbrt(RandomUnit()));
    } else {
        // The square root spreads particles evenly over the disc's area: a quarter of the draws
        // fall below 0.25, giving d below 0.5, and half the radius encloses a quarter of the area.
        float a = RandomUnit() * glm::two_pi<float>(), d = std::sqrt(RandomUnit());
        glm::vec2 disc{std::cos(a), std::sin(a)};
        position = glm::vec3(disc * (d * shapeRadius), 0.f);
        // Particles at the rim leave at the full cone angle, those at the centre straight ahead.
        float spread = glm::radians(std::clamp(coneAngle, 0.f, 90.f)) * d;
        direction = glm::vec3(disc * std::sin(spread), std::cos(spread));
    }
    glm::vec3 velocity = direction * Varied(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        // World particles are converted once, at birth, so moving the emitter later leaves them
        // where they are.
        position = transform()->TransformPoint(position);
        velocity = transform()->TransformDirection(velocity);
    }
    // Braced initialisers run left to right, so lifetime draws its random number before size. The
    // lifetime floor keeps the age / lifetime divisions away from zero.
    particles.push_back({position, velocity, 0.f, std::max(Varied(startLifetime), 1e-3f), Varied(startSize), startColor});
}

void ParticleSystem::Emit(int count) {
    // Room turns negative when maxParticles is lowered below the live count, and the loop then
    // adds nothing. With 990 of 1000 alive, Emit(25) adds 10 and drops the rest.
    int room = std::max(maxParticles, 0) - static_cast<int>(particles.size());
    for (int i = 0; i < std::min(count, room); ++i) SpawnOne();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Emission of the current cycle.
    if (state == State::Playing && !cycleOver) {
        float step = dt;
        if (delayLeft > 0) {
            // Only the time left after the delay emits: a delay of 0.3 and a step of 0.5 leave
            // 0.2.
            float used = std::min(delayLeft, step);
            delayLeft -= used;
            step -= used;
        }
        if (delayLeft <= 0) {
            float cycle = std::max(duration, 1e-3f);
            float remaining = step;
            // One pass covers at most one cycle, so a long step loses no emission: with a duration
            // of 1, a looping step of 2.5 from the start runs spans of 1, 1 and 0.5, each with its
            // own burst.
            while (true) {
                float span = std::min(remaining, cycle - cycleTime);
                cycleTime += span;
                remaining -= span;
                // A burstTime beyond the duration fires at the end of the cycle: 8 in a cycle of 5
                // fires at 5.
                if (!burstDone && burstCount > 0 && cycleTime >= std::min(burstTime, cycle)) {
                    Emit(burstCount);
                    burstDone = true;
                }
                emitAccumulator += std::max(rateOverTime, 0.f) * span;
                // The fraction carries over between steps. At 10 per second and steps of 0.016
                // each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
                int whole = static_cast<int>(emitAccumulator);
                emitAccumulator -= whole;
                Emit(whole);
                if (cycleTime < cycle) break;
                if (!looping) {
                    cycleOver = true;
                    break;
                }
                cycleTime = 0;
                burstDone = false;
                // A step ending exactly on the boundary stops here; another pass would fire a
                // burst set at time 0 one step early.
                if (remaining <= 0) break;
            }
        }
    }
    // Particles age and move.
    glm::vec3 gravity{0, -GRAVITY * gravityModifier, 0};
    // Local particles need gravity in the emitter's frame, so that it still points down in the
    // world when the object is rotated.
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0)
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        // Particles emitted above also age and move by the full dt.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
    // This comes last because Finish may disable or destroy the object. A looping system that is
    // merely empty between emissions does not qualify.
    if (particles.empty() && ((state == State::Playing && cycleOver) || state == State::Stopping)) Finish();
}

void ParticleSystem::Finish() {
    // Leaving Playing or Stopping before the action keeps a later Simulate from finishing the same
    // run twice.
    state = State::Stopped;
    if (stopAction == ParticleStopAction::Disable)
        gameObject()->SetActive(false);
    else if (stopAction == ParticleStopAction::Destroy)
        Object::Destroy(gameObject());
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform()->TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    // Size 2 going from factor 1 to 0 is 1.5 at a quarter of its life.
    return p.size * (sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    Color over = Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t);
    // Channels multiply, alpha included, so white leaves the start colour unchanged and two alphas
    // of 0.5 give 0.25.
    return {p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
}

}  // namespace engine
