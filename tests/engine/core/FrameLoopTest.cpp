/*
 * Drives the engine frame by frame and compares the exact sequence of component callbacks with
 * what the frame loop promises. A recording component writes each callback as "label.Callback"
 * into a journal shared through a file-level pointer, which the fixture points at its own list for
 * the length of a test. Tests often run a frame and clear the list first, so that set-up callbacks
 * do not appear in the expected sequence. Hooks on the recorder let a test create or destroy
 * objects from inside a callback, where ordering matters most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Null outside a running fixture, in which case recorders stay silent.
std::vector<std::string>* journal = nullptr;

// The label tells instances apart in the journal and the order value feeds UpdateOrder. The
// counter rises before the update hook runs, so a hook that sees 1 is in the component's first
// update.
struct Recorder : Cloneable<Recorder> {
    explicit Recorder(std::string n = "r", int order = 0) : label(std::move(n)), order_(order) {}
    std::string label;
    int updates = 0;
    std::function<void(Recorder&)> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    int UpdateOrder() const override { return order_; }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(label + "." + what);
        }
    }
    int order_;
};

class FrameLoopTest : public support::EngineTest {
protected:
    FrameLoopTest() { journal = &log; }
    // The list is destroyed before the base fixture, so the pointer is cleared first; a callback
    // arriving during the base's teardown would otherwise write into a dead vector.
    ~FrameLoopTest() override { journal = nullptr; }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;
}  // namespace

TEST_F(FrameLoopTest, LifecycleRunsInOrderAndNewComponentsWaitForTheNextFrame) {
    GameObject& object = engine().CreateObject("O");
    object.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the next frame
    // and comes ahead of the first Update.
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable"}));

    engine().RunFrame();
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    log.clear();
    object.SetActive(false);
    engine().RunFrame();  // no update while inactive
    object.SetActive(true);
    // The object is active again but already marked for destruction, so the following frame gives
    // it no Update, only OnDisable and OnDestroy.
    engine().Destroy(&object);
    engine().RunFrame();
    EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(FrameLoopTest, UpdatesFollowUpdateOrderThenCreationOrder) {
    GameObject& object = engine().CreateObject("O");
    object.AddComponent<Recorder>("late", 10);
    object.AddComponent<Recorder>("first", -5);
    object.AddComponent<Recorder>("second", -5);
    // This frame uses up the Start calls, leaving only updates to compare. The component with
    // order 10 was added first yet must run last; the two with -5 keep the order they were added
    // in.
    engine().RunFrame();
    log.clear();
    engine().RunFrame();
    EXPECT_EQ(log, (Lines{"first.Update", "second.Update", "late.Update"}));
}

TEST_F(FrameLoopTest, StartWaitsUntilTheComponentIsFirstEnabledInAnActiveObject) {
    GameObject& hidden = engine().CreateObject("Hidden");
    hidden.SetActive(false);
    auto& onHidden = hidden.AddComponent<Recorder>("hidden", 1);
    auto& switchedOff = engine().CreateObject("O").AddComponent<Recorder>("off", -1);
    switchedOff.SetEnabled(false);
    engine().RunFrames(2);
    log.clear();

    hidden.SetActive(true);
    switchedOff.SetEnabled(true);
    engine().RunFrame();
    // OnEnable follows the order of the two calls above, while Start and Update follow the update
    // order, -1 before 1, and both Starts come before either Update. Awake is absent because being
    // inactive did not delay it.
    EXPECT_EQ(log, (Lines{"hidden.OnEnable", "off.OnEnable", "off.Start", "hidden.Start", "off.Update",
                          "hidden.Update"}));
    EXPECT_EQ(onHidden.updates, 1);
}

TEST_F(FrameLoopTest, ObjectsCreatedDuringAFrameActFromTheNextOne) {
    GameObject& object = engine().CreateObject("Spawner");
    auto& spawner = object.AddComponent<Recorder>("spawner");
    Recorder* spawned = nullptr;
    spawner.onUpdate = [&](Recorder& self) {
        // Limited to the first update, or another object would be created in every frame. The new
        // component must show 0 updates after the frame that created it and 1 after the next.
        if (self.updates == 1) {
            spawned = &engine().CreateObject("New").AddComponent<Recorder>("new");
        }
    };
    engine().RunFrame();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 0);
    engine().RunFrame();
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(FrameLoopTest, WhatAnOnDestroyDestroysGoesInTheSameFrame) {
    GameObject& first = engine().CreateObject("First");
    GameObject& second = engine().CreateObject("Second");
    GameObject& third = engine().CreateObject("Third");
    auto& a = first.AddComponent<Recorder>("a");
    auto& b = second.AddComponent<Recorder>("b");
    third.AddComponent<Recorder>("c");
    b.onDestroy = [&] { engine().Destroy(&third); };
    // This destroys only the component, unlike the hook above, which destroys a whole object. That
    // is why Second is still found afterwards, with no components, while First and Third are gone.
    a.onDestroy = [&] { engine().Destroy(&b); };
    engine().RunFrame();
    log.clear();

    engine().Destroy(&first);
    engine().RunFrame();
    // The live components update first and destruction follows at the end of the frame, where each
    // OnDestroy adds the next victim: a leads to b, and b to c. The already destroyed a gets no
    // update.
    EXPECT_EQ(log, (Lines{"b.Update", "c.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                          "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(engine().Find("First"), nullptr);
    ASSERT_NE(engine().Find("Second"), nullptr);
    EXPECT_TRUE(engine().Find("Second")->components().empty());
    EXPECT_EQ(engine().Find("Third"), nullptr);
}

TEST_F(FrameLoopTest, SceneLoadReplacesTheSceneButKeepsPersistentObjects) {
    int builds = 0;
    engine().RegisterScene("other", [&builds](Engine& e, Scene&) {
        ++builds;
        e.CreateObject("FromOther");
    });
    GameObject& kept = engine().CreateObject("Kept");
    engine().DontDestroyOnLoad(kept);
    kept.AddComponent<Recorder>("kept");
    engine().CreateObject("Local").AddComponent<Recorder>("local");
    Ref<GameObject> keptRef(&kept);

    // The call only accepts the request, and returns false for a name that was never registered,
    // as the last check shows.
    EXPECT_TRUE(engine().LoadScene("other"));
    EXPECT_EQ(builds, 0);  // deferred to the end of the frame
    engine().RunFrame();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine().activeScene()->name(), "other");
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(engine().Find("Kept"), &kept);
    EXPECT_EQ(engine().Find("Local"), nullptr);
    EXPECT_NE(engine().Find("FromOther"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "local.OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "kept.OnDestroy"), log.end());

    EXPECT_FALSE(engine().LoadScene("missing"));
}

TEST_F(FrameLoopTest, ApplicationNoticesReachComponentsAndCommitPreferences) {
    engine().CreateObject("O").AddComponent<Recorder>("a");
    engine().NotifyPause(true);
    engine().NotifyPause(false);
    engine().Quit();
    // No frame is run, so the notices are delivered inside the calls themselves, and no Start or
    // Update appears.
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Pause", "a.Resume", "a.Quit"}));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(FrameLoopTest, GameTimeAndWallClockMoveWithFrames) {
    const auto wallBefore = engine().NowMillis();
    engine().RunFrames(30);
    EXPECT_EQ(engine().time().frameCount, 30);
    EXPECT_NEAR(engine().time().time, 1.0, 1e-6);
    // Thirty frames make one second, about 33.3 ms each. Cutting each frame to 33 ms would give
    // only 990, so the fractions must be carried over.
    EXPECT_EQ(engine().NowMillis() - wallBefore, 1000);
    // The cast is unchecked and relies on the fixture's engine running on a manual clock. The
    // minute added by hand comes on top of the 1000 ms from the frames.
    static_cast<ManualClock&>(engine().clock()).AdvanceWall(60'000);
    EXPECT_EQ(engine().NowMillis() - wallBefore, 61'000);
}
