#pragma once

#include "game/data/ResourceLoader.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/credits/CreditsViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <any>
#include <map>
#include <string>

namespace game {

class MemberSlot;

// The credits, all from the team configuration: the studio's name, one card per member in list order
// (scrolled by drag, wheel or the focus keys) and the studio's pages. The cards exist only while the view
// is up: each showing builds them again, and they go when the view's leave animation ends. Its return
// button and the back key lead to the settings view.
class CreditsViewController : public BaseUiViewController<CreditsViewRefs> {
    ENGINE_COMPONENT(CreditsViewController)

public:
    std::map<std::string, engine::Ref<MemberSlot>> m_slots; // by member name

    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

protected:
    void OnDisable() override;

private:
    void BuildSlots(const AssetPtr& slotTemplate);
    void ClearSlots();
    void OnReturnClicked();
    void OnBackKey();
    void OnYouTubeClicked();
    void OnDiscordClicked();
    void OnLinkedInClicked();
    void OnTwitterClicked();
    void OnFacebookClicked();
    void Listen(bool add);

    BackKeyGate m_backKey{View::Credits};
};

} // namespace game
