/*
 * Compares where the car is drawn with where the simulation has it. With interpolation on, the
 * renderer sees the parts at positions between two physics steps, and these must not leak back
 * into the drive. One test records the transforms in the render phase during slow motion; the
 * other drives the same course with interpolation off and on and compares the results bit by bit.
 */
#include "game/vehicle/VehicleTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cstring>
#include <vector>

using engine::Vector3;

namespace {

// Where the renderer finds the car's parts in one frame.
struct CarShown {
    Vector3 Body{0.0f};
    Vector3 Ball{0.0f};
    Vector3 Mesh{0.0f};
};

class VehicleBallTest : public VehicleTestWorld {
protected:
    // A car driving ahead and turning a little, at full speed by now.
    TestCar Driving() {
        TestCar car = BuildCar<ScriptedDriver>();
        auto& driver = static_cast<ScriptedDriver&>(*car.Controller);
        // The driver keeps these values, so the car goes on accelerating and turning while it is
        // being watched.
        driver.Throttle = 1.0f;
        driver.Steering = 0.3f;
        Seconds(2.0);
        return car;
    }
    std::vector<CarShown> Watch(const TestCar& car, int frames) {
        CarRecorder recorder{car, {}};
        // The drawn positions are in the transforms only while a frame is rendered, so they are
        // read from a handler in that phase and not after Frames returns.
        TheWorld->AddFrameHandler(engine::FramePhase::Render, {&recorder, &CarRecorder::Record});
        Frames(frames);
        // The recorder is a local variable; the handler holds its address and must be gone before
        // the function returns.
        TheWorld->RemoveFrameHandler(engine::FramePhase::Render, {&recorder, &CarRecorder::Record});
        return recorder.Frames;
    }

private:
    // Where the renderer sees the car's parts, frame by frame.
    struct CarRecorder {
        // A reference, so the car must outlive the recorder.
        const TestCar& Car;
        std::vector<CarShown> Frames;
        void Record() {
            Frames.push_back({Car.Body->GetTransform().Position(), Car.Ball->GetTransform().Position(),
                              Car.Mesh->GetTransform().Position()});
        }
    };
};

} // namespace

TEST_F(VehicleBallTest, InSlowMotionTheCarIsDrawnMovingOnEveryFrameWithTheBodyOnTheBall) {
    TestCar car = Driving();
    // At a tenth of the speed a physics step of 0.02 s comes only every 0.2 s of real time, so
    // many frames in a row have no step, and without interpolation the car would stand still in
    // them.
    TheWorld->GetClock().TimeScale = 0.1f;
    const std::vector<CarShown> shown = Watch(car, 48);
    const Vector3 heading = car.BallBody().Velocity();
    ASSERT_GT(glm::length(heading), 10.0f);
    // Starts at 1 because each frame is compared with the one before. A dot product above 0 means
    // that the part moved forward along the heading, not merely that it moved.
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(glm::dot(shown[i].Body - shown[i - 1].Body, heading), 0.0f) << "frame " << i;
        EXPECT_GT(glm::dot(shown[i].Mesh - shown[i - 1].Mesh, heading), 0.0f) << "frame " << i;
        EXPECT_LT(glm::length(shown[i].Body - shown[i].Ball), 1e-4f) << "frame " << i;
    }
    // Between frames the body is back where the simulation has it.
    EXPECT_LT(glm::length(car.Body->GetTransform().Position() - car.CarBody().Position()), 1e-4f);
}

TEST_F(VehicleBallTest, DrawingTheCarBetweenStepsLeavesItsDriveBitIdentical) {
    auto drive = [this](bool interpolate) {
        NewWorld();
        TestCar car = BuildCar<ScriptedDriver>();
        car.BallBody().SetInterpolate(interpolate);
        car.CarBody().SetInterpolate(interpolate);
        auto& driver = static_cast<ScriptedDriver&>(*car.Controller);
        driver.Throttle = 1.0f;
        TheWorld->GetClock().TimeScale = 0.3f;
        for (int frame = 0; frame < 900; ++frame) {
            // Straight, right and left for 90 frames each, so the drive includes turns and changes
            // of direction.
            driver.Steering = (frame / 90) % 3 == 1 ? 1.0f : ((frame / 90) % 3 == 2 ? -1.0f : 0.0f);
            Frames(1);
        }
        const engine::Transform& body = car.Body->GetTransform();
        // Values from the bodies come with two from the transform, where a drawn position left
        // behind would show first.
        return std::vector<float>{car.CarBody().Position().x, car.CarBody().Position().z,
                                  car.CarBody().Rotation().y, car.BallBody().Velocity().x,
                                  body.LocalPosition().x,     body.LocalRotation().y};
    };
    const std::vector<float> plain = drive(false);
    const std::vector<float> drawn = drive(true);
    // Element 1 is the body's z; the car must have covered some distance for equal results to mean
    // anything.
    EXPECT_GT(std::abs(plain[1]), 20.0f);
    EXPECT_EQ(std::memcmp(plain.data(), drawn.data(), plain.size() * sizeof(float)), 0)
        << plain[0] << " " << plain[1] << " vs " << drawn[0] << " " << drawn[1];
}
