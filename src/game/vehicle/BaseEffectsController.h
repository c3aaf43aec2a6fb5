#pragma once

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/Resource.h"
#include "game/data/ResourceLoader.h"
#include "game/vehicle/GroundVehicle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <string_view>

namespace game {

// The visible reactions shared by every ground vehicle driven by a controller of type T (on the same
// object): the body named "Mesh" that is hidden when the vehicle blows up, the explosion, and a dust
// trail in the current level's smoke colour thrown up while drifting.
template <class T> class BaseEffectsController : public engine::Component, public GroundVehicle {
public:
    static constexpr std::string_view kBodyName = "Mesh";

    void Describe(engine::FieldVisitor& v) override {
        v.AssetField("m_explosionPrefab", m_explosionPrefab.ResourcePath);
        v.Field("m_dustTrail", m_dustTrail);
    }

    void Awake() override {
        m_vehicleBody = FindBody(GetTransform());
        m_vehicleController = GetComponent<T>();
        if (!m_vehicleController) {
            engine::Log::Error("{}: needs its driving controller on the same object", DebugName());
        }
        if (!m_explosionPrefab.IsNullOrEmpty()) {
            engine::Ref<BaseEffectsController> self(this);
            ResourceLoader::Load<engine::GameObject>(m_explosionPrefab.ResourcePath,
                                                     [self](const AssetPtr& explosion) {
                                                         if (self) {
                                                             self->m_explosionTemplate = explosion;
                                                         }
                                                     });
        }
    }

    void OnEnable() override { SubscribeGameStart(true); }
    void OnDisable() override { SubscribeGameStart(false); }

    void Start() override {
        m_dustColor = CurrentSmokeColor(m_dustColor);
        TrailColor(m_dustColor);
    }

    void Update() override { PlayDust(IsDrifting()); }

    bool IsGrounded() override { return m_vehicleController && m_vehicleController->grounded(); }
    bool IsDrifting() override { return m_vehicleController && m_vehicleController->IsDrifting(); }

    void TrailColor(engine::Color color) {
        if (m_dustTrail) {
            m_dustTrail->StartColor = color;
        }
    }

    T* VehicleController() const { return m_vehicleController.Get(); }
    engine::GameObject* VehicleBody() const { return m_vehicleBody.Get(); }

protected:
    // Frozen: the driving controller off and the car body kinematic, so the vehicle stands where it is,
    // with its engine silent; thawed, it drives and its engine runs again.
    void Freeze(bool frozen) {
        T* controller = m_vehicleController.Get();
        if (!controller || !controller->carBody) {
            return;
        }
        controller->carBody->SetIsKinematic(frozen);
        controller->SetEnabled(!frozen);
        if (engine::AudioSource* engineSound = controller->engineSound.Get()) {
            frozen ? engineSound->Stop() : engineSound->Play();
        }
    }

    // Plays or stops the dust trail and its children, when there is one and it is not so already.
    void PlayDust(bool play) {
        if (m_dustTrail && m_dustTrail->IsPlaying() != play) {
            play ? m_dustTrail->Play() : m_dustTrail->Stop();
        }
    }

    // The explosion at this vehicle's pose, under its parent so that it stays where it went off; null
    // while the template has not arrived.
    engine::GameObject* SpawnExplosion() { return SpawnExplosion(GetTransform().Parent()); }
    // The same under `parent` (null: the scene's root), for a vehicle that goes away with its parent.
    engine::GameObject* SpawnExplosion(engine::Transform* parent) {
        if (!m_explosionTemplate) {
            return nullptr;
        }
        engine::Transform& self = GetTransform();
        engine::GameObject* explosion =
            engine::Instantiate(*m_explosionTemplate, parent, self.Position(), self.Rotation());
        if (explosion) {
            for (engine::ParticleSystem* particles :
                 explosion->GetComponentsInChildren<engine::ParticleSystem>()) {
                particles->Play(false);
            }
        }
        return explosion;
    }

    engine::Ref<engine::GameObject> m_vehicleBody;
    engine::Ref<T> m_vehicleController;
    Resource<engine::GameObject> m_explosionPrefab;
    engine::Ref<engine::ParticleSystem> m_dustTrail;
    engine::Color m_dustColor;

private:
    // The order matters: the trail takes the colour kept so far, then the colour of the level now current.
    void OnGameStart() {
        TrailColor(m_dustColor);
        m_dustColor = CurrentSmokeColor(m_dustColor);
    }

    void SubscribeGameStart(bool add) {
        const Delegate<void()> start(this, &BaseEffectsController::OnGameStart);
        Events::OnGameStart = add ? Events::OnGameStart + start : Events::OnGameStart - start;
    }

    // The current level's smoke colour; `fallback` while no level catalogue is loaded (development scenes).
    static engine::Color CurrentSmokeColor(engine::Color fallback) {
        if (!Configs::LevelsConfig) {
            return fallback;
        }
        const LevelData* level = Configs::LevelsConfig->GetCurrentLevel();
        return level ? level->SmokeColor : fallback;
    }

    static engine::GameObject* FindBody(engine::Transform& at) {
        if (at.GetGameObject().Name() == kBodyName) {
            return &at.GetGameObject();
        }
        for (engine::Transform* child : at.Children()) {
            if (engine::GameObject* found = FindBody(*child)) {
                return found;
            }
        }
        return nullptr;
    }

    AssetPtr m_explosionTemplate;
};

} // namespace game
