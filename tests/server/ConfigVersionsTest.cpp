// The served configuration's versions, on either engine: which document a start keeps, drafts made
// from the console's form that change only what the operator changed, and versions kept only on
// top of the newest one, whoever publishes at the same moment.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "ServerFixture.h"
#include "server/config/ConfigEditor.h"
#include "server/http/FormData.h"

namespace server {
namespace {

using harness::TempDir;
using nlohmann::ordered_json;

constexpr std::int64_t kNow = 1'714'568'700'000;

class ConfigVersionsTest : public ::testing::Test {
protected:
    // Members are initialized in the order they are declared, so dir_, settings_ and store_ must
    // keep that order: the settings need the directory's path, and the store needs the settings.
    // Destruction runs the other way and closes the store before its directory goes.
    ConfigVersionsTest()
        : settings_(harness::TestSettings(dir_.path())), store_(harness::OpenTestStore(settings_)) {}

    // Plays one server start on the shared store; calling it again acts as a restart on a kept
    // database. `given` tells a file named with --config from the packaged one. The result refers
    // to *store_ and must not outlive the fixture.
    std::unique_ptr<ConfigDocuments> Documents(const std::filesystem::path& file, bool given) {
        auto documents = std::make_unique<ConfigDocuments>(*store_, file, given, 10'000, [] { return kNow; });
        documents->PointAt("http://127.0.0.1:1");
        return documents;
    }
    // Newest first, so index 0 is the version being served and index 1 the one before it.
    std::vector<ConfigVersion> Versions() {
        return store_->Read([](Records& records) { return records.LatestConfigVersions(10); });
    }
    std::filesystem::path WriteFile(const std::string& name, const ordered_json& document) {
        const std::filesystem::path file = dir_.path() / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file) << document.dump(2);
        return file;
    }
    /// The form the console would post for a draft of `base` (its fields as `fields` sets them).
    static FormData Form(const ConfigVersion& base, const std::string& fields) {
        // The document is encoded here because its quotes, ampersands and equals signs would break
        // the form apart; `fields` must arrive encoded already, with %5B and %5D for the brackets.
        // The result is dereferenced unchecked, so the text has to parse.
        return *FormData::Parse("base=" + std::to_string(base.id) + "&draft=" + FormEncode(base.document) +
                                "&" + fields);
    }

    // ordered_json keeps the keys in the order written, which the comparisons of dumped text rely
    // on. The entry has no Urls and holds one key the game does not know, to show what happens to
    // both.
    const ordered_json kDocument = ordered_json::parse(R"({"configs": [
        {"userLabel": "A", "labelRatio": 100, "oneStepSpeed": 0.174, "aKeyTheGameIgnores": {"x": 1},
         "tipCondition": "currentLevel >= 3", "openCashRed": true}], "enableConfigLoader": false})");
    TempDir dir_;
    Settings settings_;
    std::unique_ptr<Store> store_;
};

TEST_F(ConfigVersionsTest, AStartKeepsTheFileOnlyWhenItShould) {
    const std::filesystem::path file = WriteFile("first.json", kDocument);
    // The database is still empty, so even a file that was not given explicitly becomes the first
    // version. Constructing the object does the work, hence the discarded result.
    static_cast<void>(Documents(file, false));
    ASSERT_EQ(Versions().size(), 1u);
    EXPECT_EQ(Versions()[0].note, "From first.json at start");
    EXPECT_FALSE(ordered_json::parse(Versions()[0].document)["configs"][0].contains("Urls"))
        << "the file's servers are this server's";

    ordered_json other = kDocument;
    other["configs"][0]["continueCount"] = 2;
    const std::filesystem::path second = WriteFile("second.json", other);
    static_cast<void>(Documents(second, false));  // the packaged document, at a start of a kept database
    static_cast<void>(Documents(file, true));     // --config with the document served
    EXPECT_EQ(Versions().size(), 1u);
    // A new version needs both: a file given explicitly and a document that differs from the one
    // served. The two starts above each met just one of these.
    const auto documents = Documents(second, true);  // --config with another one
    ASSERT_EQ(Versions().size(), 2u);
    EXPECT_EQ(ordered_json::parse(documents->GameConfig())["configs"][0]["continueCount"], 2);
}

TEST_F(ConfigVersionsTest, EntriesWithoutServersOfTheirOwnAreServedThisOne) {
    ordered_json document = kDocument;
    // The second entry names a server of its own, the first none; both must be served the address
    // set by PointAt.
    document["configs"].push_back({{"userLabel", "B"}, {"Urls", {{{"urls", {"https://cash.example/"}}}}}});
    const auto documents = Documents(WriteFile("servers.json", document), false);
    const ordered_json served = ordered_json::parse(documents->GameConfig());
    EXPECT_EQ(served["configs"][0]["Urls"], ordered_json::parse(R"([{"urls": ["http://127.0.0.1:1"]}])"));
    EXPECT_EQ(served["configs"][1]["Urls"], ordered_json::parse(R"([{"urls": ["http://127.0.0.1:1"]}])"))
        << "a file's servers are left out when it is kept";
}

TEST_F(ConfigVersionsTest, ADraftChangesOnlyWhatTheFormChanged) {
    const auto documents = Documents(WriteFile("doc.json", kDocument), false);
    const ConfigEditor editor(*store_, *documents, [] { return kNow; });
    const ConfigVersion base = Versions()[0];

    // The form as the console draws it: every field, most at what the game reads now.
    const Draft same = editor.ReadDraft(
        Form(base,
             "configs%5B0%5D.oneStepSpeed=0.174&configs%5B0%5D.labelRatio=100&configs%5B0%5D.autoEnter=false"
             "&configs%5B0%5D.autoEnter=true&configs%5B0%5D.showGame=1%2C+0&enableConfigLoader=false"));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(same.faults.empty()) << same.faults.front().path << " " << same.faults.front().message;
    // Comparing dumped text is stricter than comparing values: 100 equals 100.0 as a value but not
    // as text.
    EXPECT_EQ(same.document.dump(), ordered_json::parse(base.document).dump())
        << "nothing the form left alone moved";

    // Fields the form does not post stay as they are. Here two values change, 3.5 is typed where a
    // whole number belongs, and a text area sends its lines separated by CR LF.
    const Draft changed = editor.ReadDraft(Form(
        base,
        "configs%5B0%5D.oneStepSpeed=0.2&configs%5B0%5D.openCashRed=false&configs%5B0%5D.continueCount=3.5"
        "&configs%5B0%5D.showGameBtnText=%E7%BB%8F%E5%85%B8%0D%0AStart%0D%0A&note=faster"));
    const ordered_json& entry = changed.document["configs"][0];
    // Compared as text to catch a detour through single precision, which would turn 0.2 into
    // 0.20000000298.
    EXPECT_EQ(entry["oneStepSpeed"].dump(), "0.2");
    EXPECT_EQ(entry["openCashRed"], false);
    // Each line becomes one list element, and the line break at the end adds no empty third one.
    EXPECT_EQ(entry["showGameBtnText"], ordered_json::parse(R"(["经典", "Start"])"));
    // A value that cannot be read stays out of the document. It is reported by its path and kept
    // as typed, so the form can show it again.
    EXPECT_FALSE(entry.contains("continueCount"));
    ASSERT_EQ(changed.faults.size(), 1u);
    EXPECT_EQ(changed.faults[0].path, "configs[0].continueCount");
    EXPECT_EQ(changed.faults[0].message, "must be a whole number from -2147483648 to 2147483647");
    EXPECT_EQ(changed.unread.at("configs[0].continueCount"), "3.5") << "kept as typed for the form";
    EXPECT_TRUE(entry.contains("aKeyTheGameIgnores"));

    // A new entry starts with a share of 0, so the existing shares still add up to 100.
    const Draft added = editor.ReadDraft(Form(base, "action=add%3Aconfigs"));
    ASSERT_EQ(added.document["configs"].size(), 2u);
    EXPECT_EQ(added.document["configs"][1]["userLabel"], "UserA");
    EXPECT_EQ(added.document["configs"][1]["labelRatio"], 0);
    // The added network stays in the draft although it is incomplete; its missing adID is reported
    // as a fault instead.
    const Draft network = editor.ReadDraft(Form(base, "action=add%3Aconfigs%5B0%5D.adConfigs"));
    EXPECT_EQ(network.document["configs"][0]["adConfigs"].size(), 1u);
    ASSERT_EQ(network.faults.size(), 1u) << "a network needs its name";
    EXPECT_EQ(network.faults[0].path, "configs[0].adConfigs[0].adID");
    const Draft removed = editor.ReadDraft(Form(base, "action=remove%3Aconfigs%5B0%5D"));
    EXPECT_TRUE(removed.document["configs"].empty());
    // None of these names something that can be added or removed: index 7 in a list of one, a key
    // the game ignores, and a plain string. Each yields one fault.
    for (const char* action :
         {"remove%3Aconfigs%5B7%5D", "add%3AaKeyTheGameIgnores", "remove%3Aconfigs%5B0%5D.tipCondition"}) {
        EXPECT_EQ(editor.ReadDraft(Form(base, std::string("action=") + action)).faults.size(), 1u) << action;
    }
}

TEST_F(ConfigVersionsTest, AVersionIsKeptOnlyOnTopOfTheNewest) {
    const auto documents = Documents(WriteFile("doc.json", kDocument), false);
    const ConfigEditor editor(*store_, *documents, [] { return kNow; });
    const ConfigVersion first = Versions()[0];
    const Draft draft = editor.ReadDraft(Form(first, "configs%5B0%5D.continueCount=3&note=three"));
    const Published published = editor.Publish(draft);
    EXPECT_EQ(published.version, first.id + 1) << published.refusal;
    EXPECT_EQ(Versions()[0].changes, "configs[0].continueCount");
    EXPECT_EQ(Versions()[0].note, "three");

    // The draft still names the first version as its base, but that is no longer the newest, so
    // publishing it again would undo what came between. Version 0 marks a refusal.
    const Published stale = editor.Publish(draft);
    EXPECT_EQ(stale.version, 0);
    EXPECT_NE(stale.refusal.find("was published after the one this change was made from"), std::string::npos);
    // Restoring the version already served would change nothing, so no copy of it is kept.
    const Published nothing = editor.Restore(published.version, published.version, "");
    EXPECT_NE(nothing.refusal.find("nothing to publish"), std::string::npos);
    EXPECT_EQ(editor.Restore(99, published.version, "").refusal, "There is no version 99.");

    // Restoring adds a version on top with the old document unchanged and removes nothing from the
    // history. The empty note is replaced by a default that names the source.
    const Published restored = editor.Restore(first.id, published.version, "");
    ASSERT_GT(restored.version, 0) << restored.refusal;
    EXPECT_EQ(Versions()[0].document, first.document);
    EXPECT_EQ(Versions()[0].restoredFrom, first.id);
    EXPECT_EQ(Versions()[0].note, "Restored version " + std::to_string(first.id));

    // Rollout shares must add up; two operators publishing from the same version: one is kept.
    const FormData shares = *FormData::Parse("base=" + std::to_string(restored.version) + "&share%5B0%5D=90");
    EXPECT_NE(editor.Rollout(shares).refusal.find("add up to 90, not 100"), std::string::npos);
    // The refused rollout kept nothing, so this is still the restored version, and all four
    // operators start from it.
    const ConfigVersion newest = Versions()[0];
    std::atomic<int> kept{0};
    std::vector<std::thread> operators;
    for (int i = 0; i < 4; ++i) {
        operators.emplace_back([&, i] {
            // Each thread opens a store of its own, so the database has to decide between them.
            // The values 4 to 7 all differ from the base, which has no continueCount, so no draft
            // can be refused for having nothing to publish.
            const std::unique_ptr<Store> store = harness::OpenTestStore(settings_);
            const ConfigEditor own(*store, *documents, [] { return kNow; });
            const Draft edit =
                own.ReadDraft(Form(newest, "configs%5B0%5D.continueCount=" + std::to_string(i + 4)));
            kept += own.Publish(edit).version > 0 ? 1 : 0;
        });
    }
    // The threads use newest, documents and kept by reference, so they must be joined before the
    // count is read and before those go out of scope.
    for (std::thread& op : operators) {
        op.join();
    }
    EXPECT_EQ(kept.load(), 1);
    EXPECT_EQ(Versions()[1].id, newest.id) << "the one kept is on top of the version they were made from";
}

}  // namespace
}  // namespace server
