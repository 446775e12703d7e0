// The skin table: packaged records, colours by value, pictures of the skin in use with their
// fallback and caches.

#include <fstream>
#include <set>

#include "core/skin/SkinType.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/ShooterDataFixture.h"
#include "support/TempDir.h"

namespace {

using core::SkinType;

// Each test starts on an empty data folder, with the skin table initialised before the progress
// store.
class SkinTableTest : public ShooterDataTest {};

TEST_F(SkinTableTest, PackagedTableIsComplete) {
    const auto& table = skins().m_ConfigList;
    ASSERT_EQ(table.size(), 8u);
    // A set drops repeats, so eight types out of eight records means that no type occurs twice.
    std::set<SkinType> types;
    int free = 0;
    for (const core::SkinInfo& skin : table) {
        types.insert(skin.Type());
        free += skin.Price() == 0 ? 1 : 0;
        EXPECT_GE(skin.Price(), 0);
        EXPECT_TRUE(engine().resources().Exists(skin.StorTexture())) << skin.StorTexture();
        EXPECT_TRUE(engine().resources().Exists(skin.StoreUseIcon())) << skin.StoreUseIcon();
        // Only the parser's yes or no matters here; the parsed colour itself is not looked at.
        engine::Color caption;
        EXPECT_TRUE(engine::ParseHtmlColor(skin.Hexcolor().c_str(), caption)) << skin.Hexcolor();
    }
    EXPECT_EQ(types.size(), 8u) << "one record per skin";
    EXPECT_GE(free, 2);
    EXPECT_EQ(skins().m_ConfigDic.size(), 8u);
    EXPECT_TRUE(store().SkinState(SkinType::NOTEBOOK)) << "the skin every player starts with is free";
    EXPECT_EQ(skins().colors.size(), 13u);
    EXPECT_TRUE(engine().resources().Exists(skins().blockBg));
    EXPECT_EQ(log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// A colour's place is the value's power of two less one: 2 = 2^1 reads entry 0, 2048 = 2^11 entry
// 10, and 8192 = 2^13 entry 12, the last of 13.
TEST_F(SkinTableTest, ColoursByValue) {
    ASSERT_EQ(skins().colors.size(), 13u);
    EXPECT_EQ(skins().GetColor(2), skins().colors[0]);
    EXPECT_EQ(skins().GetColor(2048), skins().colors[10]);
    EXPECT_EQ(skins().GetColor(8192), skins().colors[12]);
    // 3 and 6 are no powers of two, 1 = 2^0 would land before the table, and 16384 = 2^14 would
    // need entry 13, one past its end. Negative values and zero get black as well.
    for (const int value : {3, 0, 1, -1, -2048, 6, 16384, 1 << 30}) {
        EXPECT_EQ(skins().GetColor(value), engine::Color::Black()) << value;
    }
    // With five entries left the last value with a colour is 32, while 2048 would still ask for
    // entry 10.
    skins().colors.resize(5);
    EXPECT_EQ(skins().GetColor(2048), engine::Color::Black()) << "a short table reads no further";
}

TEST_F(SkinTableTest, TheFirstRecordOfATypeWins) {
    core::SkinInfo first;
    first.m_Type = SkinType::NEON;
    first.m_Price = 1;
    core::SkinInfo second = first;
    second.m_Price = 2;
    // The fixture has already filled the dictionary from the packaged table. Emptying it makes the
    // count below depend on the two new records alone.
    skins().m_ConfigDic.clear();
    skins().m_ConfigList = {first, second};
    skins().Init();
    EXPECT_EQ(skins().m_ConfigDic.size(), 1u);
    EXPECT_EQ(skins().m_ConfigDic.at(SkinType::NEON).Price(), 1);
}

TEST_F(SkinTableTest, IconsAndPicturesFollowTheSkinInUse) {
    EXPECT_EQ(skins().GetValueIcon(64), "UI/NOTEBOOK/64");
    // A negative value is not refused as such: -1 has a picture of its own, looked up by name like
    // the others.
    EXPECT_EQ(skins().GetValueIcon(-1), "UI/NOTEBOOK/-1");
    EXPECT_EQ(skins().GetSpriteByName("coin"), "UI/NOTEBOOK/coin");
    // The switch must succeed, since the lookups below read the skin in use from the store and
    // would otherwise still answer for NOTEBOOK.
    ASSERT_TRUE(store().UseSkin(SkinType::NIGHT));
    EXPECT_EQ(skins().GetValueIcon(64), "UI/NIGHT/64");
    EXPECT_EQ(skins().GetSpriteByName("coin"), "UI/NIGHT/coin");
    EXPECT_EQ(skins().GetSpriteByName("no_such_picture"), "");
    EXPECT_EQ(skins().m_ConfigDic.at(SkinType::NIGHT).m_SpriteList.count("no_such_picture"), 1u)
        << "a name not found is remembered as none";

    // Value icons treat a miss differently from named pictures: it is logged as an error and
    // leaves no entry in the cache.
    EXPECT_EQ(skins().GetValueIcon(3), "");
    EXPECT_TRUE(log().Has(engine::LogLevel::Error,
                          "ConfigeManager.GetValueIcon error DefType have not icon of num being3"));
    EXPECT_EQ(skins().m_ConfigDic.at(SkinType::NIGHT).m_ValueImageDic.count(3), 0u) << "a miss is not cached";

    // The store still has NIGHT in use, but its record is gone. Both lookups must then return an
    // empty path, and the icon lookup also logs the type.
    skins().m_ConfigDic.erase(SkinType::NIGHT);
    EXPECT_EQ(skins().GetValueIcon(64), "");
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "ConfigeManager.GetValueIcon error unkown type: NIGHT"));
    EXPECT_EQ(skins().GetSpriteByName("coin"), "");
}

TEST(SkinTypeNames, ByNameAndNumber) {
    for (int i = 0; i <= 7; ++i) {
        const auto type = static_cast<SkinType>(i);
        EXPECT_EQ(core::ParseSkinType(core::SkinTypeName(type)), type);
        EXPECT_EQ(core::ParseSkinType(std::to_string(i)), type);
    }
    // The whole text must match: names are case-sensitive, a number takes no sign, leading space
    // or trailing letters, and 8 is one past the last skin.
    for (const char* bad : {"", "8", "-1", "night", "4x", " 4"}) {
        EXPECT_FALSE(core::ParseSkinType(bad).has_value()) << bad;
    }
    EXPECT_EQ(core::SkinTypeName(static_cast<SkinType>(42)), "unkown");
}

// Pictures a skin lacks come from its fallback skin, and every lookup is made once.
class SkinFallbackTest : public ::testing::Test {
protected:
    SkinFallbackTest() {
        std::filesystem::create_directories(root_ / "UI" / "DAY");
        std::filesystem::create_directories(root_ / "UI" / "NEON");
        // NEON has only a coin, while DAY has a coin too. The shared name shows that a skin's own
        // picture goes before its fallback's.
        for (const char* file : {"UI/DAY/board.png", "UI/NEON/coin.png", "UI/DAY/coin.png", "UI/DAY/2.png"}) {
            std::ofstream(root_ / file) << "png";
        }
    }
    support::TempDir root_{"skin-fallback"};
    // The log is declared before the capture that refers to it, so it is built first and destroyed
    // last.
    engine::Log log_;
    support::LogCapture capture_{log_};
};

TEST_F(SkinFallbackTest, MissingPicturesComeFromTheFallbackSkin) {
    engine::Resources resources(root_.path(), log_);
    core::SkinInfo neon;
    neon.m_Type = SkinType::NEON;
    neon.m_DefType = SkinType::DAY;
    EXPECT_EQ(neon.GetSpriteByName(resources, "coin"), "UI/NEON/coin");
    EXPECT_EQ(neon.GetSpriteByName(resources, "board"), "UI/DAY/board");
    EXPECT_EQ(neon.GetSpriteByName(resources, "logo"), "");
    // Cached: the files going away changes nothing for names already looked up.
    std::filesystem::remove_all(root_ / "UI");
    // A second Resources over the emptied folder leaves the record's own cache as the source of
    // the answers below.
    engine::Resources fresh(root_.path(), log_);
    EXPECT_EQ(neon.GetSpriteByName(fresh, "board"), "UI/DAY/board");
    EXPECT_EQ(neon.GetSpriteByName(fresh, "logo"), "");
    // Three names were asked for, coin, board and logo; the miss counts too, so it is not searched
    // for again.
    EXPECT_EQ(neon.m_SpriteList.size(), 3u);
}

TEST_F(SkinFallbackTest, AnIconOfTheFallbackSkinIsCachedUnderTheSkinInUse) {
    const auto made =
        support::MakeEngine({.assetsDir = root_.path(), .makeServices = support::MakeModeServices});
    engine::Engine& engine = *made;
    engine.RegisterScene("main", [](engine::Engine& e, engine::Scene&) {
        auto& root = e.CreateObject("GameManager");
        root.AddComponent<core::ConfigeManagerByNewGame>();
        root.AddComponent<core::GameDataManager>();
    });
    engine.LoadScene("main");
    auto& skins = *core::ConfigeManagerByNewGame::Instance(engine);
    core::SkinInfo neon;
    neon.m_Type = SkinType::NEON;
    neon.m_DefType = SkinType::DAY;
    neon.m_Price = 0;
    // The table shrinks to this one free record, so the icon can come from DAY only through
    // m_DefType; DAY has no record of its own here.
    skins.m_ConfigList = {neon};
    skins.Init();
    auto& store = *core::GameDataManager::Instance(engine);
    store.Init();
    ASSERT_TRUE(store.UseSkin(SkinType::NEON));
    EXPECT_EQ(skins.GetValueIcon(2), "UI/DAY/2");
    // The record is asked directly, without any Resources, so it answers with the DAY path that
    // the lookup above stored under NEON.
    EXPECT_EQ(skins.m_ConfigDic.at(SkinType::NEON).GetValueIcon(2), "UI/DAY/2");
    EXPECT_EQ(skins.GetValueIcon(2), "UI/DAY/2");
}

}  // namespace
