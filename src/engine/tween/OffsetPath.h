#pragma once

#include "engine/math/Types.h"
#include "engine/tween/TweenPlug.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Offsets from the start value that a punch or shake passes through, evenly spaced in time, starting and
// ending at zero so the value comes back to rest where it was. Written into `path`, reusing its capacity.

// Out along `punch`, then back past the start by `elasticity` (0..1) of that, and so on, shrinking evenly;
// `vibrato` swings per second.
void BuildPunchPath(std::vector<Vector3>& path, Vector3 punch, float seconds, int vibrato, float elasticity);

// `vibrato` shakes per second of length `strength`, shrinking to nothing when `fadeOut`. Each shake heads
// back the way the last one came, turned by up to `randomness` degrees (0..180) about a random axis; the
// directions are drawn from the global random generator, so a seed repeats them.
void BuildShakePath(std::vector<Vector3>& path, float seconds, float strength, int vibrato, float randomness,
                    bool fadeOut);

// The offset `fraction` (clamped to [0, 1]) of the way along the path.
Vector3 OffsetAlong(const std::vector<Vector3>& path, float fraction);

// Adds the path's offsets to the value found at the start.
template <class Access> class OffsetPathPlug final : public TweenPlug {
public:
    OffsetPathPlug(Access access, const std::vector<Vector3>& path)
        : m_access(std::move(access)), m_path(&path) {}

    bool Capture() override { return m_access.Get(m_start); }
    bool Apply(float fraction) override { return m_access.Set(m_start + OffsetAlong(*m_path, fraction)); }
    std::string Describe() const override { return m_access.Describe(); }

private:
    Access m_access;
    const std::vector<Vector3>* m_path; // the slot's own path, which outlives the plug
    Vector3 m_start{0.0f};
};

} // namespace engine
