/*
 * Shared helpers that compare vectors and rotations within a tolerance and explain a mismatch in
 * the test output. SameRotation builds on VectorNear, which prints with Show. They are inline
 * because several test sources include this header.
 */
#pragma once

#include "engine/math/Types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace engine::test {

inline std::string Show(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    const Vector3 error = actual - expected;
    // The tolerance applies to each component separately. A NaN makes its comparison false, so it
    // is reported as a failure.
    if (std::abs(error.x) <= tolerance && std::abs(error.y) <= tolerance && std::abs(error.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// q and -q are the same rotation, so compare what they do to two axes.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float tolerance = 1e-5f) {
    // Two axes that are not parallel are enough: a rotation that agrees on both agrees everywhere.
    for (const Vector3 axis : {Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f}}) {
        if (auto near = VectorNear(actual * axis, expected * axis, tolerance); !near) {
            return near << " when rotating " << Show(axis);
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine::test
