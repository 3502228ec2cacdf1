#pragma once
// The framework flow's level controller as the services and the screens follow it: its load and
// restart notifications, its numbers and its level changes. GameLevelController implements it, so
// ads, statistics and the screens need nothing from the level code, which drives them.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "services/flow/LevelLoaderVisualType.h"

#include <cstdint>

namespace Framework {

class LevelControllerBase : public engine::Component {
public:
    virtual engine::Notification<>& OnLoadStarted() = 0;
    virtual engine::Notification<>& OnLoadFinished() = 0;
    virtual engine::Notification<>& OnLevelRestarted() = 0;
    virtual int32_t CurrentLevel() const = 0;
    virtual int32_t FakeCurrentLevel() const = 0;
    virtual int32_t PrefabLevelNumber() const = 0;
    virtual void LoadNextLevel(LevelLoaderVisualType visualType, bool forced) = 0;
    virtual void LoadPrevLevel(LevelLoaderVisualType visualType, bool forced) = 0;
};

}  // namespace Framework
