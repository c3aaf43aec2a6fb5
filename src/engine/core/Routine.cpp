/*
 * Destroys a coroutine frame this object still holds, on destruction or before taking over
 * another; Release or a move leaves null behind.
 */
#include "engine/core/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

} // namespace engine
