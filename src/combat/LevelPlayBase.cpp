/*
 * Keeps one notification for the whole program, built at the first call.
 */
#include "combat/LevelPlayBase.h"

engine::Notification<>& LevelPlayBase::PlayBazookaSound() {
    static engine::Notification<> notification;
    return notification;
}
