/*
 * Works through a list of timed cues by calling the event hub. Start notes the time and gives each
 * cue a played flag, Update compares the real time elapsed since then with each cue, and Play
 * turns a due cue's action into one hub call.
 */
#include "dev/CaptureCues.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace dev {

using game::Events;

void CaptureCue::Describe(engine::FieldVisitor& v) {
    v.Field("At", At);
    v.Field("Do", Do);
    v.Field("View", View);
}

void CaptureCues::Describe(engine::FieldVisitor& v) {
    v.Field("Cues", Cues);
}

void CaptureCues::Start() {
    m_startedAt = engine::Time::UnscaledSinceStart();
    // Flags match cues by index, so Cues must keep its size once Start has run.
    m_played.assign(Cues.size(), false);
}

void CaptureCues::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F12)) {
        // A default cue carries Take, so this takes a screenshot without touching the flags.
        Play({});
    }
    const double now = engine::Time::UnscaledSinceStart() - m_startedAt;
    for (size_t i = 0; i < Cues.size(); ++i) {
        // Cues that fall due in the same frame play in list order, whatever their times.
        if (!m_played[i] && now >= Cues[i].At) {
            m_played[i] = true;
            Play(Cues[i]);
        }
    }
}

void CaptureCues::Play(const CaptureCue& cue) {
    engine::Log::Debug("Capture cue: {}", engine::EnumName(cue.Do));
    switch (cue.Do) {
    case CaptureAction::Take:
        Events::TakeScreenshot();
        break;
    case CaptureAction::Open:
        Events::OpenScreenshot();
        break;
    case CaptureAction::SemiOpen:
        Events::SemiOpenScreenshot();
        break;
    case CaptureAction::Minimise:
        Events::MinimiseScreenshot();
        break;
    case CaptureAction::Close:
        Events::CloseScreenshot();
        break;
    case CaptureAction::Save:
        Events::SaveLastScreenshot();
        break;
    case CaptureAction::Share:
        Events::ShareLastScreenshot();
        break;
    case CaptureAction::ShowView:
    case CaptureAction::ShowOverlay:
        Events::ShowView(cue.View, cue.Do == CaptureAction::ShowOverlay);
        break;
    }
}

} // namespace dev
