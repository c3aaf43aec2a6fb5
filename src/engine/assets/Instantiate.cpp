/*
 * Both overloads run through Build, which constructs the template, resolves its references, places
 * the root and activates it last.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"

#include <optional>

namespace engine {
namespace {

struct Pose {
    Vector3 Position;
    Quaternion Rotation;
};

GameObject* Build(const Asset& templateAsset, Transform* parent, std::optional<Pose> pose) {
    World& world = World::Current();
    std::vector<std::string> errors;
    TemplateBuilder builder(world, errors);
    bool wantActive = true;
    GameObject* root = builder.BuildRoot(templateAsset, wantActive);
    builder.ResolveReferences();
    if (!errors.empty()) {
        for (const std::string& error : errors) {
            Log::Error(error);
        }
        // Errors can appear after a root was built, so the partial object is destroyed before null
        // is returned.
        if (root) {
            world.DestroyImmediate(*root);
        }
        return nullptr;
    }
    if (parent) {
        root->GetTransform().SetParent(parent, false);
    }
    // The pose is in world space, so it is applied after parenting, which would otherwise shift
    // it.
    if (pose) {
        root->GetTransform().SetPositionAndRotation(pose->Position, pose->Rotation);
    }
    // Last, so whatever activation triggers sees the final parent and position.
    root->SetActive(wantActive);
    return root;
}

} // namespace

GameObject* Instantiate(const Asset& templateAsset, Transform* parent) {
    return Build(templateAsset, parent, std::nullopt);
}

GameObject* Instantiate(const Asset& templateAsset, Transform* parent, Vector3 position,
                        Quaternion rotation) {
    return Build(templateAsset, parent, Pose{position, rotation});
}

} // namespace engine
