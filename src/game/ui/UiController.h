#pragma once

#include "game/data/Enums.h"
#include "game/ui/BaseUiViewController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <any>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace engine {
class Asset;
class Transform;
} // namespace engine

namespace game {

// The one owner of the view instances. A view's template (resource path: the View's name) is loaded
// the first time the view is asked for; its one instance is kept until the game quits. Requests
// arrive only through the hub: ShowView, HideView, HideLastView, GetViewsParent, GetIsViewActive.
class UiController : public engine::Component {
    ENGINE_COMPONENT(UiController)

public:
    using ViewController = BaseUiViewController<>;
    using ViewEntry = std::pair<View, engine::Ref<ViewController>>;

    // The parent of every view instance; the controller's own object when not set.
    engine::Ref<engine::Transform> ViewsContainer;

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The shown view's controller, or null.
    ViewController* GetViewController(View view) const;
    // The view's instance, shown or not, or null before its template has arrived.
    ViewController* GetCachedViewController(View view) const;
    engine::Transform* GetViewsParent();
    bool GetIsViewActive(View view);

    // The shown views in the order they were shown; the last entry is the last view.
    const std::vector<ViewEntry>& ActiveViews() const { return m_activeViews; }
    const std::map<View, engine::Ref<ViewController>>& CachedViews() const { return m_cachedViews; }

private:
    void OnShowView(View view, bool overlay, const std::any& args);
    void OnHideView(View view, const std::any& args);
    void OnHideLastView(const std::any& args);

    void LoadView(View view, const std::any& args);
    void OnTemplateArrived(View view, const std::any& args,
                           const std::shared_ptr<const engine::Asset>& asset);
    void Open(View view, ViewController& controller, const std::any& args);
    void ForgetDestroyedViews();
    void Subscribe(bool add);

    std::map<View, engine::Ref<ViewController>> m_cachedViews;
    std::vector<ViewEntry> m_activeViews;
    std::set<View> m_loading; // first requests whose template has not arrived yet
};

} // namespace game
