/*
 * UpdateFinishLineDistance stores the full x distance to the tagged finish, and Update then fills
 * the bar against it each frame. Until that call has found a finish, Update leaves the bar alone.
 */
#include "combat/track/DistanceManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

void DistanceManager::UpdateFinishLineDistance() {
    finish = engine::GameObject::FindWithTag(FINISH_TAG);
    if (!engine::IsAlive(player) || !finish) return;
    distance = std::fabs(player->transform()->Position().x - finish->transform()->Position().x);
}

float DistanceManager::CurrentFill() const {
    if (!engine::IsAlive(player) || !engine::IsAlive(finish)) return 0.f;
    float current = std::fabs(player->transform()->Position().x - finish->transform()->Position().x);
    // A start at the finish's x has no course to cover: the bar stays empty.
    if (distance <= 0.f) return 0.f;
    // With a stored distance of 100, 25 left gives 0.75; being 120 away gives -0.2, which is
    // clamped to 0.
    return std::clamp(1.f - current / distance, 0.f, 1.f);
}

void DistanceManager::Update() {
    if (!engine::IsAlive(finish) || !engine::IsAlive(InnerImage)) return;
    InnerImage->SetFillAmount(CurrentFill());
}

void DistanceManager::FillFinishLine() {
    if (engine::IsAlive(InnerImage)) InnerImage->SetFillAmount(1.f);
    SetEnabled(false);
}
