/*
 * Records vehicle events as short texts, so that tests can compare a whole exchange as a list of
 * strings. The constructor subscribes one handler per event and the destructor removes the same
 * handlers; each handler formats its arguments and passes them to Note, which adds both clock
 * readings. A spy created before the car is subscribed ahead of the car's parts, so a cause is
 * logged before its effects. Tests read the log through Texts, TakeTexts, Find and Count, or clear
 * it directly.
 */
#pragma once

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/core/SlowmoData.h"

#include "engine/core/Enum.h"
#include "engine/core/Time.h"

#include <fmt/core.h>

#include <string>
#include <vector>

// Writes down the vehicle's traffic on the hub in order ("UpdateHealth 50", "AbilityButtonDown true",
// "ActivateSlomo 1 0.25", "GameLose"), each with the real and game time it happened at, and keeps the
// slow-motion requests so a test can play their callbacks itself.
class VehicleHubSpy {
public:
    struct Call {
        std::string Text;
        double RealTime;
        double GameTime;
    };

    std::vector<Call> Log;
    // Clearing the log or calling TakeTexts leaves these in place, so they pile up for the life of
    // the spy.
    std::vector<game::SlowmoData> Slowmos;

    VehicleHubSpy() { Listen(true); }
    // The hub's handlers point at this object, so they must be gone before it is.
    ~VehicleHubSpy() { Listen(false); }
    // The handlers are bound to this object's address; a copy would hold a log that nothing writes
    // to.
    VehicleHubSpy(const VehicleHubSpy&) = delete;
    VehicleHubSpy& operator=(const VehicleHubSpy&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Call& call : Log) {
            texts.push_back(call.Text);
        }
        return texts;
    }
    // Empties the log as it reads, so each step of a test sees only its own calls.
    std::vector<std::string> TakeTexts() {
        std::vector<std::string> texts = Texts();
        Log.clear();
        return texts;
    }
    // The first call with this text, or null.
    const Call* Find(const std::string& text) const {
        for (const Call& call : Log) {
            if (call.Text == text) {
                return &call;
            }
        }
        return nullptr;
    }
    int Count(const std::string& text) const {
        int count = 0;
        for (const Call& call : Log) {
            count += call.Text == text ? 1 : 0;
        }
        return count;
    }

private:
    void Note(std::string text) {
        // Real time comes before game time, matching the field order of Call.
        Log.push_back({std::move(text), engine::Time::UnscaledSinceStart(), engine::Time::SinceStart()});
    }
    // Gives for example "Flip 0.5 true": the ability, its recharge duration and the activate flag.
    static std::string Ability(const game::AbilityData& d) {
        return fmt::format("{} {} {}", engine::EnumName(d.Ability), d.RechargeDuration, d.Activate);
    }

    // Whole floats are written without decimals, so 50.0f reads "UpdateHealth 50" in the
    // expectations.
    void OnUpdateHealth(float health) { Note(fmt::format("UpdateHealth {}", health)); }
    void OnUpdateArmour(float armour) { Note(fmt::format("UpdateArmour {}", armour)); }
    void OnDealDamage(float damage) { Note(fmt::format("DealDamage {}", damage)); }
    void OnAbilityButtonDown(bool down) { Note(fmt::format("AbilityButtonDown {}", down)); }
    void OnActivateAbility(const game::AbilityData& d) { Note("ActivateAbility " + Ability(d)); }
    void OnStartRecharge(const game::AbilityData& d) { Note("StartRechargeAbility " + Ability(d)); }
    void OnCompleteRecharge(const game::AbilityData& d) { Note("CompleteRechargeAbility " + Ability(d)); }
    void OnDeactivateAbility(game::Ability a) { Note("DeactivateAbility " + engine::EnumName(a)); }
    void OnSlowmo(const game::SlowmoData& data) {
        Note(fmt::format("ActivateSlomo {} {}", data.Duration, data.Speed));
        Slowmos.push_back(data);
    }
    // This event wants a result, and the spy has no picture to offer, so it answers null.
    game::TexturePtr OnTakeScreenshot() {
        Note("TakeScreenshot");
        return nullptr;
    }
    void OnChangeTarget(engine::Transform* target) { Note(target ? "ChangeTarget" : "ChangeTarget none"); }
    void OnGameLose() { Note("GameLose"); }

    // Adding and removing share one list, so a handler cannot be added here and forgotten on
    // removal.
    void Listen(bool add) {
        using game::Events;
        Events::OnUpdateHealth.SetSubscribed({this, &VehicleHubSpy::OnUpdateHealth}, add);
        Events::OnUpdateArmour.SetSubscribed({this, &VehicleHubSpy::OnUpdateArmour}, add);
        Events::OnDealDamage.SetSubscribed({this, &VehicleHubSpy::OnDealDamage}, add);
        Events::OnAbilityButtonDown.SetSubscribed({this, &VehicleHubSpy::OnAbilityButtonDown}, add);
        Events::OnActivateAbility.SetSubscribed({this, &VehicleHubSpy::OnActivateAbility}, add);
        Events::OnStartRechargeAbility.SetSubscribed({this, &VehicleHubSpy::OnStartRecharge}, add);
        Events::OnCompleteRechargeAbility.SetSubscribed({this, &VehicleHubSpy::OnCompleteRecharge}, add);
        Events::OnDeactivateAbility.SetSubscribed({this, &VehicleHubSpy::OnDeactivateAbility}, add);
        Events::OnSlowmoActivated.SetSubscribed({this, &VehicleHubSpy::OnSlowmo}, add);
        Events::OnTakeScreenshot.SetSubscribed({this, &VehicleHubSpy::OnTakeScreenshot}, add);
        Events::OnChangeTarget.SetSubscribed({this, &VehicleHubSpy::OnChangeTarget}, add);
        // This event is a plain delegate, so it is combined with + or - and assigned back. Removal
        // works because an equal delegate is built from the same object and method.
        const game::Delegate<void()> lose(this, &VehicleHubSpy::OnGameLose);
        Events::OnGameLose = add ? Events::OnGameLose + lose : Events::OnGameLose - lose;
    }
};
