/*
 * Starts the bullet coroutine on the enemy itself rather than on this component.
 */
#include "combat/enemies/EnemyAnimationReceiver.h"

#include "combat/enemies/EnemyBehaviour.h"

void EnemyAnimationReceiver::ShootFX() {
    if (engine::IsAlive(enemyBehaviour)) enemyBehaviour->StartCoroutine(enemyBehaviour->SpawnBulletAsync());
}
