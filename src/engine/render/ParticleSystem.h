#pragma once
// A particle effect simulated on the CPU in game time: bursts and a steady rate, lifetime,
// speed, size and colour over life, gravity, a sphere or cone emitter, alpha or additive
// blending. It runs with or without a renderer, so effects that deactivate their object when
// finished behave the same in headless runs. Particles draw as camera-facing quads.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/NamedEnumCodec.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Material;

enum class ParticleShape { Sphere, Cone };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array NAMES{"Sphere", "Cone"};
};
template <>
struct FieldCodec<ParticleShape> : NamedEnumCodec<ParticleShape> {};
template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::array NAMES{"Alpha", "Additive"};
};
template <>
struct FieldCodec<ParticleBlend> : NamedEnumCodec<ParticleBlend> {};
template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::array NAMES{"None", "Disable", "Destroy"};
};
template <>
struct FieldCodec<ParticleStopAction> : NamedEnumCodec<ParticleStopAction> {};
template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::array NAMES{"Local", "World"};
};
template <>
struct FieldCodec<ParticleSpace> : NamedEnumCodec<ParticleSpace> {};

class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position;  // world or local, as simulationSpace says
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;  // start size; the size over life scales it
        Color color;  // start colour; the colour over life tints it
    };

    // Cycle
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the component is enabled
    float startDelay = 0.f;
    // Particles at birth; each start value is scaled by a random factor in [1 - startVariation, 1].
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::White();
    float startVariation = 0.f;
    float gravityModifier = 0.f;  // times the world gravity (9.81 down)
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    // Emission: `rateOverTime` per second and `burstCount` at `burstTime` of each cycle.
    float rateOverTime = 10.f;
    int burstCount = 0;
    float burstTime = 0.f;
    // Emitter: a sphere of `shapeRadius`, or a cone along the forward axis opening by
    // `coneAngle` degrees from a disc of `shapeRadius`.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.f;
    float coneAngle = 25.f;
    // Over life (from birth to death, linear).
    float sizeOverLifeStart = 1.f;
    float sizeOverLifeEnd = 1.f;
    Color colorOverLifeStart = Color::White();
    Color colorOverLifeEnd = Color::White();
    ParticleBlend blending = ParticleBlend::Alpha;
    // What happens once the system stopped and its last particle died.
    ParticleStopAction stopAction = ParticleStopAction::None;
    Material* material = nullptr;  // texture and tint; a soft round dot without one

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops emitting and removes every particle at once.
    void StopAndClear();
    void Clear();
    // Emits `count` particles now (also while stopped).
    void Emit(int count);

    // Playing: emitting, or a finished cycle's particles still alive.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsEmitting() const;
    // Playing or with particles left.
    bool IsAlive() const { return IsPlaying() || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Time into the current cycle.
    float CycleTime() const { return cycleTime; }

    // Advances the simulation by `dt` seconds (the frame does this with the game frame time).
    void Simulate(float dt);
    // Position, size and colour of a particle as drawn (world space, over-life applied).
    glm::vec3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    // Enabled systems on active objects.
    static const std::vector<ParticleSystem*>& Active();
    static const std::vector<ParticleSystem*>& Active(Engine& e);

    ParticleSystem();
    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Stopping };
    float RandomUnit();
    float Varied(float value);
    void SpawnOne();
    void Finish();

    std::vector<Particle> particles;
    State state = State::Stopped;
    float cycleTime = 0;
    float delayLeft = 0;
    float emitAccumulator = 0;
    bool burstDone = false;
    bool cycleOver = false;
    uint32_t rng;
    bool listed = false;
};

}  // namespace engine
