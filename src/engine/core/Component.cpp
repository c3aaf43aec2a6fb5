/*
 * Gives components their way to the object, world and routines around them, and turns changes of
 * the enabled flag into hook calls made by the world. GetTransform, GetWorld and DebugName read
 * m_gameObject unchecked, so they need a component already on an object, while SetEnabled also
 * works without one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return m_gameObject->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    // Not on an object yet (a template still being built): adding it applies the flag.
    if (m_gameObject == nullptr || !m_gameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        GetWorld().OnActivated(*this);
    } else if (m_enableNotified) {
        // Cleared before the hook runs, so code reached from OnDisable does not find the call
        // still owed.
        m_enableNotified = false;
        GetWorld().Invoke(*this, &Component::OnDisable, "OnDisable");
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyPending && m_gameObject->ActiveInHierarchy();
}

void Component::Describe(FieldVisitor&) {}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Checked before the scheduler is reached, so a refused routine does not run even its first
    // part.
    if (!IsActiveAndEnabled()) {
        throw std::logic_error(DebugName() + ": cannot start a routine while inactive");
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopOwnedBy(*this);
}

std::string Component::DebugName() const {
    return m_gameObject->Path() + " (" + std::string(TypeName()) + ")";
}

} // namespace engine
