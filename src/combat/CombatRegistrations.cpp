/*
 * Describes the combat components to the engine's ComponentRegistry under string names. A Register
 * call names a type and can chain its exposed fields and methods, each as a key and a member
 * pointer; a numeric field can add the low and high end of its range. RegisterCombatComponents
 * passes one registry through four local helpers, grouped by area. Keys are plain strings, so
 * renaming a C++ member leaves its key as it was, and whatever refers to the key keeps its
 * spelling.
 */
#include "combat/CombatRegistrations.h"

#include "combat/LevelPlayBase.h"
#include "combat/destruction/BonusCubeController.h"
#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "combat/destruction/DestructionItemController.h"
#include "combat/destruction/ExplosionRadiusController.h"
#include "combat/enemies/BoneMotionCopy.h"
#include "combat/enemies/EnemyAnimationReceiver.h"
#include "combat/enemies/EnemyBehaviour.h"
#include "combat/enemies/EnemyShoot.h"
#include "combat/enemies/PlayerCollisions.h"
#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "combat/shooter/BulletTimeEffect.h"
#include "combat/shooter/TapHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/PlayerBodyPart.h"
#include "combat/shooter/ShootScript.h"
#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

// High end for speeds, distances and times that have no tighter limit. It is paired with a low end
// of 0, so negative values lie outside those ranges.
constexpr double BIG = 1e6;

void RegisterShooter(engine::ComponentRegistry& r) {
    // takesTaps is a field and TakeTaps a method; the keys differ only by a capital and one
    // letter, so take care when referring to either.
    r.Register<ImpulseScript>("ImpulseScript")
        .Field("gameManager", &ImpulseScript::gameManager)
        .Field("PlayerRigidBody", &ImpulseScript::PlayerRigidBody)
        .Field("VerticalForce", &ImpulseScript::VerticalForce, 0, 200)
        .Field("MaxAngularVelocity", &ImpulseScript::MaxAngularVelocity, 0, 20)
        .Field("HorizontalForce", &ImpulseScript::HorizontalForce, 0, 200)
        .Field("TorqueForce", &ImpulseScript::TorqueForce, 0, 200)
        .Field("MaxYValue", &ImpulseScript::MaxYValue, 0, 100)
        .Field("shootScript", &ImpulseScript::shootScript)
        .Field("BonesCollection", &ImpulseScript::BonesCollection)
        .Field("cruiseSpeed", &ImpulseScript::cruiseSpeed, 0, BIG)
        .Field("takesTaps", &ImpulseScript::takesTaps)
        .Method("TakeTaps", &ImpulseScript::TakeTaps)
        .Method("ApplyForcesToPlayer", &ImpulseScript::ApplyForcesToPlayer)
        .Method("StopPlayer", &ImpulseScript::StopPlayer)
        .Method("KillPlayer", &ImpulseScript::KillPlayer)
        .Method("SetShootUp", &ImpulseScript::SetShootUp);
    // EnemyShoot registers a SpawnBullet as well. Entries are chained to their own type, so the
    // shared method name needs no prefix.
    r.Register<ShootScript>("ShootScript")
        .Field("ShootingPoint", &ShootScript::ShootingPoint)
        .Field("MaxBulletTimeDistance", &ShootScript::MaxBulletTimeDistance, 0, 100)
        .Field("criticalShootMask", &ShootScript::criticalShootMask)
        .Field("finishShootMask", &ShootScript::finishShootMask)
        .Field("BazookaSmoke", &ShootScript::BazookaSmoke)
        .Field("ArmBones", &ShootScript::ArmBones)
        .Field("ArmRotation", &ShootScript::ArmRotation)
        .Method("SpawnBullet", &ShootScript::SpawnBullet)
        .Method("StraightenArm", &ShootScript::StraightenArm)
        .Method("StopSmoke", &ShootScript::StopSmoke);
    // Only the link to root is exposed; there is no method to call by name.
    r.Register<PlayerBodyPart>("PlayerBodyPart").Field("root", &PlayerBodyPart::root);
    // The factor is a fraction with 1 as its high end, while the length is limited only by BIG.
    r.Register<BulletTimeEffect>("BulletTimeEffect")
        .Field("slowDownFactor", &BulletTimeEffect::slowDownFactor, 0, 1)
        .Field("slowDownLength", &BulletTimeEffect::slowDownLength, 0, BIG)
        .Method("SlowDown", &BulletTimeEffect::SlowDown);
    // period starts at 0.1, unlike the other ranges in this helper, which start at 0; that keeps a
    // cycle of zero length out of range.
    r.Register<TapHint>("TapHint")
        .Field("pointer", &TapHint::pointer)
        .Field("ring", &TapHint::ring)
        .Field("ringImage", &TapHint::ringImage)
        .Field("period", &TapHint::period, 0.1, 10)
        .Field("pressDepth", &TapHint::pressDepth, 0, 400);
}

void RegisterProjectiles(engine::ComponentRegistry& r) {
    // Pool sizes may be 0, so an empty pool is a legal setting, and 200 is the high end for each.
    // Of the five pools only the splash one has an entry of its own beside its prefab and size.
    r.Register<BulletsPooling>("BulletsPooling")
        .Field("PlayerBulletPrefab", &BulletsPooling::PlayerBulletPrefab)
        .Field("EnemyBulletPrefab", &BulletsPooling::EnemyBulletPrefab)
        .Field("ExplosionPrefab", &BulletsPooling::ExplosionPrefab)
        .Field("ExplosionRadiusPrefab", &BulletsPooling::ExplosionRadiusPrefab)
        .Field("SplashPrefab", &BulletsPooling::SplashPrefab)
        .Field("PlayerBulletsPoolSize", &BulletsPooling::PlayerBulletsPoolSize, 0, 200)
        .Field("EnemyBulletsPoolSize", &BulletsPooling::EnemyBulletsPoolSize, 0, 200)
        .Field("ExplosionPoolSize", &BulletsPooling::ExplosionPoolSize, 0, 200)
        .Field("ExplosionRadiusPoolSize", &BulletsPooling::ExplosionRadiusPoolSize, 0, 200)
        .Field("SplashPoolSize", &BulletsPooling::SplashPoolSize, 0, 200)
        .Field("SplashPool", &BulletsPooling::SplashPool)
        .Method("LoadPools", &BulletsPooling::LoadPools);
    // DestructionTimer is a method in spite of its noun name, so it is chained with Method and has
    // no range.
    r.Register<BulletCollision>("BulletCollision")
        .Field("Speed", &BulletCollision::Speed, 0, BIG)
        .Field("Explosion", &BulletCollision::Explosion)
        .Method("StartMoving", &BulletCollision::StartMoving)
        .Method("MakeFinalBullet", &BulletCollision::MakeFinalBullet)
        .Method("DestructionTimer", &BulletCollision::DestructionTimer);
}

void RegisterDestruction(engine::ComponentRegistry& r) {
    // Registered by name alone: a type without exposed members still needs its entry here.
    r.Register<ExplosionRadiusController>("ExplosionRadiusController");
    // The threshold starts at 1, not 0. DestructionItemController compares it with the speed of a
    // heavy body and reacts only to a strictly greater one, so at the setting 1 a body moving at
    // exactly 1 does nothing.
    r.Register<DestructionItemController>("DestructionItemController")
        .Field("DestructedMesh", &DestructionItemController::DestructedMesh)
        .Field("magnitudeDestructionValue", &DestructionItemController::magnitudeDestructionValue, 1, 100);
    // Start and KillThis schedule the next step with Invoke and these same strings, "KillThis" and
    // "Clear". Change a key and its Invoke call together.
    r.Register<DestructiblePartsClearTimer>("DestructiblePartsClearTimer")
        .Field("_importMaterial", &DestructiblePartsClearTimer::_importMaterial)
        .Field("to", &DestructiblePartsClearTimer::to)
        .Field("tweenTimer", &DestructiblePartsClearTimer::tweenTimer, 0, BIG)
        .Method("KillThis", &DestructiblePartsClearTimer::KillThis)
        .Method("Clear", &DestructiblePartsClearTimer::Clear);
    // gameManager has no entry because Start looks it up. Break has none either, so a call by name
    // reaches only DestroySelf, which makes debris and reports the win but neither pays the reward
    // nor removes the block.
    r.Register<BonusCubeDestruction>("BonusCubeDestruction")
        .Field("BoxMaterial", &BonusCubeDestruction::BoxMaterial)
        .Field("DestroyedBox", &BonusCubeDestruction::DestroyedBox)
        .Field("magnitudeDestructionValue", &BonusCubeDestruction::magnitudeDestructionValue, 1, 100)
        .Method("DestroySelf", &BonusCubeDestruction::DestroySelf);
    r.Register<BonusCubeController>("BonusCubeController");
}

// Several field keys here begin with a capital although the members do not, and they equal the
// names of registered types: EnemyShoot is both a component and a field of EnemyBehaviour.
// ImpulseScript, by contrast, uses the key shootScript in lower case.
void RegisterEnemies(engine::ComponentRegistry& r) {
    // The ranges bound each shoot timer alone and say nothing about the order of ShootTimerMin and
    // ShootTimerMax.
    r.Register<EnemyBehaviour>("EnemyBehaviour")
        .Field("EnemyShoot", &EnemyBehaviour::enemyShoot)
        .Field("animator", &EnemyBehaviour::animator)
        .Field("capsuleCollider", &EnemyBehaviour::capsuleCollider)
        .Field("ShootTimerMin", &EnemyBehaviour::ShootTimerMin, 0, BIG)
        .Field("ShootTimerMax", &EnemyBehaviour::ShootTimerMax, 0, BIG)
        .Field("floorLayerMask", &EnemyBehaviour::floorLayerMask)
        .Field("maxDistance", &EnemyBehaviour::maxDistance, 0, BIG)
        .Method("Shoot", &EnemyBehaviour::Shoot)
        .Method("ShootEvent", &EnemyBehaviour::ShootEvent)
        .Method("SetShootTimer", &EnemyBehaviour::SetShootTimer);
    r.Register<EnemyShoot>("EnemyShoot")
        .Field("ShootingPoint", &EnemyShoot::ShootingPoint)
        .Method("SpawnBullet", &EnemyShoot::SpawnBullet);
    r.Register<EnemyAnimationReceiver>("EnemyAnimationReceiver")
        .Field("EnemyBehaviour", &EnemyAnimationReceiver::enemyBehaviour)
        .Method("ShootFX", &EnemyAnimationReceiver::ShootFX);
    r.Register<BoneMotionCopy>("BoneMotionCopy")
        .Field("copiedBone", &BoneMotionCopy::copiedBone)
        .Field("joint", &BoneMotionCopy::joint);
    // ImpulseScript has a StopPlayer too, so a call by that name must go to the intended
    // component.
    r.Register<PlayerCollisions>("PlayerCollisions")
        .Field("ShootScript", &PlayerCollisions::shootScript)
        .Field("ImpulseScript", &PlayerCollisions::impulseScript)
        .Method("StopPlayer", &PlayerCollisions::StopPlayer);
}

}  // namespace

// No type appears in two helpers. A new combat component goes into one of them, or it gets no
// entry from this function.
void RegisterCombatComponents(engine::ComponentRegistry& registry) {
    RegisterShooter(registry);
    RegisterProjectiles(registry);
    RegisterDestruction(registry);
    RegisterEnemies(registry);
}
