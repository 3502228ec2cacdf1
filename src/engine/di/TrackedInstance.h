#pragma once
// An object the container created for a binding, seen through the listener interfaces it has.
#include "engine/core/Object.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IFocusListener.h"
#include "engine/di/IFrameListener.h"
#include "engine/di/ILateFrameListener.h"
#include "engine/di/IPauseListener.h"
#include "engine/di/IPhysicsStepListener.h"
#include "engine/di/IQuitListener.h"

#include <cstdint>
#include <type_traits>

namespace engine::di {

struct TrackedInstance {
    IFrameListener* frame = nullptr;
    ILateFrameListener* lateFrame = nullptr;
    IPhysicsStepListener* physicsStep = nullptr;
    IFocusListener* focus = nullptr;
    IPauseListener* pause = nullptr;
    IQuitListener* quit = nullptr;
    IDisposable* disposable = nullptr;
    // Components belong to their scene and may be gone before the container; plain objects are
    // owned by the container and live as long as it does.
    const Object* engineObject = nullptr;
    int32_t engineObjectId = 0;

    bool Alive() const { return !engineObject || Object::FindById(engineObjectId) == engineObject; }

    template <typename T>
    static TrackedInstance Of(T* object) {
        TrackedInstance t;
        if constexpr (std::is_polymorphic_v<T>) {
            t.frame = dynamic_cast<IFrameListener*>(object);
            t.lateFrame = dynamic_cast<ILateFrameListener*>(object);
            t.physicsStep = dynamic_cast<IPhysicsStepListener*>(object);
            t.focus = dynamic_cast<IFocusListener*>(object);
            t.pause = dynamic_cast<IPauseListener*>(object);
            t.quit = dynamic_cast<IQuitListener*>(object);
            t.disposable = dynamic_cast<IDisposable*>(object);
            t.engineObject = dynamic_cast<const Object*>(object);
            if (t.engineObject) t.engineObjectId = t.engineObject->GetInstanceID();
        }
        return t;
    }
};

}  // namespace engine::di
