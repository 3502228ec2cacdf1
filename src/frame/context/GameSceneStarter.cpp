/*
 * Fills the starter's injected members first, then sets up tweening for the scene.
 */
#include "frame/context/GameSceneStarter.h"

#include "engine/di/Inject.h"
#include "engine/tween/Tweens.h"

namespace Framework::Contexts {

void GameSceneStarter::Start() {
    engine::di::Inject(this);
    engine::Tweens::Init(engine::TweenSettings{});
}

}  // namespace Framework::Contexts
