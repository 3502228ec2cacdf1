#pragma once
// The win controller as the services follow it: GameWinController raises OnGameWin when a level is
// won. A base here keeps ads and statistics free of the level code.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

namespace Framework {

class WinControllerBase : public engine::Component {
public:
    engine::Notification<> OnGameWin;
};

}  // namespace Framework
