#pragma once
// The lose controller as the services follow it: GameLooseController raises OnLoose when a level
// is lost. A base here keeps ads free of the level code.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

namespace Framework {

class LooseControllerBase : public engine::Component {
public:
    engine::Notification<> OnLoose;
};

}  // namespace Framework
