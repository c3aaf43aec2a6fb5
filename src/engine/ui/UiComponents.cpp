/*
 * Registers the UI component types with ComponentRegistry, one call for each type, so that
 * templates can refer to them by name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/AdaptiveLayout.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"

namespace engine {

// A new component type needs both its header among the includes and a Register line here; deriving
// from a UI class does not by itself add it to this list. The calls stand alone and pass nothing
// between them.
void RegisterUiComponents() {
    ComponentRegistry::Register<AdaptiveLayout>();
    ComponentRegistry::Register<AspectRatioFitter>();
    ComponentRegistry::Register<BlurPanel>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<CameraImage>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<GridLayoutGroup>();
    // The row and column groups are listed, here and at the end, but their shared base
    // StackLayoutGroup is not: its constructor is protected and it has no ENGINE_COMPONENT line,
    // so it serves only to be derived from.
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<OffscreenIndicator>();
    ComponentRegistry::Register<PointerEvents>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<RectMask>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<SafeArea>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<SpriteMask>();
    ComponentRegistry::Register<Scrollbar>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<UiImage>();
    ComponentRegistry::Register<UiParticles>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
}

} // namespace engine
