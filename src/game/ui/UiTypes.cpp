/*
 * Hands the UI component classes to the engine's component registry, one template call per type.
 * Passing the type as a template argument is why this file includes the header of each class it
 * names. The list mixes three kinds of component: controllers that act, Refs classes that hold a
 * view's widgets, and helpers such as transitions and slots. A new UI component that templates are
 * to use needs both its include and its line here.
 */
#include "game/ui/UiTypes.h"

#include "game/ui/GenericViewTransition.h"
#include "game/ui/ProgressViewTransition.h"
#include "game/ui/ScrollToFocus.h"
#include "game/ui/UiController.h"
#include "game/ui/adbreak/AdBreakViewController.h"
#include "game/ui/adbreak/AdBreakViewRefs.h"
#include "game/ui/adcard/AdCardPresenter.h"
#include "game/ui/adcard/AdCardRefs.h"
#include "game/ui/continue/ContinueViewController.h"
#include "game/ui/continue/ContinueViewRefs.h"
#include "game/ui/credits/CreditsViewController.h"
#include "game/ui/credits/CreditsViewRefs.h"
#include "game/ui/credits/MemberSlot.h"
#include "game/ui/gdpr/GdprViewController.h"
#include "game/ui/gdpr/GdprViewRef.h"
#include "game/ui/hud/GoalProgressLine.h"
#include "game/ui/hud/HudDesktopControls.h"
#include "game/ui/hud/HudViewController.h"
#include "game/ui/home/HomeViewController.h"
#include "game/ui/home/HomeViewRefs.h"
#include "game/ui/home/HomeViewTransition.h"
#include "game/ui/levels/LevelSlot.h"
#include "game/ui/levels/LevelsViewController.h"
#include "game/ui/levels/LevelsViewRefs.h"
#include "game/ui/hud/HudViewRefs.h"
#include "game/ui/lose/LoseViewController.h"
#include "game/ui/lose/LoseViewRefs.h"
#include "game/ui/hud/HudViewTransition.h"
#include "game/ui/pause/PauseViewController.h"
#include "game/ui/pause/PauseViewRefs.h"
#include "game/ui/photo/PhotoViewController.h"
#include "game/ui/photo/PhotoViewRefs.h"
#include "game/ui/screenshot/ScreenshotViewController.h"
#include "game/ui/screenshot/ScreenshotViewRefs.h"
#include "game/ui/screenshot/ScreenshotViewTransition.h"
#include "game/ui/shop/ItemPreviewHandler.h"
#include "game/ui/shop/ItemSlot.h"
#include "game/ui/shop/ShopViewController.h"
#include "game/ui/shop/ShopViewRefs.h"
#include "game/ui/settings/SettingsViewController.h"
#include "game/ui/settings/SettingsViewRefs.h"
#include "game/ui/splash/SplashViewController.h"
#include "game/ui/splash/SplashViewRefs.h"
#include "game/ui/itemunlock/ItemUnlockViewController.h"
#include "game/ui/itemunlock/ItemUnlockViewRefs.h"
#include "game/ui/leaderboard/LeaderboardSystem.h"
#include "game/ui/leaderboard/PlayerInfoHandler.h"
#include "game/ui/leaderboard/RivalNames.h"
#include "game/ui/offer/OfferViewController.h"
#include "game/ui/offer/OfferViewRef.h"
#include "game/ui/win/WinViewController.h"
#include "game/ui/win/WinViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Templates can only use a type that is registered by the time they are instantiated, so this has
// to run before the first view is asked for. Each call stands alone and its result, if any, is not
// used. Helpers that are not components, such as ViewAnimation and ThumbnailSprite, have no line
// here.
void RegisterUiTypes() {
    // The two halves of the advertisement card come to life differently: AdCardPresenter is added
    // from code in its Create, while AdCardRefs is expected on the root of the card's template,
    // where the presenter looks it up.
    engine::ComponentRegistry::Register<AdCardPresenter>();
    engine::ComponentRegistry::Register<AdCardRefs>();
    engine::ComponentRegistry::Register<CreditsViewController>();
    engine::ComponentRegistry::Register<CreditsViewRefs>();
    engine::ComponentRegistry::Register<MemberSlot>();
    // The view manager looks for its own base controller type on each new instance, so it names no
    // concrete view class; the concrete controllers are registered one by one in this list.
    engine::ComponentRegistry::Register<UiController>();
    // Transitions are components of their own and not part of a controller. The ad break overlay,
    // for example, reaches its GenericViewTransition through a reference field of its Refs class.
    engine::ComponentRegistry::Register<GenericViewTransition>();
    engine::ComponentRegistry::Register<ProgressViewTransition>();
    // Has no described fields of its own; its rate and margin are constants in the class, so a
    // template only has to place it beside the ScrollRect.
    engine::ComponentRegistry::Register<ScrollToFocus>();
    engine::ComponentRegistry::Register<GoalProgressLine>();
    engine::ComponentRegistry::Register<HudViewController>();
    engine::ComponentRegistry::Register<HomeViewController>();
    engine::ComponentRegistry::Register<HomeViewRefs>();
    engine::ComponentRegistry::Register<HomeViewTransition>();
    engine::ComponentRegistry::Register<HudViewRefs>();
    engine::ComponentRegistry::Register<HudViewTransition>();
    engine::ComponentRegistry::Register<HudDesktopControls>();
    engine::ComponentRegistry::Register<PauseViewController>();
    engine::ComponentRegistry::Register<PauseViewRefs>();
    engine::ComponentRegistry::Register<PhotoViewController>();
    engine::ComponentRegistry::Register<PhotoViewRefs>();
    engine::ComponentRegistry::Register<ScreenshotViewController>();
    engine::ComponentRegistry::Register<ScreenshotViewRefs>();
    engine::ComponentRegistry::Register<ScreenshotViewTransition>();
    engine::ComponentRegistry::Register<LevelSlot>();
    engine::ComponentRegistry::Register<LevelsViewController>();
    engine::ComponentRegistry::Register<LevelsViewRefs>();
    engine::ComponentRegistry::Register<ItemPreviewHandler>();
    engine::ComponentRegistry::Register<ItemSlot>();
    engine::ComponentRegistry::Register<ShopViewController>();
    engine::ComponentRegistry::Register<ShopViewRefs>();
    engine::ComponentRegistry::Register<SettingsViewController>();
    engine::ComponentRegistry::Register<SettingsViewRefs>();
    engine::ComponentRegistry::Register<SplashViewController>();
    engine::ComponentRegistry::Register<SplashViewRefs>();
    engine::ComponentRegistry::Register<GdprViewController>();
    engine::ComponentRegistry::Register<GdprViewRef>();
    // Controller and Refs are needed together: AdBreakViewController reads its transition through
    // AdBreakViewRefs on each show and hide.
    engine::ComponentRegistry::Register<AdBreakViewController>();
    engine::ComponentRegistry::Register<AdBreakViewRefs>();
    engine::ComponentRegistry::Register<ItemUnlockViewController>();
    engine::ComponentRegistry::Register<ItemUnlockViewRefs>();
    engine::ComponentRegistry::Register<LeaderboardSystem>();
    engine::ComponentRegistry::Register<PlayerInfoHandler>();
    engine::ComponentRegistry::Register<OfferViewController>();
    engine::ComponentRegistry::Register<OfferViewRef>();
    engine::ComponentRegistry::Register<WinViewController>();
    engine::ComponentRegistry::Register<WinViewRefs>();
    // The one line that is not a component registration: a plain function call among the template
    // calls, so a search for Register<...> will not turn it up.
    RegisterRivalNamesCheck();
    engine::ComponentRegistry::Register<ContinueViewController>();
    engine::ComponentRegistry::Register<ContinueViewRefs>();
    engine::ComponentRegistry::Register<LoseViewController>();
    engine::ComponentRegistry::Register<LoseViewRefs>();
}

} // namespace game
