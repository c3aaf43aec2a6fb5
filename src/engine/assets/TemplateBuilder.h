#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/core/World.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

// Builds object trees from template JSON. Roots are built inactive so no hook runs until the whole
// tree exists and its references are resolved; the caller then activates them.
class TemplateBuilder {
public:
    TemplateBuilder(World& world, std::vector<std::string>& errors) : m_world(world), m_errors(errors) {}

    // A template asset's root object, inactive, with no parent. Returns its wanted active state.
    GameObject* BuildRoot(const Asset& asset, bool& wantActive);
    // One root object of a scene; its references may name other roots of the same scene.
    GameObject* BuildSceneRoot(const nlohmann::json& node, const std::string& file,
                               const std::string& jsonPath, bool& wantActive);
    // Every reference collected so far, now that the objects they name exist.
    void ResolveReferences();

    const std::vector<JsonFieldReader::AssetReference>& AssetReferences() const { return m_assetRefs; }
    bool Failed() const { return m_errors.size() > m_errorsAtStart; }

private:
    struct Reference {
        JsonFieldReader::PendingRef Ref;
        GameObject* ScopeRoot; // null: the scene's roots
    };

    GameObject* BuildObject(const nlohmann::json& node, const std::string& file, const std::string& jsonPath,
                            Transform* parent, GameObject* scopeRoot, bool& wantActive);
    GameObject* BuildPlacedTemplate(const nlohmann::json& node, const std::string& file,
                                    const std::string& jsonPath, Transform* parent, bool& wantActive);
    void ApplyObjectFields(GameObject& object, const nlohmann::json& node, const std::string& file,
                           const std::string& jsonPath, bool& wantActive);
    void AddComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                       const std::string& jsonPath, GameObject* scopeRoot);
    Object* Resolve(const Reference& reference);

    World& m_world;
    std::vector<std::string>& m_errors;
    size_t m_errorsAtStart = m_errors.size();
    std::vector<Reference> m_refs;
    std::vector<JsonFieldReader::AssetReference> m_assetRefs;
    std::vector<GameObject*> m_sceneRoots;
    std::vector<std::string> m_placing; // template paths being built, to catch a template placing itself
};

} // namespace engine
