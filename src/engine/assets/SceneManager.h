#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scene load in flight. Progress runs 0 to 0.9 while the scene file loads, stays at 0.9 while
// activation is held (and for at least the frame in which loading finished, so whoever watches
// the progress can still hold it), and is 1 once the scene's objects are awake.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return m_sceneName; }
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    bool AllowActivation() const { return m_allowActivation; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    std::string m_error;
    AssetPtr m_scene;
    std::int64_t m_loadedFrame = 0;
};

// Loads scenes from assets/Scenes/<Name>.json ({"objects": [...]}), replacing every scene but the
// persistent one.
class SceneManager : public WorldService {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName);
    // Called after each scene's objects are awake.
    void AddLoadedListener(std::function<void(const SceneInfo&)> listener);

    // Runs once per world after its first scene has loaded (start-up work that needs the scene).
    static void AddAfterFirstSceneLoad(std::function<void()> hook);
    static void ClearAfterFirstSceneLoad();

private:
    void Update();
    void Activate(SceneLoadOperation& operation);

    World& m_world;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_operations;
    std::vector<std::function<void(const SceneInfo&)>> m_listeners;
    bool m_firstSceneLoaded = false;
};

} // namespace engine
