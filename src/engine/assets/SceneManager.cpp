/*
 * Turns scene JSON into live objects in two stages. LoadSceneAsync queues an operation and asks
 * the AssetDatabase for the file; the callback stores the result in that operation, and Update,
 * run in the AssetCompletions phase, later activates it or reports its error. Activate replaces
 * the old scenes, builds the new roots through a TemplateBuilder, resolves references, wakes the
 * roots and then calls listeners. Start-up hooks are shared by the whole process, while the flag
 * saying they have run belongs to one manager.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A static inside the function is built on first use, so a hook can be added even during static
// initialisation of another source file.
std::vector<std::function<void()>>& AfterFirstLoadHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

} // namespace

SceneManager::SceneManager(World& world) : m_world(world) {
    world.Service<AssetDatabase>(); // deliveries come before this service's frame work
    world.AddFrameHandler(FramePhase::AssetCompletions, {this, &SceneManager::Update});
}

// The world was given a raw pointer to this manager, so the same object and method pair must be
// taken out before the manager goes.
SceneManager::~SceneManager() {
    m_world.RemoveFrameHandler(FramePhase::AssetCompletions, {this, &SceneManager::Update});
}

// The list is kept after it has run, so a later world's manager runs the same hooks. A hook added
// once a manager has set m_firstSceneLoaded does not run for that manager.
void SceneManager::AddAfterFirstSceneLoad(std::function<void()> hook) {
    AfterFirstLoadHooks().push_back(std::move(hook));
}

void SceneManager::ClearAfterFirstSceneLoad() {
    AfterFirstLoadHooks().clear();
}

void SceneManager::AddLoadedListener(std::function<void(const SceneInfo&)> listener) {
    m_listeners.push_back(std::move(listener));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& sceneName) {
    auto operation = std::make_shared<SceneLoadOperation>(sceneName);
    m_operations.push_back(operation);
    // The callback holds a weak pointer, so a pending load does not keep the operation alive; a
    // result whose operation is gone is dropped.
    std::weak_ptr<SceneLoadOperation> weak = operation;
    auto loaded = [this, weak](AssetPtr scene, const std::string& error) {
        if (auto op = weak.lock()) {
            op->m_scene = std::move(scene);
            op->m_error = error;
            op->m_progress = 0.9f;
            // Update compares this stamp with the current frame: a file delivered in frame 120 is
            // activated in frame 121 at the earliest.
            op->m_loadedFrame = m_world.GetClock().FrameCount;
        }
    };
    m_world.Service<AssetDatabase>().LoadAsync("Scenes/" + sceneName, loaded);
    return operation;
}

void SceneManager::Update() {
    // Copy: activation runs scene code, which may start further loads.
    auto operations = m_operations;
    for (auto& operation : operations) {
        if (operation->m_done) {
            continue;
        }
        // A failed load ends here, before Activate, so the scenes already loaded stay in place.
        if (operation->Failed()) {
            Log::Error("scene \"{}\" could not load: {}", operation->m_sceneName, operation->m_error);
            operation->m_done = true;
        } else if (operation->m_scene && operation->m_allowActivation &&
                   m_world.GetClock().FrameCount > operation->m_loadedFrame) {
            // A scene that fails half-way is over all the same: reported once, never retried.
            try {
                Activate(*operation);
            } catch (const std::exception& e) {
                operation->m_error = operation->m_scene->File().string() + ": " + e.what();
                operation->m_done = true;
                Log::Error("scene \"{}\" could not load: {}", operation->m_sceneName, operation->m_error);
            }
        }
    }
    // This works on the live list, not the copy: loads started during activation and operations
    // still held back are not done, so they stay for a later Update.
    std::erase_if(m_operations, [](const auto& op) { return op->m_done; });
}

void SceneManager::Activate(SceneLoadOperation& operation) {
    const Asset& scene = *operation.m_scene;
    // An object without "objects" yields an empty array and so an empty scene with no error. A
    // value of another type, such as 5, is kept and reported below.
    const auto& objects = scene.Json().is_object() ? scene.Json().value("objects", nlohmann::json::array())
                                                   : nlohmann::json::array();
    // Iterates over a copy of the list, because unloading scenes while walking the world's own
    // list could disturb the loop.
    for (const SceneInfo& old : std::vector<SceneInfo>(m_world.Scenes())) {
        if (old.Handle != World::kPersistentScene) {
            m_world.UnloadScene(old.Handle);
        }
    }
    int handle = m_world.CreateScene(operation.m_sceneName);
    m_world.SetActiveScene(handle);

    std::vector<std::string> errors;
    if (!scene.Json().is_object() || !objects.is_array()) {
        errors.push_back(scene.File().string() + ": expected {\"objects\": [ ... ]}");
    }
    TemplateBuilder builder(m_world, errors);
    // Roots come out of the builder inactive, so the state the file asks for is kept beside each
    // until references are resolved.
    std::vector<std::pair<GameObject*, bool>> roots;
    for (size_t i = 0; objects.is_array() && i < objects.size(); ++i) {
        bool wantActive = true;
        if (GameObject* root = builder.BuildSceneRoot(objects[i], scene.File().string(),
                                                      "/objects/" + std::to_string(i), wantActive)) {
            roots.emplace_back(root, wantActive);
        }
    }
    builder.ResolveReferences();
    // A broken object is reported and left out; the rest of the scene still plays.
    for (const std::string& error : errors) {
        Log::Error(error);
    }
    // This must follow ResolveReferences: waking a root earlier would let its code see reference
    // fields that are not yet wired.
    for (auto& [root, wantActive] : roots) {
        root->SetActive(wantActive);
    }
    // Set before the listeners and hooks run, so that they see a finished operation.
    operation.m_progress = 1.0f;
    operation.m_done = true;

    const SceneInfo info{handle, operation.m_sceneName};
    // The copy lets a listener add another one without upsetting this loop; the newcomer first
    // hears about the next scene.
    for (auto& listener : std::vector(m_listeners)) {
        World::Guard("scene loaded listener", [&] { listener(info); });
    }
    if (!m_firstSceneLoaded) {
        m_firstSceneLoaded = true;
        for (auto& hook : std::vector(AfterFirstLoadHooks())) {
            World::Guard("start-up after the first scene", hook);
        }
    }
}

} // namespace engine
