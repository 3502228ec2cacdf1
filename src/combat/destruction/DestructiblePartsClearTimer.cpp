/*
 * Start pushes the rigid bodies away from the object's position and begins a chain of two delays:
 * KillThis after 5 s, then Clear 2 s later. SetMaterial belongs before Start, which shares
 * _material among the parts when _importMaterial is set.
 */
#include "combat/destruction/DestructiblePartsClearTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

DestructiblePartsClearTimer::DestructiblePartsClearTimer() = default;
DestructiblePartsClearTimer::~DestructiblePartsClearTimer() = default;

void DestructiblePartsClearTimer::SetMaterial(const engine::Material* material) {
    if (!material) {
        materialCopy.reset();
        _material = nullptr;
        return;
    }
    // A kept copy takes the new look in place, so a reserved debris' break takes nothing from the heap.
    if (materialCopy)
        *materialCopy = *material;
    else
        materialCopy = material->Clone();
    // _material only points at materialCopy and owns nothing, so the two are set and cleared
    // together.
    _material = materialCopy.get();
    _from = _material->color;
}

void DestructiblePartsClearTimer::Start() {
    myRenderer.clear();
    glm::vec3 centre = transform()->Position();
    gameObject()->GetComponentsInChildren(parts);
    for (engine::Rigidbody* part : parts) {
        if (_importMaterial && _material)
            if (auto* r = part->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(_material);
        part->AddExplosionForce(BLAST_FORCE, centre, BLAST_RADIUS, 0.f, engine::ForceMode::Force);
    }
    // Debris without rigid bodies schedules no removal.
    if (!parts.empty()) Invoke("KillThis", KILL_DELAY);
}

void DestructiblePartsClearTimer::KillThis() { Invoke("Clear", CLEAR_DELAY); }

void DestructiblePartsClearTimer::Clear() { engine::Object::Destroy(gameObject()); }

void DestructiblePartsClearTimer::Reserve() {
    // The true counts inactive children as well, because a reserved copy is itself inactive when
    // this runs.
    parts.reserve(gameObject()->GetComponentsInChildren<engine::Rigidbody>(true).size());
}

void DestructiblePartsClearTimer::UpdateColor(const engine::Color& newColor) {
    for (engine::MeshRenderer* r : myRenderer)
        if (engine::IsAlive(r)) r->GetMaterial()->color = newColor;
}
