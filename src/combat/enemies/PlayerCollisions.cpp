/*
 * Turns a touch of one of two deadly layers into a lost level: it halts the player, reports the
 * loss, then disables shooting and impulse control.
 */
#include "combat/enemies/PlayerCollisions.h"

#include "combat/LevelPlayBase.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

// Looked up by type, so a reference set earlier is overwritten.
void PlayerCollisions::Start() { gameManager = engine::FindObjectOfType<LevelPlayBase>(); }

void PlayerCollisions::OnCollisionEnter(const engine::Collision& collision) {
    if (!engine::IsAlive(collision.collider)) return;
    engine::GameObject* struck = collision.collider->gameObject();
    int layer = struck->Layer();
    if (layer != ENEMY_BULLET_LAYER && layer != DEADLY_LAYER) return;
    // Switching the bullet off makes its pool entry free again; an obstacle stays where it is.
    if (layer == ENEMY_BULLET_LAYER) struck->SetActive(false);
    if (engine::IsAlive(impulseScript)) impulseScript->StopPlayer();
    if (engine::IsAlive(gameManager)) gameManager->Lose();
    StopPlayer();
}

void PlayerCollisions::StopPlayer() {
    if (engine::IsAlive(shootScript)) shootScript->SetEnabled(false);
    if (engine::IsAlive(impulseScript)) impulseScript->SetEnabled(false);
}
