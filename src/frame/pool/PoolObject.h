#pragma once
// Carried by every pooled object: its pool key, and by default a return to the pool `lifeTime`
// seconds (scaled time) after it came out.
#include "engine/core/Component.h"

#include <string>

namespace Framework::Managers {

class PoolObject : public engine::Component {
public:
    static constexpr float DEFAULT_LIFE_TIME = 60.f;

    std::string poolKey;
    float lifeTime = DEFAULT_LIFE_TIME;

    // Called each time the object comes out of the pool; by default schedules the return.
    virtual void OnAwake();
    // Schedules Done() after `seconds` of scaled time.
    void Done(float seconds);
    // Returns the object to the pool.
    void Done();
};

}  // namespace Framework::Managers
