#include "UiWorld.h"

#include "engine/core/Time.h"
#include "engine/ui/UiParticles.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

using ::testing::ElementsAre;

namespace {

class UiParticlesTest : public UiWorld {
protected:
    UiParticlesTest() {
        auto& canvas = MakeCanvas("Canvas");
        Target = &Place("Header", canvas, {1000, 600}, {100, 50});
        auto& object = Place("Coins", canvas, {200, 100}, {100, 100}).GetGameObject();
        object.SetActive(false);
        Particles = &object.AddComponent<engine::UiParticles>();
        Particles->Count = 5;
        Particles->EmitInterval = 0.1f;
        Particles->BurstDuration = 0.25f;
        Particles->FlightDuration = 0.5f;
        Particles->Target = Target;
        Particles->OnFirstArrived += {this, &UiParticlesTest::First};
        Particles->OnEachArrived += {this, &UiParticlesTest::Each};
        Particles->OnLastArrived += {this, &UiParticlesTest::Last};
    }

    void First() { Record("first"); }
    void Each() { Record("each"); }
    void Last() { Record("last"); }
    void Record(const std::string& what) {
        Events.push_back(what);
        Times.push_back(TheWorld->GetClock().UnscaledTime - Started);
    }

    void Start() {
        Particles->GetGameObject().SetActive(true); // plays on enable
        Started = TheWorld->GetClock().UnscaledTime;
    }

    // The centre of each particle drawn, in screen pixels.
    std::vector<engine::Vector2> Centres() {
        std::vector<engine::Vector2> centres;
        const auto& list = Ui().BuildDrawList();
        ExpectWellFormed(list);
        for (const auto& command : list.Commands) {
            for (std::uint32_t i = command.FirstVertex; i < command.FirstVertex + command.VertexCount;
                 i += 6) {
                // Opposite corners of each quad: its centre.
                centres.push_back((list.Vertices[i].Position + list.Vertices[i + 2].Position) * 0.5f);
            }
        }
        return centres;
    }

    engine::RectTransform* Target = nullptr;
    engine::UiParticles* Particles = nullptr;
    std::vector<std::string> Events;
    std::vector<double> Times;
    double Started = 0.0;
};

TEST_F(UiParticlesTest, ReportsFirstEachAndLastArrivalOnRealTimeWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    Start();
    Seconds(2.0);
    EXPECT_THAT(Events, ElementsAre("first", "each", "each", "each", "each", "each", "last"));
    // Particle i lands 0.1 s after the one before it, 0.75 s after its own start; each report comes in
    // the first frame at or past that moment.
    const double expected[] = {0.75, 0.75, 0.85, 0.95, 1.05, 1.15, 1.15};
    ASSERT_EQ(Times.size(), std::size(expected));
    for (size_t i = 0; i < Times.size(); ++i) {
        EXPECT_GE(Times[i], expected[i] - 1e-6) << Events[i] << " " << i;
        EXPECT_LT(Times[i], expected[i] + kFrame) << Events[i] << " " << i;
    }
    EXPECT_EQ(Particles->ArrivedCount(), 5);
    EXPECT_FALSE(Particles->IsPlaying());
}

TEST_F(UiParticlesTest, ParticlesFlyFromTheWidgetIntoTheTarget) {
    Start();
    Frames(1);
    const auto positions = [&] { return Centres(); };
    const auto early = positions();
    ASSERT_EQ(early.size(), 1u) << "one particle out after one frame";
    EXPECT_LT(glm::distance(early[0], engine::Vector2(250, 150)), 130.0f) << "bursting out of the widget";
    const float journey = glm::distance(engine::Vector2(250, 150), Target->ScreenCenter());
    Seconds(0.5);
    const float halfway = glm::distance(positions()[0], Target->ScreenCenter());
    Seconds(0.2); // the first is about to land, the last has only just left its burst
    const auto late = positions();
    ASSERT_EQ(late.size(), 5u);
    const float nearly = glm::distance(late[0], Target->ScreenCenter());
    EXPECT_LT(nearly, halfway);
    EXPECT_LT(nearly, journey * 0.2f);
    EXPECT_GT(glm::distance(late[4], Target->ScreenCenter()), journey * 0.6f);
    Seconds(1.0);
    EXPECT_TRUE(positions().empty());
}

// Confetti: with nowhere to fly, each particle falls from where its burst left it, down the canvas by
// half of Gravity times the square of the time since the burst ended, while it fades.
TEST_F(UiParticlesTest, ParticlesWithoutATargetFallByTheirGravity) {
    Particles->Target.Reset();
    Particles->Count = 1;
    const auto afterBurst = [&](float gravity) {
        Particles->Gravity = gravity;
        Particles->GetGameObject().SetActive(false);
        Start();
        Frames(1);
        Seconds(0.25 + 0.3 - kFrame);
        const auto centres = Centres();
        return centres.empty() ? engine::Vector2(0.0f) : centres[0];
    };
    const engine::Vector2 resting = afterBurst(0.0f);
    const engine::Vector2 falling = afterBurst(400.0f);
    EXPECT_NEAR(falling.x, resting.x, 0.01f);
    EXPECT_NEAR(resting.y - falling.y, 0.5f * 400.0f * 0.3f * 0.3f, 2.0f) << "lower on the screen";
}

TEST_F(UiParticlesTest, DeactivatingStopsTheParticlesAndTheirReports) {
    Start();
    Seconds(0.9); // two have landed
    Particles->GetGameObject().SetActive(false);
    Seconds(1.0);
    EXPECT_THAT(Events, ElementsAre("first", "each", "each"));
    Particles->Play(); // a fresh run can be started again
    Particles->GetGameObject().SetActive(true);
    Seconds(2.0);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "last"), 1);
}

} // namespace
