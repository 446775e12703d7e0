/*
 * Pins down how the five kinds of singleton are made, found, kept and lost, using small classes
 * that each derive from one of the kinds. Make creates an instance or returns the existing one,
 * Instance looks one up and treats absence as a failure, and Registered answers null instead. The
 * fixture gives each test its own engine, and since instances belong to an engine, no test sees
 * those of another. Object names and log lines are compared as well as pointers, so changing the
 * wording of a message breaks tests here.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "FoundationFixture.h"
#include "engine/input/Input.h"
#include "foundation/MissingService.h"
#include "foundation/PersistentSingleton.h"
#include "foundation/RedPacketSingleton.h"
#include "foundation/SceneSingleton.h"
#include "foundation/Singleton.h"

using engine::LogLevel;

namespace {

// Has no TypeName, yet the missing-service test expects the error to say 'Board', so the name has
// to come from the class itself.
class Board : public engine::Cloneable<Board, foundation::SceneSingleton<Board>> {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

// Counts the times it woke as the accepted instance, which lets the tests tell a kept object from
// one that was made again.
class AdService : public engine::Cloneable<AdService, foundation::PersistentSingleton<AdService>> {
public:
    static constexpr std::string_view TypeName() { return "AdService"; }
    void Awake() override {
        PersistentSingleton::Awake();
        // The base Awake has to run first, because it decides whether this object is a duplicate.
        // A duplicate leaves here, before any set-up of its own.
        if (isDuplicate()) {
            return;
        }
        ++wakes;
    }
    int wakes = 0;
};

namespace services {
// Sits in a nested namespace and has no TypeName, so the test can show that the derived name is
// the bare class name without its qualifiers.
class NamedByItsClass
    : public engine::Cloneable<NamedByItsClass, foundation::PersistentSingleton<NamedByItsClass>> {};
}  // namespace services

class Unmakeable : public engine::Cloneable<Unmakeable, foundation::PersistentSingleton<Unmakeable>> {
public:
    static constexpr std::string_view TypeName() { return "Unmakeable"; }
    // Throwing from the constructor drives Make into its failure path; the text is looked for in
    // the log afterwards.
    Unmakeable() { throw std::runtime_error("no resources"); }
    Unmakeable(const Unmakeable& other) = default;
};

class CashManager : public engine::Cloneable<CashManager, foundation::RedPacketSingleton<CashManager>> {
public:
    static constexpr std::string_view TypeName() { return "CashManager"; }
};

/// Forgets to register (its Awake does not call the base), so several can exist.
class Careless : public engine::Cloneable<Careless, foundation::RedPacketSingleton<Careless>> {
public:
    static constexpr std::string_view TypeName() { return "Careless"; }
    void Awake() override {}
};

// Not a component: it lives outside the object tree and is built from the engine, so its
// constructor can already read the engine's input.
class Table : public foundation::Singleton<Table> {
public:
    explicit Table(engine::Engine& engine) : screenWidth(engine.input().screenSize().x) {}
    float screenWidth;
    int value = 0;
};

class Catalogue : public foundation::SingleInstance<Catalogue> {
public:
    int value = 0;
};

}  // namespace

// --- lookups find; making is explicit -----------------------------------------------------

using LookupTest = FoundationTest;

// For every kind: the lookup of a service nobody made makes none, logs an error naming it and
// throws; the optional lookup answers null; nothing is left behind in the tree.
TEST_F(LookupTest, AMissingServiceIsNeverMadeAndTheFailureNamesIt) {
    // The service is wrapped in two callables because the kinds share no common type: lookup runs
    // Instance and drops the result, found asks Registered.
    struct Case {
        const char* kind;
        const char* service;
        std::function<void(engine::Engine&)> lookup;
        std::function<bool(engine::Engine&)> found;
    };
    const Case cases[] = {
        {"scene", "Board", [](engine::Engine& e) { (void)Board::Instance(e); },
         [](engine::Engine& e) { return Board::Registered(e) != nullptr; }},
        {"persistent", "AdService", [](engine::Engine& e) { (void)AdService::Instance(e); },
         [](engine::Engine& e) { return AdService::Registered(e) != nullptr; }},
        {"red packet", "CashManager", [](engine::Engine& e) { (void)CashManager::Instance(e); },
         [](engine::Engine& e) { return CashManager::Registered(e) != nullptr; }},
        {"plain", "Table", [](engine::Engine& e) { (void)Table::Instance(e); },
         [](engine::Engine& e) { return Table::Registered(e) != nullptr; }},
        {"single instance", "Catalogue", [](engine::Engine& e) { (void)Catalogue::Instance(e); },
         [](engine::Engine& e) { return Catalogue::Registered(e) != nullptr; }},
    };
    // Counted once before the loop, so an object left behind by one kind also shows up in the
    // cases after it.
    const std::size_t roots = engine().Roots().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without this, the error of the previous kind would still be in the log and the checks
        // below would read across cases.
        log().Clear();
        const std::string named = std::string("No instance of '") + c.service + "'";
        try {
            c.lookup(engine());
            // Reached only if Instance did not throw.
            ADD_FAILURE() << "the lookup returned";
        } catch (const foundation::MissingService& missing) {
            EXPECT_NE(std::string(missing.what()).find(named), std::string::npos) << missing.what();
        }
        EXPECT_TRUE(log().Has(LogLevel::Error, named));
        EXPECT_FALSE(c.found(engine())) << "the lookup made one";
        // A frame passes before the roots are counted, so that work put off to the frame is done
        // by then.
        engine().RunFrame();
        EXPECT_EQ(engine().Roots().size(), roots) << "an object was left in the tree";
        EXPECT_EQ(CountLines(LogLevel::Debug, std::string("Create singleton object: ") + c.service), 0);
    }
}

// --- scene singletons ---------------------------------------------------------------------

using SceneSingletonTest = FoundationTest;

TEST_F(SceneSingletonTest, TheSceneObjectIsTheInstance) {
    engine::GameObject& holder = engine().CreateObject("GameManager");
    // Adding the component is enough to register it; Make is not called for a scene singleton
    // here.
    Board& board = holder.AddComponent<Board>();
    EXPECT_EQ(Board::Instance(engine()), &board);
    EXPECT_EQ(Board::Registered(engine()), &board);
    Board::Instance(engine())->Init();
    EXPECT_EQ(board.inits, 1);
}

TEST_F(SceneSingletonTest, TheInstanceDiesWithItsSceneAndTheNextSceneMakesItsOwn) {
    engine::GameObject& holder = engine().CreateObject("GameManager");
    // A Ref can be asked whether its object still lives, which a plain pointer to a destroyed
    // component could not.
    engine::Ref<Board> first = &holder.AddComponent<Board>();
    engine().RegisterScene("with board", [](engine::Engine& e, engine::Scene&) {
        e.CreateObject("GameManager").AddComponent<Board>();
    });
    SwitchScene("second");
    EXPECT_FALSE(first);
    EXPECT_EQ(Board::Registered(engine()), nullptr);
    SwitchScene("with board");
    Board* second = Board::Instance(engine());
    // The old Ref must not match the new board, even though both sit on an object called
    // GameManager.
    EXPECT_FALSE(first.Is(second));
    EXPECT_EQ(second->gameObject().name, "GameManager");
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsGoneFromTheLookup) {
    engine::GameObject& holder = engine().CreateObject("GameManager");
    engine::Ref<Board> first = &holder.AddComponent<Board>();
    engine().Destroy(&holder);
    // The destruction is checked after a frame, not straight after Destroy.
    engine().RunFrame();
    EXPECT_FALSE(first);
    EXPECT_EQ(Board::Registered(engine()), nullptr);
    EXPECT_THROW((void)Board::Instance(engine()), foundation::MissingService);
}

// --- persistent singletons ------------------------------------------------------------------

using PersistentSingletonTest = FoundationTest;

TEST_F(PersistentSingletonTest, MadeOnceNamedAfterItsTypeAndKeptAcrossScenes) {
    AdService* service = AdService::Make(engine());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject().name, "AdService");
    EXPECT_EQ(AdService::Make(engine()), service);  // a second making keeps the first
    EXPECT_EQ(CountLines(LogLevel::Debug, "Create singleton object: AdService"), 1);
    SwitchScene("second");
    SwitchScene("first");
    EXPECT_EQ(AdService::Instance(engine()), service);
    // Two scene changes later the count is still 1: the object was carried over, not rebuilt or
    // woken again.
    EXPECT_EQ(service->wakes, 1);
    EXPECT_EQ(CountLines(LogLevel::Debug, "Create singleton object: AdService"), 1);
}

TEST_F(PersistentSingletonTest, AnInstanceInTheSceneIsUsedAndKept) {
    engine::GameObject& holder = engine().CreateObject("Services");
    // The service is placed by hand, as a scene would do it. It registers itself, so the creation
    // line, which belongs to Make, is expected zero times.
    AdService& service = holder.AddComponent<AdService>();
    EXPECT_EQ(AdService::Instance(engine()), &service);
    SwitchScene("second");
    EXPECT_EQ(AdService::Instance(engine()), &service);
    EXPECT_EQ(CountLines(LogLevel::Debug, "Create singleton object: AdService"), 0);
}

TEST_F(PersistentSingletonTest, ASecondInstanceDestroysItself) {
    AdService* first = AdService::Make(engine());
    // The next scene brings its own copy, as a scene that is opened again does.
    engine().RegisterScene("again", [](engine::Engine& e, engine::Scene&) {
        e.CreateObject("Services").AddComponent<AdService>();
    });
    SwitchScene("again");
    // One more frame after the switch gives the duplicate's removal time to finish.
    engine().RunFrame();
    // The whole holder object goes, not just the second component on it.
    EXPECT_EQ(engine().Find("Services"), nullptr);
    EXPECT_EQ(AdService::Instance(engine()), first);
    EXPECT_EQ(first->wakes, 1);
}

TEST_F(PersistentSingletonTest, WithoutATypeNameTheClassNameIsUsed) {
    auto* instance = services::NamedByItsClass::Make(engine());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name, "NamedByItsClass");
    EXPECT_EQ(CountLines(LogLevel::Debug, "Create singleton object: NamedByItsClass"), 1);
}

TEST_F(PersistentSingletonTest, AFailedMakingIsLoggedAndYieldsNone) {
    // Make reports the failure by returning null; the constructor's exception does not reach the
    // caller.
    EXPECT_EQ(Unmakeable::Make(engine()), nullptr);
    // One failed making leaves three lines: that none was found, that none could be created, and
    // the exception's own text at the Exception level.
    EXPECT_EQ(CountLines(LogLevel::Error, "Can't find singleton object: Unmakeable"), 1);
    EXPECT_EQ(CountLines(LogLevel::Error, "Can't create singleton object: Unmakeable"), 1);
    EXPECT_EQ(CountLines(LogLevel::Exception, "no resources"), 1);
    engine().RunFrame();
    EXPECT_EQ(engine().Find("Unmakeable"), nullptr);  // no empty object left behind
}

// --- the red-packet variant -----------------------------------------------------------------

using RedPacketSingletonTest = FoundationTest;

TEST_F(RedPacketSingletonTest, AMadeObjectIsMarkedAsSingleton) {
    CashManager* manager = CashManager::Make(engine());
    ASSERT_NE(manager, nullptr);
    // The prefix is part of the object's name, so a search in the tree has to include it.
    EXPECT_EQ(manager->gameObject().name, "(singleton) CashManager");
    SwitchScene("second");
    EXPECT_EQ(CashManager::Instance(engine()), manager);
}

TEST_F(RedPacketSingletonTest, NoneIsFoundOnceTheApplicationQuits) {
    engine().Quit();
    // After Quit a missing instance gives null and a warning, where the same lookup on a running
    // engine throws MissingService.
    EXPECT_EQ(CashManager::Instance(engine()), nullptr);
    EXPECT_EQ(CountLines(LogLevel::Warning,
                         "[Singleton] Instance 'CashManager' already destroyed on application "
                         "quit. Won't create again - returning null."),
              1);
    EXPECT_EQ(engine().Find("(singleton) CashManager"), nullptr);
}

TEST_F(RedPacketSingletonTest, AnInstanceStillAliveAtQuitIsReturned) {
    CashManager* manager = CashManager::Make(engine());
    // Quitting alone does not take a living instance away; the null answer needs both the quit and
    // the absence.
    engine().Quit();
    EXPECT_EQ(CashManager::Instance(engine()), manager);
}

TEST_F(RedPacketSingletonTest, SeveralInstancesAreReported) {
    // As neither object registers, the lookup has to search the tree. It meets both, logs the
    // error once and still returns the one made first.
    Careless& first = engine().CreateObject("A").AddComponent<Careless>();
    engine().CreateObject("B").AddComponent<Careless>();
    EXPECT_EQ(Careless::Instance(engine()), &first);
    EXPECT_EQ(CountLines(LogLevel::Error,
                         "[Singleton] Something went really wrong  - there should never be more "
                         "than 1 singleton! Reopening the scene might fix it."),
              1);
}

// --- plain singletons -----------------------------------------------------------------------

using PlainSingletonTest = FoundationTest;

TEST_F(PlainSingletonTest, OneInstancePerEngineKeptAcrossScenes) {
    Table& table = Table::Make(engine());
    // The width comes from the 720 by 1280 screen that the fixture asks for.
    EXPECT_EQ(table.screenWidth, 720.f);  // made with the engine
    table.value = 5;
    Catalogue::Make(engine()).value = 7;
    EXPECT_EQ(&Table::Make(engine()), &table);  // a second making keeps the first
    SwitchScene("second");
    EXPECT_EQ(&Table::Instance(engine()), &table);
    EXPECT_EQ(Table::Instance(engine()).value, 5);
    EXPECT_EQ(Catalogue::Instance(engine()).value, 7);
}

// Two engines live side by side: the second starts with value 0, and making its instance leaves
// the 9 in the first untouched.
TEST_F(PlainSingletonTest, AFreshEngineHasNone) {
    Catalogue::Make(engine()).value = 9;
    const auto other = support::MakeEngine({.assetsDir = {}});
    EXPECT_EQ(Catalogue::Registered(*other), nullptr);
    EXPECT_EQ(Catalogue::Make(*other).value, 0);
    EXPECT_EQ(Catalogue::Instance(engine()).value, 9);
}
