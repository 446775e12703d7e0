/*
 * Checks how resource paths without an extension are turned into files below a root folder, and
 * how those files are loaded as text or JSON. SetUp lays out a small tree with awkward entries and
 * then builds Resources on it. Lookups ignore letter case and try extensions in order; a missing
 * resource gives an empty result, while a malformed path or broken JSON also logs an error.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("UI/NOTEBOOK/bg.png", "png");
        Write("Json/Level.json", R"({"levels": [1, 2]})");
        Write("Json/Broken.json", R"({"levels": [1, )");
        Write("Lang/cn.txt", "\xEF\xBB\xBFtext with a byte-order mark");
        Write("Lang/name/en.TXT", "English");
        // The length is given because the content holds a zero byte, at which a plain C string
        // would end.
        Write("Data/table.bytes", std::string("a\0b", 3));
        Write("Data/plain", "no extension");
        Write("Data/empty.txt", "");
        Write("Both/a.txt", "from txt");
        Write("Both/a.json", "\"from json\"");
        Write("Audio/merge.ogg", "ogg");
        Write("Audio/merge.wav", "wav");
        std::filesystem::create_directories(root_ / "Json" / "Folder.json");  // a folder, not a file
        // Lies beside the root and really exists, so "../outside" has to be refused for its form
        // and not because nothing is there.
        std::ofstream(base_ / "outside.txt") << "not a resource";
        // Built last, so the whole tree is in place whether it is scanned now or at each lookup.
        resources_.emplace(root_, log_);
    }

    void Write(const std::string& relative, const std::string& content) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    Log log_;
    support::LogCapture capture_{log_};
    support::TempDir base_{"resources"};
    std::filesystem::path root_ = base_ / "assets";
    // Optional because the object can be built only after SetUp has written the files. As the last
    // data member it is destroyed first, before the folder and the log.
    std::optional<Resources> resources_;
    Resources& resources() { return *resources_; }
};

TEST_F(ResourcesTest, PathsMatchWhateverTheirLetterCase) {
    for (const char* path : {"UI/NOTEBOOK/bg", "UI/notebook/bg", "ui/Notebook/BG"}) {
        const auto file = resources().FindFile(path, {".png"});
        ASSERT_TRUE(file.has_value()) << path;
        // The result carries the spelling on disk, not the one asked for.
        EXPECT_EQ(*file, root_ / "UI/NOTEBOOK/bg.png");
    }
    // The file is named en.TXT, so letter case is ignored in the extension as well.
    EXPECT_EQ(resources().LoadText("lang/NAME/en"), "English");
}

TEST_F(ResourcesTest, TextsAreFoundByTheirExtensionsInOrder) {
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // "Both/a" has a .txt and a .json file, and .json wins. The byte-order mark of "Lang/cn" is
    // dropped. An empty file gives an empty string, which is not the same as nullopt for a missing
    // one, and a folder named like a resource does not count.
    const Case cases[] = {
        {"Both/a", "\"from json\""},
        {"Lang/cn", "text with a byte-order mark"},
        {"Data/table", std::string("a\0b", 3)},
        {"Data/plain", "no extension"},
        {"Data/empty", ""},
        {"Data/missing", std::nullopt},
        {"Json/Folder", std::nullopt},
        {"Nowhere/x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resources().LoadText(c.path), c.expected) << c.path;
    }
    // Asking for a text that does not exist is an ordinary answer and is not logged as an error.
    EXPECT_FALSE(capture_.HasAny(LogLevel::Error));
}

TEST_F(ResourcesTest, FindFileTriesTheExtensionsInTheGivenOrder) {
    EXPECT_EQ(resources().FindFile("Audio/merge", {".wav", ".ogg"}), root_ / "Audio/merge.wav");
    EXPECT_EQ(resources().FindFile("Audio/merge", {".mp3", ".ogg"}), root_ / "Audio/merge.ogg");
    EXPECT_FALSE(resources().FindFile("Audio/merge", {".mp3"}).has_value());
}

TEST_F(ResourcesTest, JsonResourcesAreParsedAndBadOnesNamed) {
    const auto level = resources().LoadJson("Json/Level");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ((*level)["levels"].size(), 2u);
    EXPECT_FALSE(resources().LoadJson("Json/Broken").has_value());
    // The error must name the resource, so that a broken file can be found from the log.
    EXPECT_TRUE(capture_.Has(LogLevel::Error, "Json/Broken"));
    EXPECT_FALSE(resources().LoadJson("Json/Missing").has_value());
}

TEST_F(ResourcesTest, ExistsKnowsResourcesOfAnyExtension) {
    EXPECT_TRUE(resources().Exists("ui/notebook/bg"));
    EXPECT_TRUE(resources().Exists("Data/plain"));
    EXPECT_TRUE(resources().Exists("Audio/Merge"));
    // The name has to match as a whole: "merg" is merely the start of "merge".
    EXPECT_FALSE(resources().Exists("Audio/merg"));
    EXPECT_FALSE(resources().Exists("UI/NOTEBOOK"));  // a folder is not a resource
}

TEST_F(ResourcesTest, PathsOutsideTheResourcesAreRefused) {
    // Covers climbing out, an absolute path, an empty path, empty and "." segments, a backslash
    // and a trailing slash. Json/Level itself exists, so its variants are refused for how they are
    // written.
    for (const char* path : {"../outside", "Json/../../outside", "/etc/passwd", "", "Json//Level",
                             "Json/./Level", "Json\\Level", "Json/"}) {
        // A new capture for each path, so that an error logged for an earlier one cannot satisfy
        // the check.
        support::LogCapture capture(log_);
        EXPECT_FALSE(resources().LoadText(path).has_value()) << path;
        EXPECT_FALSE(resources().Exists(path)) << path;
        EXPECT_TRUE(capture.HasAny(LogLevel::Error)) << path;
    }
}

}  // namespace
}  // namespace engine
