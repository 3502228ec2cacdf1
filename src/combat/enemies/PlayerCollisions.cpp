#include "combat/enemies/PlayerCollisions.h"

#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "level/GameManager.h"
#include "level/SceneObjects.h"

void PlayerCollisions::Start() { gameManager = level::FindObjectOfType<GameManager>(); }

void PlayerCollisions::OnCollisionEnter(const engine::Collision& collision) {
    if (!engine::IsAlive(collision.collider)) return;
    engine::GameObject* struck = collision.collider->gameObject();
    int layer = struck->Layer();
    if (layer != ENEMY_BULLET_LAYER && layer != DEADLY_LAYER) return;
    if (layer == ENEMY_BULLET_LAYER) struck->SetActive(false);
    if (engine::IsAlive(impulseScript)) impulseScript->StopPlayer();
    if (engine::IsAlive(gameManager)) gameManager->Lose();
    StopPlayer();
}

void PlayerCollisions::StopPlayer() {
    if (engine::IsAlive(shootScript)) shootScript->SetEnabled(false);
    if (engine::IsAlive(impulseScript)) impulseScript->SetEnabled(false);
}
