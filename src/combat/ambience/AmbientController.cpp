/*
 * Start settles on an index, drawn at random when asked, and ChangeSettingsOnGame writes that
 * entry into the current render settings.
 */
#include "combat/ambience/AmbientController.h"

#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"

void AmbientController::Start() {
    if (randomEnvironment && !Skyboxes.empty()) index = engine::Random::Range(0, static_cast<int>(Skyboxes.size()));
    // An index out of range or an empty slot leaves the scene's sky and fog alone.
    if (index >= 0 && index < static_cast<int32_t>(Skyboxes.size()) && Skyboxes[index]) ChangeSettingsOnGame(index);
}

void AmbientController::ChangeSettingsOnGame(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(Skyboxes.size())) return;
    engine::RenderSettings::Current().skybox = Skyboxes[i];
    // A sky without its own fog entry keeps the scene's fog colour.
    if (i < static_cast<int32_t>(FogColors.size())) engine::RenderSettings::Current().fogColor = FogColors[i];
}
