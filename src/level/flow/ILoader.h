#pragma once
// Something that loads a level and says when a load starts and when it has finished.
#include "engine/core/Notification.h"

namespace Framework {

class ILoader {
public:
    virtual ~ILoader() = default;
    virtual engine::Notification<>& OnLoadFinished() = 0;
    virtual engine::Notification<>& OnLoadStarted() = 0;
};

}  // namespace Framework
