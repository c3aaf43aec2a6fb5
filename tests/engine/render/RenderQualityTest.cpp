/*
 * Tests the quality settings as plain functions, with no world or device. A text is parsed into a
 * setting whose level and scale are both optional, Resolve fills the gaps from the driver's name,
 * and FeaturesOf turns the final level into shadow and fog features. The tests follow that path in
 * order.
 */
#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

TEST(RenderQualityTest, SettingsReadAndWriteTheirText) {
    struct Case {
        const char* Text;
        QualitySetting Setting;
        const char* Written;
    };
    // An empty part stands for "auto", and a missing scale is left out when writing. Case is
    // ignored on reading, so "Medium" is written back as "medium".
    const Case cases[] = {
        {"auto", {}, "auto"},
        {"low", {QualityLevel::Low, std::nullopt}, "low"},
        {"Medium 0.75", {QualityLevel::Medium, 0.75f}, "medium 0.75"},
        {"high 1", {QualityLevel::High, 1.0f}, "high 1"},
        {"auto 0.5", {std::nullopt, 0.5f}, "auto 0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseQualitySetting(c.Text), c.Setting) << c.Text;
        EXPECT_EQ(FormatQualitySetting(c.Setting), c.Written) << c.Text;
        EXPECT_EQ(ParseQualitySetting(FormatQualitySetting(c.Setting)), c.Setting) << c.Text;
    }
}

TEST(RenderQualityTest, BadTextsAreRefusedNamingWhatIsWrong) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {"ultra", "\"ultra\" is not a quality: use low, medium, high or auto"},
        {"", "\"\" is not a quality"},
        {"low 0.25", "the render scale 0.25 is not from 0.5 to 1"},
        {"low 1.5", "the render scale 1.5 is not from 0.5 to 1"},
        {"low half", "\"half\" is not a number"},
        {"low 0.5x", "\"0.5x\" is not a number"},
        {"low nan", "\"nan\" is not a number"},
        {"low ", "\"\" is not a number"},
    };
    for (const Case& c : cases) {
        try {
            ParseQualitySetting(c.Text);
            // Reached only if parsing did not throw.
            ADD_FAILURE() << "accepted \"" << c.Text << "\"";
        } catch (const std::invalid_argument& e) {
            // A part of the message is enough, so a case may give just its beginning, as the empty
            // text does.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST(RenderQualityTest, SoftwareRasterisersAreKnownByTheirDriverNames) {
    EXPECT_TRUE(IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsSoftwareRasteriser("softpipe"));
    EXPECT_TRUE(IsSoftwareRasteriser("Google SwiftShader"));
    // This hardware driver also mentions LLVM, so that word alone must not mark a software
    // rasteriser.
    EXPECT_FALSE(IsSoftwareRasteriser("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(IsSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
}

TEST(RenderQualityTest, AutomaticQualityIsCheapOnSoftwareAndFullOtherwise) {
    const RenderQuality software = Resolve({}, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(software.Level, QualityLevel::Low);
    EXPECT_LT(software.Scale, 1.0f);
    // The parentheses around the braced value keep its comma from splitting the macro's arguments.
    EXPECT_EQ(Resolve({}, "NVIDIA GeForce GTX 1060"), (RenderQuality{QualityLevel::High, 1.0f}));
    // A chosen part wins over the automatic one; a chosen level draws at full scale unless scaled too.
    EXPECT_EQ(Resolve({std::nullopt, 0.8f}, "llvmpipe"), (RenderQuality{QualityLevel::Low, 0.8f}));
    EXPECT_EQ(Resolve({QualityLevel::Medium, std::nullopt}, "llvmpipe"),
              (RenderQuality{QualityLevel::Medium, 1.0f}));
}

TEST(RenderQualityTest, LowerLevelsDrawCheaperShadowsAndFog) {
    const QualityFeatures high = FeaturesOf(QualityLevel::High);
    const QualityFeatures medium = FeaturesOf(QualityLevel::Medium);
    const QualityFeatures low = FeaturesOf(QualityLevel::Low);
    EXPECT_EQ(high.ShadowMapSize, 2048);
    EXPECT_TRUE(high.SoftShadows && high.SkyFog);
    EXPECT_EQ(medium.ShadowMapSize, 1024);
    // Medium gives up map size and sky fog but keeps soft edges. Low has the same map size and
    // drops the soft edges as well.
    EXPECT_TRUE(medium.SoftShadows);
    EXPECT_FALSE(medium.SkyFog);
    EXPECT_EQ(low.ShadowMapSize, 1024);
    EXPECT_FALSE(low.SoftShadows || low.SkyFog);
}

} // namespace
