// The classic mode's sound data comes from a packaged file a player can edit: a value of the wrong
// type there is no value, never an abort.
#include "classic/ClassicAudio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/OldAudioManager.h"
#include "support/EngineFixture.h"
#include "support/GameServices.h"
#include "support/TempDir.h"

namespace classic {
namespace {

TEST(ClassicAudioTest, ValuesOfTheWrongTypeAreLeftOut) {
    const support::TempDir assets("classic-audio");
    std::filesystem::create_directories(assets / "Json");
    std::ofstream(assets / "Json" / "classicAudio.json")
        << R"({"listSfx": ["click", 7], "sfxReachedEventArgs": {"spriteOn": 5, "spriteOff": "off"},)"
        << R"( "musicReachedEventArgs": {"spriteOn": ["on"], "spriteOff": null}})";
    const auto engine =
        support::MakeEngine({.assetsDir = assets.path(), .makeServices = support::MakeModeServices});
    EnsureAudioManager(*engine);
    const audio::OldAudioManager& manager = *audio::OldAudioManager::Instance(*engine);
    ASSERT_EQ(manager.listSfx.size(), 1u);
    EXPECT_EQ(manager.listSfx[0].name, "click");
    EXPECT_EQ(manager.sfxReachedEventArgs.spriteOn, "");
    EXPECT_EQ(manager.sfxReachedEventArgs.spriteOff, "off");
    EXPECT_EQ(manager.musicReachedEventArgs.spriteOn, "");
}

}  // namespace
}  // namespace classic
