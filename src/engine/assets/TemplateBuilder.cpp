/*
 * Turns JSON nodes into game object trees, gathering problems in a shared error list instead of
 * stopping. BuildRoot and BuildSceneRoot enter the recursion, in which BuildObject makes an
 * object, applies its fields, adds components and descends into children, and BuildPlacedTemplate
 * inserts another template's tree. References are only recorded on the way, with the root their
 * paths start from, because the objects they name may not exist yet. The caller must therefore
 * build its roots, call ResolveReferences, and then activate them with the returned wantActive.
 */
#include "engine/assets/TemplateBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Layers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// "template" is listed because ApplyObjectFields also reads nodes that place a template. Keys
// starting with "_" are accepted without being listed.
const std::set<std::string, std::less<>> kObjectKeys = {"name",      "tag",        "layer",    "active",
                                                        "transform", "components", "children", "template"};

// The transform block: {"position": [..], "rotation": [pitch, yaw, roll], "scale": [..]}.
struct TransformFields {
    Vector3 Position{0.0f};
    Quaternion Rotation = kIdentityRotation;
    Vector3 Scale{1.0f};

    void Describe(FieldVisitor& v) {
        v.Field("position", Position);
        v.Field("rotation", Rotation);
        v.Field("scale", Scale);
    }
};

} // namespace

// The asset's own path goes on m_placing first, which does two jobs: a nested placement of the
// same template is caught, and BuildObject sees that it is building a template, so the root
// becomes the scope for references.
GameObject* TemplateBuilder::BuildRoot(const Asset& asset, bool& wantActive) {
    m_placing.push_back(asset.Path());
    GameObject* root = BuildObject(asset.Json(), asset.File().string(), "", nullptr, nullptr, wantActive);
    m_placing.pop_back();
    return root;
}

GameObject* TemplateBuilder::BuildSceneRoot(const nlohmann::json& node, const std::string& file,
                                            const std::string& jsonPath, bool& wantActive) {
    GameObject* root = node.is_object() && node.contains("template")
                           ? BuildPlacedTemplate(node, file, jsonPath, nullptr, wantActive)
                           : BuildObject(node, file, jsonPath, nullptr, nullptr, wantActive);
    // Roots that failed to build are left out, since Resolve reads the name of the entries here
    // without a null check. Their order decides which root wins when two share a name.
    if (root) {
        m_sceneRoots.push_back(root);
    }
    return root;
}

// Returns null only when the node is not an object; other problems are reported and the object is
// still returned. For a child, wantActive is applied here, while for a root it is handed back and
// the object stays inactive.
GameObject* TemplateBuilder::BuildObject(const nlohmann::json& node, const std::string& file,
                                         const std::string& jsonPath, Transform* parent,
                                         GameObject* scopeRoot, bool& wantActive) {
    const std::string where = jsonPath.empty() ? "/" : jsonPath;
    if (!node.is_object()) {
        m_errors.push_back(file + ": " + where + ": expected an object, found " + DescribeJsonValue(node));
        return nullptr;
    }
    GameObject& object = m_world.CreateGameObject("GameObject"); // named with the other fields below
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    } else {
        object.SetActive(false); // nothing wakes before the tree is complete
    }
    // A template's references start at its root; a scene's (nothing being placed) at the scene's roots.
    GameObject* scope = scopeRoot;
    // With no parent and something on m_placing, this object is a template's root. It becomes the
    // scope for its whole subtree, passed down through scopeRoot. Scene objects keep a null scope
    // at any depth.
    if (!scope && !parent && !m_placing.empty()) {
        scope = &object;
    }
    ApplyObjectFields(object, node, file, jsonPath, wantActive);
    // A child can take its own state at once, because the root above it is still inactive.
    if (parent) {
        object.SetActive(wantActive);
    }
    if (auto it = node.find("components"); it != node.end()) {
        AddComponents(object, *it, file, jsonPath + "/components", scope);
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            m_errors.push_back(file + ": " + jsonPath + "/children: expected a list of objects, found " +
                               DescribeJsonValue(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& child = (*it)[i];
                // The path grows with the recursion, so an error in the first child of the third
                // scene root is reported under "/objects/2/children/0".
                std::string childPath = jsonPath + "/children/" + std::to_string(i);
                bool childActive = true;
                // A placed template is not given the current scope: its references start at its
                // own root, so they work the same wherever it is placed. The results of both calls
                // are ignored, as a child that fails is already reported and its siblings should
                // still be built.
                if (child.is_object() && child.contains("template")) {
                    BuildPlacedTemplate(child, file, childPath, &object.GetTransform(), childActive);
                } else {
                    BuildObject(child, file, childPath, &object.GetTransform(), scope, childActive);
                }
            }
        }
    }
    return &object;
}

// Builds the named template as a separate parentless tree, then applies the placing node's fields
// over it and attaches it to the parent. Without a parent the root stays inactive and wantActive
// goes back to the caller.
GameObject* TemplateBuilder::BuildPlacedTemplate(const nlohmann::json& node, const std::string& file,
                                                 const std::string& jsonPath, Transform* parent,
                                                 bool& wantActive) {
    const auto& nameNode = node["template"];
    if (!nameNode.is_string()) {
        m_errors.push_back(file + ": " + jsonPath + "/template: expected a resource path, found " +
                           DescribeJsonValue(nameNode));
        return nullptr;
    }
    std::string path = nameNode.get<std::string>();
    // Checked before loading, since a cycle would otherwise recurse without end. If A places B and
    // B places A, m_placing holds A and B when A comes up again, and it is refused. Placing one
    // template twice side by side is fine, because its path is popped after each build.
    if (std::find(m_placing.begin(), m_placing.end(), path) != m_placing.end()) {
        m_errors.push_back(file + ": " + jsonPath + "/template: \"" + path + "\" places itself");
        return nullptr;
    }
    std::string error;
    AssetPtr placed = m_world.Service<AssetDatabase>().LoadNow(path, error);
    if (!placed) {
        m_errors.push_back(file + ": " + jsonPath + "/template: " + error);
        return nullptr;
    }
    m_placing.push_back(path);
    bool placedActive = true;
    GameObject* root =
        BuildObject(placed->Json(), placed->File().string(), "", nullptr, nullptr, placedActive);
    m_placing.pop_back();
    if (!root) {
        return nullptr;
    }
    // The placing node may override the placed root's name, tag, layer, active flag and transform.
    for (const auto& [key, value] : node.items()) {
        // This list is narrower than kObjectKeys: "components" and "children" on a placing node
        // are reported and not built.
        if (key != "template" && key != "name" && key != "tag" && key != "layer" && key != "active" &&
            key != "transform" && !key.starts_with("_")) {
            m_errors.push_back(file + ": " + jsonPath + "/" + key + ": unknown field for a placed template");
        }
    }
    // The template's own state is the starting point and an "active" key in the placing node
    // replaces it: a template with "active": false stays off unless the placing node says true.
    wantActive = placedActive;
    ApplyObjectFields(*root, node, file, jsonPath, wantActive);
    if (parent) {
        root->GetTransform().SetParent(parent, false);
        root->SetActive(wantActive);
    }
    return root;
}

// Runs once for an ordinary object and twice for a placed root, first with the template's node and
// then with the placing node. A missing key must therefore leave the current value alone, and so
// does a value of the wrong type, which is reported. wantActive is both input and output.
void TemplateBuilder::ApplyObjectFields(GameObject& object, const nlohmann::json& node,
                                        const std::string& file, const std::string& jsonPath,
                                        bool& wantActive) {
    for (const auto& [key, value] : node.items()) {
        if (!kObjectKeys.contains(key) && !key.starts_with("_")) {
            m_errors.push_back(file + ": " + jsonPath + "/" + key + ": unknown field for an object");
        }
    }
    auto text = [&](const char* key, auto apply) {
        if (auto it = node.find(key); it != node.end()) {
            it->is_string() ? apply(it->template get<std::string>())
                            : m_errors.push_back(file + ": " + jsonPath + "/" + key +
                                                 ": expected a string, found " + DescribeJsonValue(*it));
        }
    };
    text("name", [&](std::string name) { object.SetName(std::move(name)); });
    text("tag", [&](std::string tag) { object.SetTag(std::move(tag)); });
    if (auto it = node.find("layer"); it != node.end()) {
        // The range is checked on the 64-bit value before narrowing to int; otherwise 4294967296
        // could wrap to 0 and pass as a layer. Fractions, negative numbers and other JSON types
        // become -1 and are reported below.
        int layer = it->is_string() ? Layers::NameToLayer(it->get<std::string>())
                    : (it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
                       it->get<std::int64_t>() < Layers::kCount)
                        ? it->get<int>()
                        : -1;
        if (layer < 0 || layer >= Layers::kCount) {
            m_errors.push_back(file + ": " + jsonPath +
                               "/layer: expected a layer name or number 0-31, found " +
                               DescribeJsonValue(*it));
        } else {
            object.SetLayer(layer);
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        it->is_boolean()
            ? void(wantActive = it->get<bool>())
            : m_errors.push_back(file + ": " + jsonPath + "/active: expected true or false, found " +
                                 DescribeJsonValue(*it));
    }
    if (auto it = node.find("transform"); it != node.end()) {
        Transform& transform = object.GetTransform();
        // Starts from the object's current transform rather than the defaults, so a placing node
        // that gives just "position" keeps the template's rotation and scale.
        TransformFields fields{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
        JsonFieldReader reader(*it, file, jsonPath + "/transform", m_errors);
        if (it->is_object()) {
            fields.Describe(reader);
            reader.Finish();
        }
        transform.SetLocalPosition(fields.Position);
        transform.SetLocalRotation(fields.Rotation);
        transform.SetLocalScale(fields.Scale);
    }
}

// A bad entry is reported and skipped, and the remaining components are still added.
void TemplateBuilder::AddComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                                    const std::string& jsonPath, GameObject* scopeRoot) {
    if (!list.is_array()) {
        m_errors.push_back(file + ": " + jsonPath + ": expected a list of components, found " +
                           DescribeJsonValue(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& node = list[i];
        const std::string path = jsonPath + "/" + std::to_string(i);
        // For a node that is not an object, the first test below ends the condition before this
        // iterator is used.
        auto type = node.is_object() ? node.find("type") : node.end();
        if (!node.is_object() || type == node.end() || !type->is_string()) {
            m_errors.push_back(file + ": " + path +
                               ": expected a component {\"type\": \"Name\", ...}, found " +
                               DescribeJsonValue(node));
            continue;
        }
        ComponentRegistry::Factory factory = ComponentRegistry::Find(type->get<std::string>());
        if (!factory) {
            m_errors.push_back(file + ": " + path + "/type: unknown component type \"" +
                               type->get<std::string>() + "\"");
            continue;
        }
        std::unique_ptr<Component> component = factory();
        JsonFieldReader reader(node, file, path, m_errors);
        // The type was used above to pick the factory, so the reader is told before Finish that
        // this key is dealt with.
        reader.MarkHandled("type");
        bool enabled = true;
        reader.Field("enabled", enabled);
        component->Describe(reader);
        reader.Finish();
        // Fields and the enabled state are set before the component joins the object, so it is
        // never attached half configured.
        component->SetEnabled(enabled);
        // Stored with the scope in force here, because the named object may come later in the
        // file; ResolveReferences needs both parts.
        for (const auto& ref : reader.Refs()) {
            m_refs.push_back({ref, scopeRoot});
        }
        m_assetRefs.insert(m_assetRefs.end(), reader.AssetReferences().begin(),
                           reader.AssetReferences().end());
        object.AddComponent(std::move(component));
    }
}

// Finds the object a path names, then asks the reference's type for what the field needs from it.
// Either step can fail, which adds an error and gives null.
Object* TemplateBuilder::Resolve(const Reference& reference) {
    std::string_view path = reference.Ref.Path;
    Transform* target = nullptr;
    if (reference.ScopeRoot) {
        target = reference.ScopeRoot->GetTransform().Find(path);
    } else {
        // Without a scope root the first segment picks the scene root: "Car/Wheel" splits into
        // "Car" and "Wheel", while plain "Car" leaves an empty rest.
        std::string_view first = path.substr(0, path.find('/'));
        std::string_view rest =
            first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
        // The first root with a matching name settles the search, even when the rest of the path
        // is not found under it; a later root of the same name is not tried.
        for (GameObject* root : m_sceneRoots) {
            if (root->Name() == first) {
                target = root->GetTransform().Find(rest);
                break;
            }
        }
    }
    if (!target) {
        m_errors.push_back(reference.Ref.JsonPath + ": no object at \"" + reference.Ref.Path + "\"");
        return nullptr;
    }
    Object* resolved = reference.Ref.Type->Resolve(target->GetGameObject());
    if (!resolved) {
        m_errors.push_back(reference.Ref.JsonPath + ": \"" + reference.Ref.Path +
                           "\" has no component of the type " + "this field needs");
    }
    return resolved;
}

// A reference that cannot be resolved is reported and its target left unassigned. Clearing the
// list means a second call handles just the references recorded since.
void TemplateBuilder::ResolveReferences() {
    for (const Reference& reference : m_refs) {
        assert(reference.Ref.Target && reference.Ref.Type && "a reference field recorded without its handle");
        if (Object* resolved = Resolve(reference)) {
            reference.Ref.Target->Assign(resolved);
            assert(reference.Ref.Target->GetObject() == resolved && "a reference wired to a dead object");
        }
    }
    m_refs.clear();
}

} // namespace engine
