/*
 * Checks the autopilot's decision for one moment on the road against a table of situations. Each
 * row gives the pursuers and pickups around the car and whether it can flip, and the single test
 * body turns the row into an AutopilotSituation, calls AutopilotDecision::Choose and compares the
 * reason, the flip and the position across the road. The rows share no state, so they can be
 * added, removed or reordered freely.
 */
#include "app/AutopilotChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::AutopilotChoice;
using app::AutopilotDecision;
using app::AutopilotSituation;
using app::RoadSpot;
using Reason = AutopilotChoice::Reason;

namespace {

// Positions across the road are measured from the centre line, positive to the right, so the other
// lane is at -3.5.
constexpr float kLane = 3.5f; // the right lane

struct Situation {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* Name;
    // Each spot is the distance ahead of the car, negative when behind, then the position across
    // the road: {25, -3.5f} is 25 ahead in the other lane.
    std::vector<RoadSpot> Pursuers;
    std::vector<RoadSpot> Pickups;
    bool CanFlip;
    Reason Why;
    bool Flip;
    // An inclusive range, since an evading car may pass anywhere that is clear. Rows that expect
    // one exact place give the same value twice, as with kLane and kLane.
    float MinAcross; // where it drives, across the road
    float MaxAcross;
};

class AutopilotChoices : public ::testing::TestWithParam<Situation> {};

TEST_P(AutopilotChoices, ItChoosesAsAPlayerWould) {
    const Situation& s = GetParam();
    AutopilotSituation situation;
    // The car starts in the middle of its own lane in every row, so a result other than kLane
    // means that the decision moved it.
    situation.CarAcross = kLane;
    situation.Lane = kLane;
    situation.Pursuers = s.Pursuers;
    situation.Pickups = s.Pickups;
    situation.CanFlip = s.CanFlip;
    const AutopilotChoice choice = AutopilotDecision::Choose(situation);
    EXPECT_EQ(choice.Why, s.Why);
    EXPECT_EQ(choice.Flip, s.Flip);
    EXPECT_GE(choice.Across, s.MinAcross);
    EXPECT_LE(choice.Across, s.MaxAcross);
    // Holds for every row whatever its range, and taking the absolute value covers both edges of
    // the road.
    EXPECT_LE(std::abs(choice.Across), AutopilotDecision::kRoadEdge) << "it keeps to the road";
}

// Many rows differ from another in one respect, which shows where a rule ends. Pursuers at {10,
// 3.5f} and {11, -3.0f} block both lanes: with the flip available the car is Cornered and flips,
// without it the reason is Evade, and at 35 and 36 ahead it is Evade even with the flip. Likewise
// a pickup at {40, -3.5f} is left when a pursuer is at {45, -7.0f}, 5 further on and 3.5 to the
// side, but taken when the pursuer is at {-30, 3.5f}, 70 short of it.
INSTANTIATE_TEST_SUITE_P(
    Situations, AutopilotChoices,
    ::testing::Values(
        Situation{"NothingAboutKeepsToTheLane", {}, {}, true, Reason::Lane, false, kLane, kLane},
        Situation{"APickupAheadInTheOtherLaneIsDrivenTo",
                  {},
                  {{40, -3.5f}},
                  true,
                  Reason::Pickup,
                  false,
                  -3.5f,
                  -3.5f},
        Situation{"TheNearerOfTwoPickups",
                  {},
                  {{60, 3.5f}, {30, -3.5f}},
                  true,
                  Reason::Pickup,
                  false,
                  -3.5f,
                  -3.5f},
        Situation{"APickupBehindOrBeingTakenIsLeft",
                  {},
                  {{-20, -3.5f}, {2, -3.5f}},
                  true,
                  Reason::Lane,
                  false,
                  kLane,
                  kLane},
        Situation{"APickupOffTheRoadIsLeft", {}, {{30, 40}}, true, Reason::Lane, false, kLane, kLane},
        Situation{"APickupTooFarIsLeft", {}, {{120, -3.5f}}, true, Reason::Lane, false, kLane, kLane},
        Situation{"APickupWithAPursuerBesideItIsLeft",
                  {{45, -7.0f}},
                  {{40, -3.5f}},
                  true,
                  Reason::Lane,
                  false,
                  kLane,
                  kLane},
        Situation{"APickupBehindAPursuerOnItsLineIsLeft",
                  {{20, -3.0f}},
                  {{40, -3.5f}},
                  true,
                  Reason::Lane,
                  false,
                  kLane,
                  kLane},
        Situation{"APursuerFarFromThePickupDoesNotSpoilIt",
                  {{-30, 3.5f}},
                  {{40, -3.5f}},
                  true,
                  Reason::Pickup,
                  false,
                  -3.5f,
                  -3.5f},
        Situation{"APursuerAheadInTheLaneIsPassedOnTheOtherSide",
                  {{25, 3.5f}},
                  {},
                  true,
                  Reason::Evade,
                  false,
                  -5.6f,
                  -0.4f},
        Situation{"APursuerAheadOnTheCentreLineIsPassedInTheLane",
                  {{25, 0}},
                  {},
                  true,
                  Reason::Evade,
                  false,
                  4.0f,
                  5.6f},
        Situation{"EvadingComesBeforeAPickup",
                  {{25, 3.5f}},
                  {{40, 3.5f}},
                  true,
                  Reason::Evade,
                  false,
                  -5.6f,
                  -0.4f},
        Situation{
            "APursuerInTheOtherLaneIsNoThreat", {{25, -3.5f}}, {}, true, Reason::Lane, false, kLane, kLane},
        Situation{
            "APursuerBehindIsNoThreatAhead", {{-10, 3.5f}}, {}, true, Reason::Lane, false, kLane, kLane},
        Situation{"TwoAbreastCloseAheadWithNoWayRoundFlips",
                  {{10, 3.5f}, {11, -3.0f}},
                  {},
                  true,
                  Reason::Cornered,
                  true,
                  kLane,
                  kLane},
        Situation{"TwoAbreastFarAheadMakesRoomFirst",
                  {{35, 3.5f}, {36, -3.0f}},
                  {},
                  true,
                  Reason::Evade,
                  false,
                  -5.6f,
                  5.6f},
        Situation{"TwoAbreastCloseWithoutTheAbilityMakesRoom",
                  {{10, 3.5f}, {11, -3.0f}},
                  {},
                  false,
                  Reason::Evade,
                  false,
                  -5.6f,
                  5.6f},
        Situation{"BoxedInOnBothSidesFlips",
                  {{1, 0.0f}, {-1, 7.0f}},
                  {},
                  true,
                  Reason::Cornered,
                  true,
                  kLane,
                  kLane},
        Situation{"OnlyOneSideTakenIsNotBoxedIn",
                  {{1, -0.5f}, {-2, 0.0f}},
                  {},
                  true,
                  Reason::Lane,
                  false,
                  kLane,
                  kLane}),
    [](const auto& test) { return std::string(test.param.Name); });

} // namespace
