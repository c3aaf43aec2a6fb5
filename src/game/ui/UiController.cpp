/*
 * Turns show and hide requests from the event hub into at most one live instance per view. A show
 * request looks in the list of shown views, then in the cache, and only then loads the template;
 * the loader's callback builds the instance and joins the cached path at Open. Hiding takes a view
 * off the shown list but leaves it in the cache, so the next show reuses the same instance. The
 * set of loading views closes the gap between a request and its template's arrival.
 */
#include "game/ui/UiController.h"

#include "game/core/Events.h"
#include "game/data/ResourceLoader.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game {

void UiController::Describe(engine::FieldVisitor& v) {
    v.Field("ViewsContainer", ViewsContainer);
}

void UiController::OnEnable() {
    // While the component is disabled none of the five hub events reach it, but a template already
    // on its way can still arrive and open its view.
    Subscribe(true);
}

void UiController::OnDisable() {
    Subscribe(false);
}

// One list serves both directions, so an event added here is also removed on disable. Each
// delegate is the pair of this object and a method, which lets the removal find what was added.
void UiController::Subscribe(bool add) {
    Events::OnShowView.SetSubscribed({this, &UiController::OnShowView}, add);
    Events::OnHideView.SetSubscribed({this, &UiController::OnHideView}, add);
    Events::OnHideLastView.SetSubscribed({this, &UiController::OnHideLastView}, add);
    Events::OnGetViewsParent.SetSubscribed({this, &UiController::GetViewsParent}, add);
    Events::OnGetIsViewActive.SetSubscribed({this, &UiController::GetIsViewActive}, add);
}

UiController::ViewController* UiController::GetViewController(View view) const {
    // A linear search, because the list is kept in show order and not by view.
    auto found = std::find_if(m_activeViews.begin(), m_activeViews.end(),
                              [view](const ViewEntry& entry) { return entry.first == view; });
    return found == m_activeViews.end() ? nullptr : found->second.Get();
}

UiController::ViewController* UiController::GetCachedViewController(View view) const {
    auto found = m_cachedViews.find(view);
    return found == m_cachedViews.end() ? nullptr : found->second.Get();
}

engine::Transform* UiController::GetViewsParent() {
    return ViewsContainer ? ViewsContainer.Get() : &GetTransform();
}

bool UiController::GetIsViewActive(View view) {
    return GetViewController(view) != nullptr;
}

// Views go only with their scene (a container in a scene that unloads); their entries go with them.
void UiController::ForgetDestroyedViews() {
    // Runs ahead of each show and hide. Without it the last entry could be a dead reference, and
    // OnHideLastView would call Hide through it.
    std::erase_if(m_activeViews, [](const ViewEntry& entry) { return !entry.second; });
    std::erase_if(m_cachedViews, [](const auto& entry) { return !entry.second; });
}

void UiController::OnShowView(View view, bool overlay, const std::any& args) {
    ForgetDestroyedViews();
    // Only the last view makes way, not all of them: with A and B shown, a request for C that is
    // no overlay leaves A and C. This comes before the lookup below, so asking this way for the
    // view that is itself last hides it and shows it again.
    if (!overlay) {
        OnHideLastView({});
    }
    // A second entry for the same view would outlive a single hide, so a view is listed at most
    // once.
    if (GetViewController(view)) {
        engine::Log::Error("View: {} is already shown; it stays as it is", engine::EnumName(view));
        return;
    }
    if (ViewController* cached = GetCachedViewController(view)) {
        Open(view, *cached, args);
    } else {
        LoadView(view, args);
    }
}

// Only one instance may ever exist, so a request made while the template is on its way is dropped.
void UiController::LoadView(View view, const std::any& args) {
    // insert reports false when the view is already in the set, so the arguments of the first
    // request are the ones used.
    if (!m_loading.insert(view).second) {
        engine::Log::Warning("View: {} is still loading; this request is dropped", engine::EnumName(view));
        return;
    }
    // The template may arrive after this controller is gone, hence the reference tested in the
    // callback. The arguments are captured by copy, since the caller's object need not live that
    // long.
    engine::Ref<UiController> self(this);
    ResourceLoader::Load<ViewController>(engine::EnumName(view), [self, view, args](const AssetPtr& asset) {
        if (self) {
            self->OnTemplateArrived(view, args, asset);
        }
    });
}

void UiController::OnTemplateArrived(View view, const std::any& args,
                                     const std::shared_ptr<const engine::Asset>& asset) {
    // Cleared before the asset is checked, so a view whose load failed can be asked for again.
    m_loading.erase(view);
    if (!asset) {
        return; // the loader has said what was wrong
    }
    engine::GameObject* instance = engine::Instantiate(*asset, GetViewsParent());
    ViewController* controller = instance ? instance->GetComponent<ViewController>() : nullptr;
    if (!controller) {
        return;
    }
    // Cached before Open, so code run from the view's Show already finds the instance.
    m_cachedViews[view] = controller;
    Open(view, *controller, args);
}

void UiController::Open(View view, ViewController& controller, const std::any& args) {
    // Listed first, so the view counts as active during its own Show. The object is switched on
    // before Show because a finished leave animation has left it off.
    m_activeViews.emplace_back(view, &controller);
    engine::Log::Info("View: {} Loaded: {}", engine::EnumName(view), controller.DebugName());
    controller.GetGameObject().SetActive(true);
    controller.Show(args);
}

// The view is no longer counted as shown from here on, while its leave animation still plays.
void UiController::OnHideView(View view, const std::any& args) {
    ForgetDestroyedViews();
    auto found = std::find_if(m_activeViews.begin(), m_activeViews.end(),
                              [view](const ViewEntry& entry) { return entry.first == view; });
    if (found == m_activeViews.end()) {
        engine::Log::Error("View: {} doesn't exist...", engine::EnumName(view));
        return;
    }
    // Copied out first, as erasing destroys the entry. Hide runs last, so whatever it sets off
    // sees a list without this view.
    engine::Ref<ViewController> controller = found->second;
    m_activeViews.erase(found);
    controller->Hide(args);
}

void UiController::OnHideLastView(const std::any& args) {
    ForgetDestroyedViews();
    // Normal for the first view shown, which has nothing to replace.
    if (m_activeViews.empty()) {
        return;
    }
    // A copy for the same reason as in OnHideView: pop_back destroys the entry.
    engine::Ref<ViewController> controller = m_activeViews.back().second;
    m_activeViews.pop_back();
    controller->Hide(args);
}

} // namespace game
