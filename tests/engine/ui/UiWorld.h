#pragma once

#include "support/HeadlessWorld.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <string>

// A headless world with a screen size and shorthands for building widgets. Canvases made here use one
// canvas unit per pixel unless a test sets otherwise.
class UiWorld : public HeadlessWorld {
protected:
    UiWorld() { SetScreen(1280, 720); }

    void SetScreen(int width, int height) {
        TheWorld->Service<engine::Renderer>().SetSurfaceSize(width, height);
    }
    engine::UiSystem& Ui() { return TheWorld->Service<engine::UiSystem>(); }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& canvas = Create(name).AddComponent<engine::Canvas>();
        canvas.ScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas.SortingOrder = sortingOrder;
        return canvas;
    }

    // A widget hanging from its parent's bottom-left corner, `min` and `size` in the parent's units.
    engine::RectTransform& Place(const std::string& name, engine::GameObject& parent, engine::Vector2 min,
                                 engine::Vector2 size) {
        auto& rect = Create(name, &parent).AddComponent<engine::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = {0.0f, 0.0f};
        rect.Pivot = {0.0f, 0.0f};
        rect.AnchoredPosition = min;
        rect.SizeDelta = size;
        return rect;
    }
    engine::RectTransform& Place(const std::string& name, engine::Component& parent, engine::Vector2 min,
                                 engine::Vector2 size) {
        return Place(name, parent.GetGameObject(), min, size);
    }

    // Commands cover the vertices in order, without gaps, in whole triangles.
    static void ExpectWellFormed(const engine::UiDrawList& list) {
        std::uint32_t next = 0;
        for (const engine::UiDrawCommand& command : list.Commands) {
            EXPECT_EQ(command.FirstVertex, next);
            EXPECT_EQ(command.VertexCount % 3, 0u);
            next += command.VertexCount;
        }
        EXPECT_EQ(next, list.Vertices.size());
    }

    engine::Button& MakeButton(const std::string& name, engine::Component& parent, engine::Vector2 min,
                               engine::Vector2 size) {
        engine::GameObject& object = Place(name, parent, min, size).GetGameObject();
        object.AddComponent<engine::UiImage>();
        return object.AddComponent<engine::Button>();
    }
};
