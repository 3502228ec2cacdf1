#include "combat/destruction/DestructionItemController.h"

#include "combat/projectiles/BulletsPooling.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

void DestructionItemController::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!engine::IsAlive(other) || gameObject()->IsDestroyRequested()) return;
    if (other->Layer() == BLAST_LAYER) {
        Destruct(transform()->Position());
    } else if (other->Layer() == HEAVY_LAYER) {
        auto* body = other->GetComponent<engine::Rigidbody>();
        if (!body || glm::length(body->Velocity()) <= magnitudeDestructionValue) return;
        BulletsPooling* pool = BulletsPooling::Instance;
        engine::GameObject* blast = engine::IsAlive(pool) ? pool->GetExplosionRadius() : nullptr;
        if (!blast) return;
        glm::vec3 at = collision.contacts.empty() ? transform()->Position() : collision.contacts[0].point;
        blast->transform()->SetPosition(at);
        blast->SetActive(true);
    }
}

void DestructionItemController::Start() {
    engine::MeshRenderer* renderer = BrokenRenderer();
    debris.Reserve(DestructedMesh, renderer ? renderer->EffectiveMaterial() : nullptr);
}

engine::MeshRenderer* DestructionItemController::BrokenRenderer() {
    engine::MeshRenderer* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    return renderer ? renderer : gameObject()->GetComponentInChildren<engine::MeshRenderer>();
}

void DestructionItemController::Destruct(const glm::vec3& position) {
    // One break per prop: a second blast in the same frame finds it already going.
    if (gameObject()->IsDestroyRequested()) return;
    // The look the prop shows (its own material instance when it has one): the debris keeps a copy,
    // so the prop is not made an instance of its own just to hand it over.
    engine::MeshRenderer* renderer = BrokenRenderer();
    const engine::Material* material = renderer ? renderer->EffectiveMaterial() : nullptr;
    if (engine::IsAlive(DestructedMesh)) debris.Break(DestructedMesh, position, transform()->Rotation(), material);
    engine::Object::Destroy(gameObject());
}
