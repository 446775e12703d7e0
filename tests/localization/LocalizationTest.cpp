// The sheet table: texts by key in the player's language, the language kept across starts,
// subscribers told of a change, and the label component.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/LocalizationImage.h"
#include "localization/LocalizationLable.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using localization::LanguageEnum;
using localization::Localization;

/// An engine on its own data folder (kept across Restart) and assets folder.
class LocalizationTest : public support::EngineFixture {
protected:
    // The services callback is handed to the base so that each engine it makes gets its sheets,
    // including the one made by Restart.
    explicit LocalizationTest(std::filesystem::path assets = TWOFOLD_ASSETS_DIR)
        : EngineFixture({.assetsDir = std::move(assets), .dataFolder = true, .makeServices = MakeSheets}) {
        OpenEmptyScene("main");
    }
    // Stands for closing and reopening the game: the data folder outlives the engine, so the new
    // one reads the preferences of the old. References obtained before this call, such as from
    // sheets(), must not be used after it.
    void Restart() {
        engine().RunFrame();
        MakeEngine();
        OpenEmptyScene("main");
    }
    // Making is a separate step because Instance only looks the table up.
    static void MakeSheets(engine::Engine& engine) { (void)Localization::Make(engine); }
    Localization& sheets() { return Localization::Instance(engine()); }
    [[nodiscard]] std::vector<std::string> errors() const { return log().Lines(engine::LogLevel::Error); }
};

// Keys that the packaged sheet must have in both languages; add a key here when the test should
// cover it.
const char* const kShooterKeys[] = {"SPEEDLEVELUP",     "SPEEDLEVELUP2", "SPEEDLEVELUP3", "SPEEDLEVELUPTIP",
                                    "SPEEDLEVELUPTIP2", "WATCHTIP",      "LOAD"};

TEST_F(LocalizationTest, ThePackagedSheetHasEveryTextInBothLanguages) {
    EXPECT_EQ(sheets().CurrentLanguage(), LanguageEnum::ChineseSimplified);
    std::vector<std::string> chinese;
    for (const char* key : kShooterKeys) {
        chinese.push_back(sheets().GetLable(key));
        // GetLable answers a missing key with the key itself, so a result that differs from the
        // key shows that a text was found.
        EXPECT_NE(chinese.back(), key);
    }
    sheets().ResetLanguage(LanguageEnum::English);
    for (std::size_t i = 0; i < std::size(kShooterKeys); ++i) {
        const std::string english = sheets().GetLable(kShooterKeys[i]);
        EXPECT_NE(english, kShooterKeys[i]);
        // Equal texts would mean that one language had been filled with the other's column.
        EXPECT_NE(english, chinese[i]) << kShooterKeys[i];
    }
    EXPECT_EQ(sheets().GetLable("SPEEDLEVELUPTIP"), "Speed up!");
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyUnformatted) {
    EXPECT_EQ(sheets().GetLable("NO_SUCH_KEY"), "NO_SUCH_KEY");
    // The arguments after the key are the value for {0} and then the sheet number. The 5 is not
    // put in, because a key without a text is returned as it stands.
    EXPECT_EQ(sheets().GetLable("NO_{0}_KEY", 5, 0), "NO_{0}_KEY");
    EXPECT_EQ(sheets().GetLable("LOAD", 3), "LOAD") << "sheet 3 does not exist";
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptAcrossStarts) {
    sheets().ResetLanguage(LanguageEnum::English);
    // The stored value is the enum's number, 2 for English. Renumbering the enum would change the
    // meaning of preferences already saved.
    EXPECT_EQ(engine().prefs().GetInt("Localization_Key", -1), 2);
    Restart();
    EXPECT_EQ(sheets().CurrentLanguage(), LanguageEnum::English);
    EXPECT_EQ(sheets().GetLable("LOAD"), "Loading...");

    // Written straight into the preferences, since no enumerator has this number.
    engine().prefs().SetInt("Localization_Key", 77);
    Restart();
    EXPECT_EQ(static_cast<int>(sheets().CurrentLanguage()), 77)
        << "a language the game does not name is kept";
    EXPECT_EQ(sheets().GetLable("LOAD"), "Loading...") << "and reads the English column";
}

TEST_F(LocalizationTest, SubscribersAreToldUntilTheyLeave) {
    int told = 0;
    auto subscription = sheets().SubscribeChangeLanguage([&] { ++told; });
    // A subscriber that leaves while being told.
    Localization::Subscription leaving;
    // The callback resets the very subscription it is called through, so the notifying loop has to
    // cope with its list changing under it. The variable is declared beforehand so that the lambda
    // can refer to it.
    leaving = sheets().SubscribeChangeLanguage([&] { leaving.Reset(); });
    sheets().ResetLanguage(LanguageEnum::English);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(leaving.active());
    subscription.Reset();
    sheets().ResetLanguage(LanguageEnum::ChineseTraditional);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(sheets().GetLable("LOAD"), "加载中…") << "traditional Chinese reads the Chinese column";
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageWhileActive) {
    auto& object = engine().CreateObject("Label");
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = 40;
    // The object is switched off while the label is added, so that key and font flag are set
    // before the label first becomes active and reads them.
    object.SetActive(false);
    auto& label = object.AddComponent<localization::LocalizationLable>();
    label.key = "LOAD";
    label.isFontModefy = true;
    object.SetActive(true);
    EXPECT_EQ(text.text, "加载中…");
    sheets().ResetLanguage(LanguageEnum::English);
    EXPECT_EQ(text.text, "Loading...");
    // With isFontModefy set, the change to English also changes the size, here from 40 to 57.
    EXPECT_EQ(text.fontSize, 57);

    object.SetActive(false);
    sheets().ResetLanguage(LanguageEnum::ChineseSimplified);
    EXPECT_EQ(text.text, "Loading...") << "an inactive label is not told";
    // Becoming active again makes the label read the current language, which catches up on the
    // change it missed.
    object.SetActive(true);
    EXPECT_EQ(text.text, "加载中…");
    engine().Destroy(&object);
    engine().RunFrame();
    // Nothing is compared here: the step passes if telling the subscribers does not touch the
    // destroyed label.
    sheets().ResetLanguage(LanguageEnum::English);  // the destroyed label is no longer a subscriber
}

// A sheet of its own: duplicates, formatting and line breaks.
struct AuthoredAssets {
    // Writes the sheet into a raw string, so the file holds \\n, which JSON reads as a backslash
    // followed by the letter n and not as a line break.
    AuthoredAssets() {
        std::filesystem::create_directories(root / "Json");
        std::ofstream(root / "Json" / "LocalizationData1.json") << R"({"Data": [
            {"Key": "COINS", "Zh": "获得 {0} 金币", "En": "{0} coins"},
            {"Key": "COINS", "Zh": "重复", "En": "again"},
            {"Key": "TWO", "Zh": "第一行\\n第二行", "En": "one\\ntwo"}
        ]})";
        std::filesystem::create_directories(root / "UI" / "Titles");
        // Each picture exists in one language only, which gives the tests a found and a missing
        // case. The content is not a real image; the tests compare sprite names.
        for (const char* picture : {"UI/logo_ChineseSimplified.png", "UI/Titles/win_English.png"}) {
            std::ofstream(root / picture) << "png";
        }
    }
    support::TempDir root{"localization-assets"};
};

// The assets come first, so that they exist when the engine is made.
class AuthoredSheetTest : private AuthoredAssets, public LocalizationTest {
protected:
    // Bases are destroyed in reverse order, so the temporary folder also outlives the engine that
    // reads from it.
    AuthoredSheetTest() : LocalizationTest(root.path()) {}
};

TEST_F(AuthoredSheetTest, TheFirstOfTwoEqualKeysWinsAndIsReported) {
    EXPECT_EQ(sheets().GetLable("COINS", 20, 1), "获得 20 金币");
    EXPECT_EQ(errors(), (std::vector<std::string>{"Localization Same Key : COINS"}));
    // Releasing a sheet drops its entry from languageDic.
    sheets().ReleaseLanguageSheet(1);
    EXPECT_FALSE(sheets().languageDic.contains(1));
}

TEST_F(AuthoredSheetTest, ABackslashNBreaksTheLineInALabel) {
    auto& object = engine().CreateObject("Label");
    auto& text = object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<localization::LocalizationLable>();
    label.key = "TWO";
    label.sheetIndex = 1;
    // The label was added to an active object before its key was set, so it has to be refreshed by
    // hand.
    label.Refresh();
    EXPECT_EQ(text.text, "第一行\n第二行");
    EXPECT_EQ(sheets().GetLable("TWO", 1), "第一行\\n第二行") << "the sheet text itself is unchanged";
}

TEST_F(AuthoredSheetTest, PicturesFollowTheLanguage) {
    auto& object = engine().CreateObject("Picture");
    auto& image = object.AddComponent<engine::Image>();
    object.SetActive(false);
    auto& logo = object.AddComponent<localization::LocalizationImage>();
    logo.spriteName = "logo";
    object.SetActive(true);
    EXPECT_EQ(image.sprite, "UI/logo_ChineseSimplified") << "an empty path means the folder UI";
    sheets().ResetLanguage(LanguageEnum::English);
    // The sprite of the previous language must not stay on screen when the new one has no file.
    EXPECT_EQ(image.sprite, "") << "no English logo: the picture is cleared";

    auto& other = engine().CreateObject("Win");
    auto& winImage = other.AddComponent<engine::Image>();
    other.SetActive(false);
    auto& win = other.AddComponent<localization::LocalizationImage>();
    win.path = "UI/Titles";
    win.spriteName = "win";
    other.SetActive(true);
    // The name is built as path, slash, spriteName, underscore, language: UI/Titles, win and
    // English give this one.
    EXPECT_EQ(winImage.sprite, "UI/Titles/win_English");

    // A sprite drawn in the world, outside every canvas, in a language the game does not name.
    sheets().ResetLanguage(static_cast<LanguageEnum>(9));
    auto& world = engine().CreateObject("WorldWin");
    auto& worldImage = world.AddComponent<engine::Image>();
    world.SetActive(false);
    auto& sprite = world.AddComponent<localization::LocalizationSpriteRenderer>();
    sprite.path = "UI/Titles";
    sprite.spriteName = "win";
    world.SetActive(true);
    EXPECT_EQ(worldImage.sprite, "UI/Titles/win_English") << "the English column's pictures";
    sheets().ResetLanguage(LanguageEnum::ChineseSimplified);
    // No win picture exists for simplified Chinese, so following the change shows as an empty
    // sprite.
    EXPECT_EQ(worldImage.sprite, "") << "it follows the language like a picture on a canvas";
}

}  // namespace
