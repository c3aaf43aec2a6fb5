#pragma once

#include "support/HeadlessWorld.h"
#include "support/TempAssets.h"

#include "engine/platform/MemoryPreferenceStore.h"

// A headless world with the game's types registered, an empty in-memory preference store, an empty
// throwaway assets folder, and no configuration or pooled asset left over from another test.
class GameTestWorld : public HeadlessWorld {
protected:
    GameTestWorld();
    ~GameTestWorld() override;

    engine::MemoryPreferenceStore Store;
    TempAssets Assets;
};
