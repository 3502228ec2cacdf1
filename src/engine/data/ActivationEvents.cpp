/*
 * Passes the flag on to the component's own game object.
 */
#include "engine/data/ActivationEvents.h"

#include "engine/core/GameObject.h"

namespace engine {

void ActivationEvents::SetObjectActive(bool active) { gameObject()->SetActive(active); }

}  // namespace engine
