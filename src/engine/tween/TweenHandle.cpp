/*
 * Carries out handle operations by looking the id up again on every call, so no slot pointer
 * outlives a call. Kill, pausing, delay, loops and clock go through ResolveRoot, which refuses a
 * nested tween. Queries, the link and the callbacks use the plain lookup and so work on nested
 * tweens too.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Returns null for a dead handle, which callers take as nothing to do. `operation` opens the error
// message, so it is the public name, such as SetDelay, and not ApplyDelay.
TweenSlot* ResolveRoot(TweenId id, const char* operation) {
    TweenSlot* slot = TweenManager::ResolveCurrent(id);
    if (slot && slot->IsNested()) {
        throw std::logic_error(std::string(operation) +
                               " on a tween nested in a sequence: the sequence controls it");
    }
    return slot;
}

} // namespace

bool TweenHandle::IsActive() const {
    return TweenManager::ResolveCurrent(m_id) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenManager* manager = TweenManager::Find();
    TweenSlot* slot = manager ? manager->Resolve(m_id) : nullptr;
    // Asks the root, since a nested tween's own Paused flag does not count.
    return slot && !manager->Pool().RootOf(*slot).Paused;
}

float TweenHandle::ElapsedFraction() const {
    TweenSlot* slot = TweenManager::ResolveCurrent(m_id);
    return slot ? static_cast<float>(slot->ElapsedFraction()) : 0.0f;
}

void TweenHandle::Kill(bool complete) {
    if (TweenSlot* slot = ResolveRoot(m_id, "Kill")) {
        TweenManager::Current().Kill(*slot, complete);
    }
}

void TweenHandle::Pause() {
    if (TweenSlot* slot = ResolveRoot(m_id, "Pause")) {
        slot->Paused = true;
    }
}

void TweenHandle::Play() {
    if (TweenSlot* slot = ResolveRoot(m_id, "Play")) {
        slot->Paused = false;
    }
}

void TweenHandle::TogglePause() {
    if (TweenSlot* slot = ResolveRoot(m_id, "TogglePause")) {
        slot->Paused = !slot->Paused;
    }
}

void TweenHandle::ApplyDelay(float seconds) const {
    // The negated test also rejects NaN. It runs before the lookup, so a bad delay throws even on
    // a dead handle.
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument("tween delay must not be negative");
    }
    if (TweenSlot* slot = ResolveRoot(m_id, "SetDelay")) {
        slot->Delay = seconds;
    }
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
    // The endless value is itself below 1, so it has to be let through separately; 0 and -2 throw.
    if (loops != kInfiniteLoops && loops < 1) {
        throw std::invalid_argument("tween loops must be -1 (endless) or at least 1, not " +
                                    std::to_string(loops));
    }
    if (TweenSlot* slot = ResolveRoot(m_id, "SetLoops")) {
        slot->SetLoops(loops);
        slot->Loop = type;
    }
}

void TweenHandle::ApplyClock(UpdateClock clock) const {
    if (TweenSlot* slot = ResolveRoot(m_id, "SetUpdate")) {
        slot->Clock = clock;
    }
}

void TweenHandle::ApplyLink(GameObject& object) const {
    if (TweenSlot* slot = TweenManager::ResolveCurrent(m_id)) {
        slot->Link = &object;
        slot->HasLink = true;
    }
}

// Each kind has one place in the slot, so setting a callback again replaces the earlier one.
void TweenHandle::ApplyCallback(Callback which, std::function<void()> action) const {
    TweenSlot* slot = TweenManager::ResolveCurrent(m_id);
    if (!slot) {
        return;
    }
    switch (which) {
    case Callback::Start:
        slot->OnStart = std::move(action);
        break;
    case Callback::Update:
        slot->OnUpdate = std::move(action);
        // Keeps the flag in step with the function: passing an empty one removes the callback and
        // clears the flag.
        slot->HasOnUpdate = static_cast<bool>(slot->OnUpdate);
        break;
    case Callback::Complete:
        slot->OnComplete = std::move(action);
        break;
    case Callback::Kill:
        slot->OnKill = std::move(action);
        break;
    }
}

} // namespace engine
