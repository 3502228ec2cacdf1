/*
 * Each activation starts a wait that ends by switching the object off, which frees it for its
 * pool.
 */
#include "combat/destruction/ExplosionRadiusController.h"

#include "engine/core/GameObject.h"

void ExplosionRadiusController::OnEnable() { StartCoroutine(Deactivate()); }

engine::Routine ExplosionRadiusController::Deactivate() {
    co_await engine::WaitForSeconds{LIFETIME};
    gameObject()->SetActive(false);
}
