/*
 * Binds the course and ambience components to the names by which the registry knows them, with the
 * fields and methods reachable under those names. The strings are separate from the C++
 * identifiers, so renaming a member leaves its registered name as it was. Members that a component
 * works out for itself at run time are left out.
 */
#include "combat/track/TrackRegistrations.h"

#include "combat/ambience/AmbientController.h"
#include "combat/ambience/AudioSelect.h"
#include "combat/feedback/FeedbackRegistrations.h"
#include "combat/track/DistanceManager.h"
#include "combat/track/FinishBonusColumnController.h"
#include "combat/track/GameCamera.h"
#include "combat/track/HookPoint.h"
#include "combat/track/WaterPlane.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

void RegisterTrackComponents(engine::ComponentRegistry& r) {
    // finish and distance are not registered, because UpdateFinishLineDistance sets them.
    r.Register<DistanceManager>("DistanceManager")
        .Field("InnerImage", &DistanceManager::InnerImage)
        .Field("player", &DistanceManager::player)
        .Method("UpdateFinishLineDistance", &DistanceManager::UpdateFinishLineDistance)
        .Method("FillFinishLine", &DistanceManager::FillFinishLine);
    // offset is absent because Start measures it from the placed camera and player.
    r.Register<GameCamera>("GameCamera").Field("playerTransform", &GameCamera::playerTransform);
    r.Register<FinishBonusColumnController>("FinishBonusColumnController")
        .Field("BonusBlocks", &FinishBonusColumnController::BonusBlocks);
    r.Register<HookPoint>("HookPoint").Field("HookPointTransform", &HookPoint::HookPointTransform);
    r.Register<WaterPlane>("WaterPlane");
    r.Register<AmbientController>("AmbientController")
        .Field("Skyboxes", &AmbientController::Skyboxes)
        .Field("FogColors", &AmbientController::FogColors)
        .Field("randomEnvironment", &AmbientController::randomEnvironment)
        .Field("index", &AmbientController::index, 0, 10);
    r.Register<AudioSelect>("AudioSelect")
        .Field("audioSource", &AudioSelect::audioSource)
        .Field("AudioClips", &AudioSelect::AudioClips)
        .Method("PlayAudio", &AudioSelect::PlayAudio);
    // The feedback components go into the same registry, so a caller of this function gets them as
    // well.
    RegisterFeedbackComponents(r);
}
