#pragma once

#include "game/world/WorldTestWorld.h"

#include "game/data/Enums.h"

#include "engine/math/Types.h"

#include <string>
#include <vector>

namespace game {
class patch;
class PowerupsContainer;
} // namespace game

// A game world with a patch, a catalogue of one record per kind given, and small pickup templates
// ("Pickups/Health", "Pickups/Armour", "Pickups/Stars", each a trigger sphere with its pickup). It answers
// the hub's game state, player armour and health and player patch from its fields, and records every
// amount handed out.
class PickupsTestWorld : public WorldTestWorld {
protected:
    PickupsTestWorld();
    ~PickupsTestWorld() override;

    // A catalogue holding these power-ups, equally weighted, each giving `amount`.
    game::PowerupsContainer& Catalogue(const std::vector<game::Powerup>& powerups, int amount = 25);
    game::patch& NewPatch(engine::Vector3 at);
    // Places the catalogue's pickup for `powerup` on `tile` at once; null when no point is free.
    engine::GameObject* Place(game::patch& tile, game::Powerup powerup);
    // The pickups standing on `tile`, as their objects' names.
    static std::vector<std::string> PickupsOn(const game::patch& tile);
    static std::vector<bool> Occupied(const game::patch& tile);
    engine::Collider& Visitor(const std::string& tag);

    game::GameState State = game::GameState::Start;
    float Armour = 0.0f;
    float Health = 50.0f;
    engine::GameObject* PlayerPatch = nullptr;

    struct Given {
        std::string Event;
        float Amount;
        friend bool operator==(const Given&, const Given&) = default;
    };
    std::vector<Given> Handed;

private:
    void Subscribe(bool add);
    game::GameState AnswerState() { return State; }
    float AnswerArmour() { return Armour; }
    float AnswerHealth() { return Health; }
    engine::GameObject* AnswerPatch() { return PlayerPatch; }
    void OnHealth(float amount) { Handed.push_back({"health", amount}); }
    void OnArmour(float amount) { Handed.push_back({"armour", amount}); }
    void OnStars(int amount) { Handed.push_back({"stars", static_cast<float>(amount)}); }
};
