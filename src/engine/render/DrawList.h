#pragma once
// What the render system hands a back-end for one view: per-instance data and batches of equal
// state, in drawing order (opaque, then transparent back to front), then particle batches.
#include "engine/render/Material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

// One drawn mesh: world matrix, the normal matrix columns and the colour.
struct InstanceData {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 color;
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    const Texture* texture = nullptr;  // nullptr: plain white
    glm::vec4 uvTransform{1, 1, 0, 0};  // tiling xy, offset zw
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool receiveShadows = true;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// One particle as drawn: world centre, size and colour.
struct ParticleInstance {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};

struct ParticleBatch {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    uint32_t first = 0;
    uint32_t count = 0;
};

struct DrawList {
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
    std::vector<ParticleInstance> particles;
    std::vector<ParticleBatch> particleBatches;

    void Clear() {
        instances.clear();
        batches.clear();
        particles.clear();
        particleBatches.clear();
    }
};

}  // namespace engine
