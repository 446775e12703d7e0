// The device's identity: the Android ID stand-in, the engine's device identifier kept in the
// data folder, the device description, and the hash behind the Android ID.
#include "foundation/DeviceUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/GamePlugin.h"
#include "foundation/Sha256.h"
#include "support/TempDir.h"

namespace foundation {
namespace {

TEST(Sha256Test, StandardVectors) {
    // The 56 letters of the third text need one marker byte and 8 bytes of length, 65 in all,
    // which no longer fits one 64-byte block. The thousand letters run through 16 blocks.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // two blocks after padding
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(ToHex(Sha256(text)), digest) << text.size();
    }
    // The second argument counts bytes of the digest, not hex digits, so 4 gives eight characters.
    EXPECT_EQ(ToHex(Sha256("abc"), 4), "ba7816bf");
}

TEST(DeviceUtilsTest, TheAndroidIdIsAStableHashOfMachineAndUser) {
    const std::string machine = "6f1c2a0e9b8d4c7fa1e2d3c4b5a69788";
    const std::string id = DeviceUtils::AndroidIdFor(machine, 1000);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
    EXPECT_EQ(DeviceUtils::AndroidIdFor(machine, 1000), id);
    EXPECT_NE(DeviceUtils::AndroidIdFor(machine, 1001), id) << "another user";
    // Only the first digit differs, from 6 to 0, and the length stays the same; that has to be
    // enough for another id.
    EXPECT_NE(DeviceUtils::AndroidIdFor("0" + machine.substr(1), 1000), id) << "another machine";
    // Not even the first six digits of the result may occur in the machine's id, so the id is not
    // simply passed on.
    EXPECT_EQ(machine.find(id.substr(0, 6)), std::string::npos);

    const std::string here = DeviceUtils::getDeviceIdfa();
    // The question mark lets an empty answer through, so the test also holds on a host where no id
    // can be made. Asking again must give the same answer.
    EXPECT_TRUE(std::regex_match(here, std::regex("([0-9a-f]{16})?"))) << here;
    EXPECT_EQ(DeviceUtils::getDeviceIdfa(), here);
}

TEST(DeviceUtilsTest, TheDeviceDescriptionIsFilledIn) {
    EXPECT_FALSE(DeviceUtils::deviceModel().empty());
    EXPECT_TRUE(DeviceUtils::operatingSystem().starts_with("Linux ")) << DeviceUtils::operatingSystem();
    const std::string reach = DeviceUtils::internetReachability();
    // Either answer will do, since it depends on the network of the host that runs the test.
    EXPECT_TRUE(reach == "NotReachable" || reach == "ReachableViaLocalAreaNetwork") << reach;
    engine::Log log;
    log.SetEcho(false);
    EXPECT_EQ(GamePlugin::GetIMEI(log), "");
}

class DeviceIdentifierTest : public ::testing::Test {
protected:
    /// The identifier an engine on that data folder ("" for none) reports.
    std::string IdentifierFor(const std::string& folder) {
        engine::EngineOptions options;
        if (!folder.empty()) {
            options.dataDir = base_.path() / folder;
            std::filesystem::create_directories(options.dataDir);
        }
        // The engine lives only for this call, so two calls on one folder stand for two runs of
        // the game, and only the folder can carry the identifier over.
        engine::Engine engine(std::move(options));
        engine.log().SetEcho(false);
        // The listener writes into the fixture, which outlives the engine. Only warnings are
        // collected.
        engine.log().AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) {
                warnings_.push_back(line);
            }
        });
        const std::string id = DeviceUtils::deviceUniqueIdentifier(engine);
        // One engine has to give the same answer twice, even when it has no folder to keep it in.
        EXPECT_EQ(DeviceUtils::deviceUniqueIdentifier(engine), id);
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        return id;
    }

    support::TempDir base_{"device"};
    // Grows over all calls in a test, so its size counts the warnings of every run so far.
    std::vector<std::string> warnings_;
};

TEST_F(DeviceIdentifierTest, KeptPerDataFolderAcrossRuns) {
    const std::string first = IdentifierFor("player");
    EXPECT_EQ(IdentifierFor("player"), first) << "the next run";
    EXPECT_NE(IdentifierFor("other"), first);
    // Two engines without a folder differ even on the same machine, so the identifier cannot be
    // worked out from the machine alone.
    EXPECT_NE(IdentifierFor(""), IdentifierFor("")) << "without a data folder, one per engine";
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(DeviceIdentifierTest, AnUnreadableIdentifierIsReplaced) {
    std::filesystem::create_directories(base_.path() / "player");
    std::ofstream(base_.path() / "player" / "device-id") << "not an identifier\n";
    const std::string id = IdentifierFor("player");
    // Stops the test if there is no warning, because the next line reads the first one.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("unreadable"), std::string::npos);
    // The same value from a second run shows that the replacement was written to the folder and
    // can be read back.
    EXPECT_EQ(IdentifierFor("player"), id);
    EXPECT_FALSE(std::filesystem::exists(base_.path() / "player" / "device-id.partial"));
}

// An identifier that cannot even be looked at (here a link that leads to itself) is replaced,
// never an abort.
TEST_F(DeviceIdentifierTest, AnIdentifierThatCannotBeLookedAtIsReplaced) {
    std::filesystem::create_directories(base_.path() / "player");
    // A relative target is resolved from the link's own folder, so the link leads to itself.
    // Looking it up is an error, not a plain "not there", and std::filesystem::exists throws on
    // such an error unless it is given an error_code.
    std::filesystem::create_symlink("device-id", base_.path() / "player" / "device-id");
    const std::string id = IdentifierFor("player");
    EXPECT_EQ(IdentifierFor("player"), id) << "kept from then on";
}

}  // namespace
}  // namespace foundation
