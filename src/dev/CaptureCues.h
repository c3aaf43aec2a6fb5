#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"

#include <vector>

namespace dev {

// What a cue does through the hub: take a screenshot, move its card, or save or share it; or show a
// view (in place of the last one, or over it), for a view that play reaches rarely.
ENGINE_ENUM(CaptureAction, Take, Open, SemiOpen, Minimise, Close, Save, Share, ShowView, ShowOverlay)

struct CaptureCue {
    float At = 0.0f; // seconds of real time after the scene started
    CaptureAction Do = CaptureAction::Take;
    game::View View = game::View::Home; // for ShowView and ShowOverlay

    void Describe(engine::FieldVisitor& v);
};

// Development scenes only: plays the screenshot card's story at set moments, as a wreck, another view
// or the player's taps would, so it can be watched and pictured without anyone at the keyboard. F12
// takes a screenshot at any time.
class CaptureCues : public engine::Component {
    ENGINE_COMPONENT(CaptureCues)

public:
    std::vector<CaptureCue> Cues; // in any order

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    static void Play(const CaptureCue& cue);

    double m_startedAt = 0.0;
    std::vector<bool> m_played;
};

} // namespace dev
