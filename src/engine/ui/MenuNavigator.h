#pragma once

#include "engine/core/HandlerList.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

class InputSystem;
class Selectable;

// Moves a visible focus between the menu's widgets with the keyboard and a game controller: arrows,
// the D-pad or the left stick pick the nearest widget that way on screen; Enter or controller A
// submits the focused one as a click would; Escape or controller B cancels (the view answers it). The
// first move or submit focuses the preferred first widget (a view's main button) when none is focused,
// or the widget nearest the top-left when that one cannot take the focus.
class MenuNavigator {
public:
    static constexpr float kStickPush = 0.5f; // how far the stick leans to count as one move

    HandlerList<void()> OnCancel;

    void Track(Selectable& selectable);
    void Untrack(Selectable& selectable);

    Selectable* Selected() const { return m_selected; }
    void Select(Selectable* selectable) { m_selected = selectable; }
    // Null: the widget nearest the top-left.
    void PreferFirst(Selectable* selectable) { m_first = selectable; }

    // The input phase hands it the frame's input.
    void Feed(const InputSystem& input);
    // The nearest focusable widget from the focused one in `direction`; null when there is none.
    Selectable* FindNext(Vector2 direction) const;

private:
    bool Focusable(const Selectable& selectable) const;
    Selectable* FirstFocus() const;
    Vector2 MoveThisFrame(const InputSystem& input);

    std::vector<Selectable*> m_tracked;
    Selectable* m_selected = nullptr;
    Selectable* m_first = nullptr;
    Vector2 m_stickWas{0.0f}; // the stick's move last frame, so a held stick moves once
};

} // namespace engine
