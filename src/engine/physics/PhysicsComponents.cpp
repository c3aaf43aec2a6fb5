/*
 * Registers the physics components and the check for settings files, then applies the layer names
 * from the physics settings.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

void CheckSettingsFile(const Asset& asset, AssetReport& report) {
    // The whole Settings folder comes through here, so files other than the physics one get a
    // warning, not an error.
    if (asset.Path() == PhysicsSettings::kResourcePath) {
        // The parsed settings are dropped; the check is after the errors alone.
        PhysicsSettings::Parse(asset, report.Errors);
    } else {
        report.Warnings.push_back(asset.File().string() +
                                  ": no settings of this name are known; it is not checked");
    }
}

} // namespace

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    AssetChecker::RegisterFolder("Settings", &CheckSettingsFile);
    // Problems are reported by the asset check and when a world's physics starts.
    std::vector<std::string> ignored;
    // When the file is absent or faulty, the layer names stay as they were.
    if (auto settings = PhysicsSettings::TryLoad(ignored)) {
        settings->ApplyLayerNames();
    }
}

} // namespace engine
