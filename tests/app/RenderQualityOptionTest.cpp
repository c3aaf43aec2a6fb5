/*
 * Checks that a bad --quality or --render-scale value ends the game with exit code 2 and an error
 * that quotes the value.
 */
#include "support/RunProgram.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

TEST(RenderQualityOption, BadValuesAreRefusedNamingWhatIsWrong) {
    struct Case {
        std::vector<std::string> Arguments;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {{"--quality", "ultra"}, "\"ultra\" is not a quality: use low, medium, high or auto"},
        {{"--quality", ""}, "\"\" is not a quality"},
        {{"--render-scale", "0.25"}, "the render scale 0.25 is not from 0.5 to 1"},
        {{"--render-scale", "2"}, "the render scale 2 is not from 0.5 to 1"},
        {{"--render-scale", "half"}, "\"half\" is not a number"},
    };
    for (const Case& c : cases) {
        // The shared options come first and the case's own are appended. A tenth of a second keeps
        // the run short if a bad value were accepted.
        std::vector<std::string> arguments = {"--headless", "--seconds", "0.1"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const ProgramResult run = RunGame(arguments);
        EXPECT_EQ(run.ExitCode, 2) << c.Message;
        EXPECT_THAT(run.Err, HasSubstr(c.Message));
    }
}

} // namespace
