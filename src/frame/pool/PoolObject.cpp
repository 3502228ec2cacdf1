/*
 * Times the return by a call named "Done", the name PoolManager cancels on a return; without a
 * manager nothing happens.
 */
#include "frame/pool/PoolObject.h"

#include "frame/pool/PoolManager.h"

namespace Framework::Managers {

void PoolObject::OnAwake() { Done(lifeTime); }

void PoolObject::Done(float seconds) { Invoke("Done", seconds); }

void PoolObject::Done() {
    if (PoolManager* manager = PoolManager::instance()) manager->ReturnObjectToQueue(gameObject());
}

}  // namespace Framework::Managers
