/*
 * Drives a pursuer's siren through simulated frames and checks its sound and its lights. The
 * fixture sets up one player and one pursuer whose driver is switched off, so the gap between them
 * changes just when a test moves the player. The sound tests compare the audio source's clip and
 * playing time before and after such a move. The light test samples the two sprites' alpha frame
 * by frame, then destroys the pursuer to see the flashing stop.
 */
#include "game/enemies/PursuerTestWorld.h"

#include "game/enemies/SirenController.h"
#include "game/vehicle/ArcadeAiVehicleController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

class SirenControllerTest : public PursuerTestWorld {
protected:
    SirenControllerTest() {
        Player = &Create("Player");
        Player->GetTransform().SetPosition({0.0f, 0.5f, 40.0f});
        AnswerPlayer(Player);
        Pursuer = Place({0.0f, 0.0f, 0.0f});
        Pursuer.Driver->SetEnabled(false); // stands still; the player moves
    }

    engine::AudioSource& Source() const { return *Pursuer.Siren->m_audioSource; }
    // The player this far from the siren, then a few frames.
    void PlayerAt(float distance) {
        Player->GetTransform().SetPosition(Pursuer.Body->GetTransform().Position() +
                                           Vector3(0.0f, 0.0f, distance));
        Frames(3);
    }

    TestPursuer Pursuer;
};

// The steps lie close around the threshold of 20 units, which itself counts as near: 20.01 keeps
// the normal clip and 20.0 brings the fast one. Moves that stay on one side, such as 8.0 to 19.9,
// must leave the clip running.
TEST_F(SirenControllerTest, TheClipSwitchesAndRestartsOnlyWhenThePlayerCrossesTheThreshold) {
    Frames(1);
    game::SirenController& siren = *Pursuer.Siren;
    ASSERT_NE(siren.NormalSiren(), nullptr);
    ASSERT_NE(siren.FastSiren(), nullptr);
    EXPECT_EQ(Source().Clip.get(), siren.NormalSiren());
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_TRUE(Source().Loop);

    struct Step {
        float Distance;
        bool Fast;
        bool Restarts;
    };
    const Step steps[] = {
        {30.0f, false, false}, {20.01f, false, false}, {20.0f, true, true},   {8.0f, true, false},
        {19.9f, true, false},  {20.5f, false, true},   {60.0f, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Distance);
        // Half a second or so of playing comes first, so that a restart shows as a playing time
        // lower than the one read here.
        Frames(30);
        const float before = Source().Time();
        PlayerAt(step.Distance);
        EXPECT_EQ(Source().Clip.get(), step.Fast ? siren.FastSiren() : siren.NormalSiren());
        EXPECT_EQ(Source().Time() < before, step.Restarts);
        EXPECT_TRUE(Source().IsPlaying());
    }
}

// The player is close first, so the fast clip is on when the answer goes away; falling back to the
// normal clip would fail.
TEST_F(SirenControllerTest, WithNoPlayerAnsweringTheSirenKeepsItsClip) {
    PlayerAt(10.0f);
    AnswerPlayer(nullptr);
    Frames(30);
    EXPECT_EQ(Source().Clip.get(), Pursuer.Siren->FastSiren());
}

TEST_F(SirenControllerTest, BlueThenRedFlashInALoopThatEndsWithThePursuer) {
    const engine::SpriteRenderer& blue = *Pursuer.Siren->m_blue;
    const engine::SpriteRenderer& red = *Pursuer.Siren->m_red;
    std::vector<int> bluePeaks, redPeaks; // frames on which a light came fully on
    float lastBlue = 0.0f, lastRed = 0.0f;
    for (int frame = 0; frame < 80; ++frame) {
        Frames(1);
        EXPECT_FALSE(blue.Color.a > 0.01f && red.Color.a > 0.01f) << "one light at a time, frame " << frame;
        // A peak is the frame where alpha crosses 0.999 upwards, so a light that stays full for
        // several frames counts once.
        if (blue.Color.a > 0.999f && lastBlue <= 0.999f) {
            bluePeaks.push_back(frame);
        }
        if (red.Color.a > 0.999f && lastRed <= 0.999f) {
            redPeaks.push_back(frame);
        }
        lastBlue = blue.Color.a;
        lastRed = red.Color.a;
    }
    // Up in 0.1 s, down in 0.25 s, blue then red: 0.7 s a round.
    ASSERT_EQ(bluePeaks.size(), 2u);
    // With a first blue peak at frame 5, red peaks near 26, blue again near 47 and red near 68;
    // the third blue, near 89, falls outside the 80 frames.
    ASSERT_EQ(redPeaks.size(), 2u);
    EXPECT_LE(bluePeaks[0], 8);
    EXPECT_NEAR(redPeaks[0] - bluePeaks[0], 21, 1);
    EXPECT_NEAR(bluePeaks[1] - bluePeaks[0], 42, 1);
    EXPECT_NEAR(redPeaks[1] - redPeaks[0], 42, 1);

    // Copied before the pursuer is destroyed, because the siren that holds the member goes with
    // it.
    const engine::Sequence sequence = Pursuer.Siren->sequence;
    EXPECT_TRUE(sequence.IsActive());
    TheWorld->Destroy(*Pursuer.Root);
    Frames(1);
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
