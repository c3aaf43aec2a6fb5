#pragma once

#include "engine/tween/TweenTypes.h"

#include <functional>

namespace engine {

class GameObject;

// A handle to a tween or sequence of the current world: an index and a generation, never a pointer. It is
// safe to keep after the tween has finished or been killed; then IsActive() is false and every operation
// does nothing. A tween nested in a sequence is played by that sequence, whose clock, pause, loops and
// kill govern it; controlling those on the nested handle throws std::logic_error.
class TweenHandle {
public:
    TweenHandle() = default;

    // Not yet complete or killed.
    bool IsActive() const;
    // Active and not paused (for a nested tween: its sequence is not paused).
    bool IsPlaying() const;
    // Share of the whole run played, loops included (of the loop under way when loops are endless); the
    // delay does not count. 0 for a dead handle.
    float ElapsedFraction() const;

    // With complete = true the tween first jumps to its end values (endless loops: the end of a forward
    // loop) and runs OnComplete; OnKill runs either way.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void TogglePause();

    TweenId Id() const { return m_id; }

protected:
    enum class Callback { Start, Update, Complete, Kill };

    explicit TweenHandle(TweenId id) : m_id(id) {}

    void ApplyDelay(float seconds) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyClock(UpdateClock clock) const;
    void ApplyLink(GameObject& object) const;
    void ApplyCallback(Callback which, std::function<void()> action) const;

    TweenId m_id;
};

// The settings tweens and sequences share, chainable on either.
template <class Self> class TweenSettings : public TweenHandle {
public:
    TweenSettings() = default;

    // Seconds of the tween's clock before it starts; the start value is read when the delay is over.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    // kInfiniteLoops or a count of at least 1; anything else throws std::invalid_argument.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return Me();
    }
    Self& SetUpdate(UpdateClock clock) {
        ApplyClock(clock);
        return Me();
    }
    // The tween dies with the object (running OnKill) and never runs once the object is destroyed.
    Self& SetLink(GameObject& object) {
        ApplyLink(object);
        return Me();
    }
    // On the first update after the delay, before the start value is read.
    Self& OnStart(std::function<void()> action) {
        ApplyCallback(Callback::Start, std::move(action));
        return Me();
    }
    // After every update that moved the tween.
    Self& OnUpdate(std::function<void()> action) {
        ApplyCallback(Callback::Update, std::move(action));
        return Me();
    }
    // On reaching the end (nested: each time its sequence brings it there going forward).
    Self& OnComplete(std::function<void()> action) {
        ApplyCallback(Callback::Complete, std::move(action));
        return Me();
    }
    // When it dies: after completing, when killed, or with its linked object.
    Self& OnKill(std::function<void()> action) {
        ApplyCallback(Callback::Kill, std::move(action));
        return Me();
    }

protected:
    explicit TweenSettings(TweenId id) : TweenHandle(id) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

} // namespace engine
