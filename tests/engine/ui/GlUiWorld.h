#pragma once

#include "UiWorld.h"

#include "engine/platform/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/UiGlPass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// A UI world that draws through Mesa's software OpenGL on SDL's offscreen driver: no display server
// needed. Skips its tests where there is no OpenGL.
class GlUiWorld : public UiWorld {
protected:
    void SetUp() override {
        IgnoreDriverAllocations(true);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            m_window =
                std::make_unique<engine::Window>(engine::WindowSettings{"UI pass", 320, 180, false, false});
            Renderer().SetDevice(engine::CreateGlRenderDevice());
            engine::InstallUiGlPass(*TheWorld);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL here: " << e.what();
        }
        SetScreen(320, 180);
    }
    void TearDown() override {
        engine::RemoveUiGlPass(*TheWorld);
        Renderer().SetDevice(std::make_unique<engine::NullRenderDevice>());
        m_window.reset();
        IgnoreDriverAllocations(false);
    }
    engine::Renderer& Renderer() { return TheWorld->Service<engine::Renderer>(); }

private:
    // Mesa keeps a few blocks from its context until the process ends, which the leak checker cannot
    // tell from ours; the code under test here also runs in the headless tests, which it does watch.
    static void IgnoreDriverAllocations(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
        ignore ? __lsan_disable() : __lsan_enable();
#else
        (void)ignore;
#endif
    }

    std::unique_ptr<engine::Window> m_window;
};
