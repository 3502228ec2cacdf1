/*
 * Fills the component registry by calling the registration function of each module in turn, the
 * engine's before the game's. Scene files refer to components by name, so this has to run before a
 * scene is loaded. The order is part of the contract: a module goes after those whose types it
 * names as bases.
 */
#include "app/Registrations.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataComponents.h"
#include "engine/di/DiComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "combat/CombatRegistrations.h"
#include "combat/track/TrackRegistrations.h"
#include "frame/FrameComponents.h"
#include "level/LevelRegistrations.h"
#include "persistence/PersistenceComponents.h"
#include "services/ServiceRegistrations.h"
#include "services/ads/AdComponents.h"
#include "ui/UiViewComponents.h"
#include "ui/screens/ScreenComponents.h"
#include "ui/anim/UiAnimComponents.h"
#include "ui/styles/VisualStyleComponents.h"
#include "camera_input/CameraInputComponents.h"
#include "ui/ValueLabelComponents.h"

namespace app {

void RegisterAllComponents() {
    // Some modules are handed the registry and others fetch it themselves, as
    // RegisterCameraInputComponents does with ComponentRegistry::Get(). Both ways fill the same
    // object.
    auto& registry = engine::ComponentRegistry::Get();
    // Engine facilities first: game types name them as bases.
    engine::di::RegisterDiComponents();
    engine::RegisterDataComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterPhysics2DComponents();
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    // Game modules start here. A new one belongs below this point, after any module whose types it
    // builds on.
    Framework::RegisterFrameComponents();
    Framework::RegisterPersistenceComponents(registry);
    Framework::UI::RegisterUiViewComponents();
    Framework::UI::RegisterValueLabelComponents();
    Framework::UI::RegisterScreenComponents();
    Framework::Services::Ads::RegisterAdComponents();
    Framework::UI::RegisterUiAnimComponents();
    Framework::UI::RegisterVisualStyleComponents();
    Framework::CameraInput::RegisterCameraInputComponents();
    RegisterLevelComponents(registry);
    RegisterTrackComponents(registry);
    RegisterCombatComponents(registry);
    RegisterServiceComponents(registry);
}

}  // namespace app
