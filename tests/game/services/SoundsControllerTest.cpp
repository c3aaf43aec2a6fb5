/*
 * Checks that a sound raised through Events::PlayAudio lands on the right audio channel with the
 * clip, volume and looping of its configuration entry. The fixture writes short tones as assets,
 * puts a configuration in Configs and only then adds the controller; the tests raise sounds, run
 * frames and read the two channels. Some tests take the configuration away again, to show that a
 * raise then throws and that no clip is prepared until it is back.
 */
#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/SoundsConfig.h"
#include "game/services/SoundsController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

// A plain tone of the given length, as a sound recipe.
std::string ToneRecipe(float seconds) {
    // to_string writes six decimals, so 0.5 gives {"Duration": 0.500000, "Layers": ...}, which is
    // valid JSON.
    return R"({"Duration": )" + std::to_string(seconds) +
           R"(, "Layers": [{"Wave": "Sine", "Frequency": 440}]})";
}

AudioInfo Entry(AudioNature nature, AudioType audio, std::string clip, float volume, bool loop) {
    AudioInfo info;
    info.Nature = nature;
    info.Audio = audio;
    info.Clip = std::move(clip);
    info.Volume = volume;
    info.Loop = loop;
    return info;
}

class SoundsControllerTest : public GameTestWorld {
protected:
    SoundsControllerTest() {
        Assets.Write("Sounds/Click", ToneRecipe(0.5f));
        Assets.Write("Sounds/OtherClick", ToneRecipe(0.5f));
        Assets.Write("Sounds/Record", ToneRecipe(0.5f));
        // The tune has to outlast the 90 frames the music test lets pass; a shorter one would loop
        // and its time would start over.
        Assets.Write("Sounds/Tune", ToneRecipe(2.0f));
        auto config = std::make_shared<SoundsConfig>();
        // The order is part of the tests: the two click entries differ in clip, volume and
        // looping, so each value shows which one was used. LevelCompletion has no entry on
        // purpose, for the test of a sound that is not configured.
        config->Audios = {
            Entry(AudioNature::Sfx, AudioType::GenericUiClick, "Sounds/Click", 0.8f, false),
            Entry(AudioNature::Sfx, AudioType::GenericUiClick, "Sounds/OtherClick", 0.3f, true), // shadowed
            Entry(AudioNature::Music, AudioType::BgMusic, "Sounds/Tune", 0.5f, true),
            Entry(AudioNature::Sfx, AudioType::NewScoreRecord, "Sounds/Record", 0.9f, false),
        };
        Configs::SoundsConfig = config;
        Sounds = &Create("Sounds").AddComponent<SoundsController>();
    }

    engine::AudioSource& Sfx() const { return *Sounds->Channel(AudioNature::Sfx); }
    engine::AudioSource& Music() const { return *Sounds->Channel(AudioNature::Music); }
    // A channel that has played nothing has no clip; "none" lets a test compare that like a name.
    static std::string ClipName(const engine::AudioSource& channel) {
        return channel.Clip ? channel.Clip->Name() : "none";
    }

    SoundsController* Sounds = nullptr;
};

} // namespace

TEST_F(SoundsControllerTest, OwnsOneChannelPerKindOfSoundOnItsObject) {
    ASSERT_NE(Sounds->Channel(AudioNature::Sfx), nullptr);
    ASSERT_NE(Sounds->Channel(AudioNature::Music), nullptr);
    EXPECT_NE(&Sfx(), &Music());
    // Exactly two, so a third source added to the object would be noticed.
    EXPECT_EQ(Sounds->GetGameObject().GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(SoundsControllerTest, ASoundPlaysOnItsChannelWithItsVolumeAndLooping) {
    Events::PlayAudio(AudioType::BgMusic);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(ClipName(Music()), "Sounds/Tune");
    EXPECT_FLOAT_EQ(Music().Volume, 0.5f);
    EXPECT_TRUE(Music().Loop);
    EXPECT_FALSE(Sfx().IsPlaying()) << "music never touches the effects channel";
    EXPECT_EQ(ClipName(Sfx()), "none");
}

TEST_F(SoundsControllerTest, ASoundWithoutAnEntryChangesNoChannel) {
    Events::PlayAudio(AudioType::NewScoreRecord);
    Frames(3);
    // Raised while the record sound is still running. A stop or a restart would show in its time,
    // which must be three frames and not zero.
    Events::PlayAudio(AudioType::LevelCompletion);
    EXPECT_EQ(ClipName(Sfx()), "Sounds/Record");
    EXPECT_FLOAT_EQ(Sfx().Volume, 0.9f);
    EXPECT_NEAR(Sfx().Time(), 3 * kFrame, 1e-4f) << "still playing from where it was";
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundsControllerTest, TheEarlierOfTwoEntriesForASoundIsUsed) {
    Events::PlayAudio(AudioType::GenericUiClick);
    EXPECT_EQ(ClipName(Sfx()), "Sounds/Click");
    EXPECT_FLOAT_EQ(Sfx().Volume, 0.8f);
    EXPECT_FALSE(Sfx().Loop);
}

TEST_F(SoundsControllerTest, TheLaterOfTwoEffectsInOneFrameIsTheOneHeard) {
    Events::PlayAudio(AudioType::NewScoreRecord);
    // Both sounds share the effects channel, which holds one clip at a time, so the second raise
    // replaces the first.
    Events::PlayAudio(AudioType::GenericUiClick);
    Frames(1);
    EXPECT_EQ(ClipName(Sfx()), "Sounds/Click");
    EXPECT_TRUE(Sfx().IsPlaying());
}

TEST_F(SoundsControllerTest, MusicPlaysOnThroughEffectsAndRestartsWhenRaisedAgain) {
    Events::PlayAudio(AudioType::BgMusic);
    Frames(30);
    Events::PlayAudio(AudioType::GenericUiClick);
    Frames(30);
    Events::PlayAudio(AudioType::NewScoreRecord);
    Frames(30);
    EXPECT_TRUE(Music().IsPlaying());
    // Three runs of 30 frames, with an effect raised after the first and the second. Had either
    // restarted the music, the time would be 60 or 30 frames.
    EXPECT_NEAR(Music().Time(), 90 * kFrame, 1e-3f) << "effects never interrupt the music";
    Events::PlayAudio(AudioType::BgMusic);
    Frames(1);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_NEAR(Music().Time(), kFrame, 1e-4f) << "raised again, the music starts from its beginning";
}

TEST_F(SoundsControllerTest, ASoundRaisedBeforeTheConfigurationArrivesFailsTheRaise) {
    Configs::Clear();
    // The exception passes through the event to whoever raised the sound.
    EXPECT_THROW(Events::PlayAudio(AudioType::GenericUiClick), std::logic_error);
    EXPECT_FALSE(Sfx().IsPlaying());
}

TEST_F(SoundsControllerTest, ListensOnlyWhileActive) {
    Configs::Clear(); // a handler still listening would throw
    Sounds->GetGameObject().SetActive(false);
    EXPECT_NO_THROW(Events::PlayAudio(AudioType::GenericUiClick));
    // Switching the object on again must bring the handler back, which the throw below proves.
    Sounds->GetGameObject().SetActive(true);
    EXPECT_THROW(Events::PlayAudio(AudioType::GenericUiClick), std::logic_error);
}

// Synthesis costs a frame tens of milliseconds: the sounds are asked for in the background as soon as
// the configuration is there, and a play takes the one it needs.
TEST_F(SoundsControllerTest, EveryConfiguredSoundIsMadeInTheBackgroundOnceTheConfigurationIsThere) {
    auto& clips = TheWorld->Service<engine::AudioClipLibrary>();
    // Held here so that the same configuration can be put back after Clear().
    auto config = Configs::SoundsConfig;
    Configs::Clear();
    Frames(2);
    EXPECT_EQ(clips.PreparedCount(), 0u) << "nothing to make without a configuration";
    Configs::SoundsConfig = config;
    Frames(1);
    // A set, because a clip named by several entries is made once. The four entries here name four
    // clips, the shadowed one included.
    std::set<std::string> configured;
    for (const AudioInfo& info : config->Audios) {
        configured.insert(info.Clip);
    }
    // An entry may have no clip, and then there is nothing to make for it. Erasing a name that is
    // not there does nothing.
    configured.erase("");
    EXPECT_EQ(clips.PreparedCount(), configured.size()) << "all asked for at once";
    EXPECT_EQ(clips.ClipCount(), 0u) << "none made in a frame";
    Events::PlayAudio(AudioType::BgMusic);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(clips.ClipCount(), 1u);
    // The clip played has moved from the prepared ones to the finished ones: four prepared and
    // none finished become three and one.
    EXPECT_EQ(clips.PreparedCount(), configured.size() - 1);
}
