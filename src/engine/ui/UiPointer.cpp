/*
 * Turns object paths into pointer events. A path is resolved to an active object, the layout is
 * brought up to date, and an event at the centre of its rectangle goes to the current world's
 * dispatcher. The dispatcher keeps the scripted pointers by path, so a Release has to follow a
 * Press of the same path.
 */
#include "engine/ui/UiPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Cuts the first name off path: "HUD/Controls/Pause" returns "HUD" and leaves "Controls/Pause".
// Without a slash the whole text is returned and path becomes empty, which ends the walk in Find.
std::string_view FirstName(std::string_view& path) {
    const size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return name;
}

struct Located {
    GameObject* Object;
    Vector2 Center;
};

Located Locate(std::string_view path) {
    GameObject* object = UiPointer::Find(path);
    if (!object) {
        throw std::invalid_argument("no active UI object at \"" + std::string(path) + "\"");
    }
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        throw std::invalid_argument("\"" + std::string(path) + "\" has no RectTransform to press");
    }
    // The placement dates from the last layout pass, so without this the centre could be where the
    // widget used to be.
    World::Current().Service<UiSystem>().UpdateLayout();
    return {object, rect->ScreenCenter()};
}

PointerDispatcher& Dispatcher() {
    return World::Current().Service<UiSystem>().Pointer();
}

bool Touch(const Located& target, PointerPhase phase, int pointerId) {
    const GameObject* hit = Dispatcher().Handle({pointerId, target.Center, phase});
    return hit && hit->GetTransform().IsChildOf(target.Object->GetTransform());
}

} // namespace

GameObject* UiPointer::Find(std::string_view path) {
    World& world = World::Current();
    std::string_view rest = path;
    const std::string_view rootName = FirstName(rest);
    for (const SceneInfo& scene : world.Scenes()) {
        for (GameObject* root : world.RootObjects(scene.Handle)) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) {
                continue;
            }
            // Among children of the same name, the first active one leads on.
            const GameObject* at = root;
            // Each matching root starts again with the full rest of the path, so a dead end under
            // one does not hide a match under another root or in a later scene.
            std::string_view remaining = rest;
            while (at && !remaining.empty()) {
                const std::string_view name = FirstName(remaining);
                const GameObject* next = nullptr;
                for (const Transform* child : at->GetTransform().Children()) {
                    if (child->GetGameObject().Name() == name && child->GetGameObject().ActiveInHierarchy()) {
                        next = &child->GetGameObject();
                        break;
                    }
                }
                at = next;
            }
            if (at) {
                return const_cast<GameObject*>(at);
            }
        }
    }
    return nullptr;
}

Vector2 UiPointer::CenterOf(std::string_view path) {
    return Locate(path).Center;
}

bool UiPointer::Press(std::string_view path) {
    const Located target = Locate(path);
    return Touch(target, PointerPhase::Began, Dispatcher().ScriptedPointer(path));
}

bool UiPointer::Release(std::string_view path) {
    // Located anew, so the release goes to where the widget is now, even if it moved since the
    // press.
    const Located target = Locate(path);
    const int id = Dispatcher().ReleaseScriptedPointer(path);
    if (id < 0) {
        throw std::logic_error("\"" + std::string(path) + "\" is not being pressed");
    }
    return Touch(target, PointerPhase::Ended, id);
}

bool UiPointer::Click(std::string_view path) {
    // Two separate statements, so the release is sent even when the press landed elsewhere; joined
    // by && the pointer would stay held.
    const bool pressed = Press(path);
    const bool released = Release(path);
    return pressed && released;
}

void UiPointer::Dispatch(const PointerEvent& event) {
    Dispatcher().Handle(event);
}

} // namespace engine
