/*
 * Fires projectiles and shows their muzzle flash. Fire runs every frame in range, and once a shot
 * is due it asks for two templates, whose callbacks carry on the work separately. SpawnProjectile
 * places the shot at the muzzle, announces it and hands it its direction and a hit callback.
 * PlayMuzzleFlash creates the flash for the first shot and replays that same one afterwards.
 */
#include "game/enemies/ProjectileWeaponController.h"

#include "game/core/Events.h"
#include "game/data/ResourceLoader.h"
#include "game/data/WeaponsConfig.h"
#include "game/enemies/BaseProjectileController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ProjectileWeaponController::Describe(engine::FieldVisitor& v) {
    BaseWeaponController::Describe(v);
    v.Field("Collider", Collider);
}

void ProjectileWeaponController::Fire(engine::Vector3 target) {
    // The state is tested first, so CountDown is not even called outside GameState::Start.
    if (Events::GetGameState() != GameState::Start || !CountDown(target)) {
        return;
    }
    // A template may arrive after the weapon is gone, so both callbacks test this reference, and
    // the asset, before using them.
    engine::Ref<ProjectileWeaponController> self(this);
    ResourceLoader::Load<BaseProjectileController>(WeaponData->Projectile.ResourcePath,
                                                   [self](const AssetPtr& shot) {
                                                       if (self && shot) {
                                                           self->SpawnProjectile(*shot);
                                                       }
                                                   });
    ResourceLoader::Load<engine::GameObject>(WeaponData->MuzzleParticleSystem.ResourcePath,
                                             [self](const AssetPtr& flash) {
                                                 if (self && flash) {
                                                     self->PlayMuzzleFlash(*flash);
                                                 }
                                             });
}

// The direction is the latest Fire's, which is newer than this shot's when its template came late.
void ProjectileWeaponController::SpawnProjectile(const engine::Asset& projectile) {
    engine::Transform& muzzle = Muzzle();
    engine::GameObject* shot = engine::Instantiate(projectile, &muzzle, muzzle.Position(), muzzle.Rotation());
    auto* controller = shot ? shot->GetComponent<BaseProjectileController>() : nullptr;
    if (!controller) {
        return;
    }
    // Done before SetTarget sends the shot off, since it starts at the muzzle and could otherwise
    // strike the mount's own collider.
    if (Collider && controller->GetCollider()) {
        engine::Physics::IgnoreCollision(*Collider, *controller->GetCollider());
    }
    // Announced before SetTarget receives the callback, so listeners hear of the shot before they
    // hear how it landed.
    Events::ShotFired(WeaponType);
    // The callback captures nothing of the weapon, so it still works when the weapon is destroyed
    // while the shot is in flight.
    controller->SetTarget(m_target, [](bool hit) {
        engine::Log::Info("Target Hit: {}", hit ? "True" : "False");
        Events::ShotLanded(hit);
    });
}

void ProjectileWeaponController::PlayMuzzleFlash(const engine::Asset& flash) {
    // Also true again if the flash has been destroyed since; the reports are then cleared and
    // gathered anew, because the old ones belonged to the former flash.
    if (!m_muzzleParticle) {
        engine::Transform& muzzle = Muzzle();
        engine::GameObject* created =
            engine::Instantiate(flash, &muzzle, muzzle.Position(), muzzle.Rotation());
        // Without a particle system the reference stays null, so the next shot goes through the
        // creation again.
        m_muzzleParticle = created ? created->GetComponent<engine::ParticleSystem>() : nullptr;
        m_muzzleReports.clear();
        if (m_muzzleParticle) {
            for (engine::AudioSource* report :
                 m_muzzleParticle->GetGameObject().GetComponentsInChildren<engine::AudioSource>(true)) {
                m_muzzleReports.emplace_back(report);
            }
        }
    }
    if (m_muzzleParticle) {
        m_muzzleParticle->Play(true);
        // The flash's report sounds again with every shot, not only when the flash first appears; a report
        // on an object switched off meanwhile stays silent.
        for (const engine::Ref<engine::AudioSource>& report : m_muzzleReports) {
            if (report && report->GetGameObject().ActiveInHierarchy()) {
                report->Play();
            }
        }
    }
}

} // namespace game
