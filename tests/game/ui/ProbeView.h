#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>
#include <string>
#include <vector>

// A view that only writes down what the view manager does to it ("Home Show 7", "Home Hide"), named
// after its object. Its leave animation never ends on its own: EndLeave() stands for its end.
class ProbeViewRefs : public game::BaseUiViewRefs<> {
    ENGINE_COMPONENT(ProbeViewRefs)
};

class ProbeView : public game::BaseUiViewController<ProbeViewRefs> {
    ENGINE_COMPONENT(ProbeView)

public:
    static inline std::vector<std::string> Journal;

    void RegisterEvents() override { Write("Register"); }
    void UnregisterEvents() override { Write("Unregister"); }
    void Show(const std::any& data) override {
        const int* number = std::any_cast<int>(&data);
        Write("Show" + (number ? " " + std::to_string(*number) : std::string()));
    }
    void Hide(const std::any&) override { Write("Hide"); }

    void EndLeave() { GetGameObject().SetActive(false); }
    bool HasRefs() { return &Refs() == GetComponent<ProbeViewRefs>(); }

private:
    void Write(const std::string& what) { Journal.push_back(GetGameObject().Name() + " " + what); }
};
