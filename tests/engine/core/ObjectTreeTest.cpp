/*
 * Checks the engine's tree of objects and components: lookup by path, tag and type, sibling order,
 * inherited visibility, cloning, deferred destruction and world placement. Small components
 * declared here carry a value, an extra interface or an Awake hook, so that the tests can tell a
 * copy from its original and see when it woke. Objects are made through the fixture's engine and
 * stay owned by it; the tests hold references and pointers into the tree. A destroyed object
 * remains readable until the frame that sweeps it has run, so the order of Destroy, RunFrame and
 * the checks matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Cloneable takes the class itself as its argument, which lets Instantiate copy the component as
// its real type, value included.
struct Counter : Cloneable<Counter> {
    int value = 0;
};

/// Something a component may also be, laid out beside its component part.
struct Scorer {
    virtual ~Scorer() = default;
    [[nodiscard]] virtual int Score() const = 0;
    // Being a data member, the bonus makes a wrongly converted pointer show: Score would add
    // whatever lay at the wrong address instead of 3.
    int bonus = 3;
};

/// A counter that is also a scorer: found as either, and as itself.
struct ScoringCounter : Cloneable<ScoringCounter, Counter>, Scorer {
    [[nodiscard]] int Score() const override { return value + bonus; }
};

/// Records, when it wakes, the label text it finds below its object.
struct LabelReader : Cloneable<LabelReader> {
    std::string found = "none";

protected:
    void Awake() override {
        // The flag includes inactive objects; without it a label under a hidden template would not
        // be found.
        const Text* label = gameObject().GetComponentInChildren<Text>(true);
        found = label != nullptr ? label->text : "none";
    }
};
}  // namespace

using ObjectTreeTest = support::EngineTest;

TEST_F(ObjectTreeTest, FindsByPathAndTag) {
    GameObject& canvas = engine().CreateObject("Canvas");
    GameObject& panel = engine().CreateObject("Panel", &canvas);
    GameObject& start = engine().CreateObject("Start", &panel);
    start.tag = "Play";

    EXPECT_EQ(engine().Find("Canvas/Panel/Start"), &start);
    EXPECT_EQ(canvas.Find("Panel/Start"), &start);
    EXPECT_EQ(engine().Find("Canvas/Missing"), nullptr);
    // An empty path names nothing; it does not stand for the root.
    EXPECT_EQ(engine().Find(""), nullptr);
    EXPECT_EQ(engine().FindWithTag("Play"), &start);
    EXPECT_EQ(engine().FindWithTag("None"), nullptr);
}

TEST_F(ObjectTreeTest, ChildrenKeepTheirOrderAndCanBeReordered) {
    GameObject& parent = engine().CreateObject("P");
    GameObject& a = engine().CreateObject("A", &parent);
    GameObject& b = engine().CreateObject("B", &parent);
    GameObject& c = engine().CreateObject("C", &parent);
    // The order goes from A, B, C to B, C, A here, and to C, B, A once C moves to index 0.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Child(0), &b);
    EXPECT_EQ(parent.Child(1), &c);
    EXPECT_EQ(parent.Child(2), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.SiblingIndex(), 0);
    // An index past the last child gives null, so callers can probe without checking the count
    // first.
    EXPECT_EQ(parent.Child(5), nullptr);
}

TEST_F(ObjectTreeTest, ActiveFlagFollowsParents) {
    GameObject& parent = engine().CreateObject("P");
    GameObject& child = engine().CreateObject("C", &parent);
    parent.SetActive(false);
    // The object's own flag stays as it was set; only the effective state takes in the parents.
    // That is why showing the parent again brings the child back without touching it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());

    // Objects made under, moved under or copied under a hidden parent are hidden with it.
    GameObject& hidden = engine().CreateObject("Hidden");
    hidden.SetActive(false);
    GameObject& made = engine().CreateObject("Made", &hidden);
    // The grandchild is never moved itself. It must still follow when its parent goes under the
    // hidden object, so a move has to refresh the whole subtree.
    GameObject& grandchild = engine().CreateObject("G", &child);
    child.SetParent(&hidden);
    GameObject& original = engine().CreateObject("T");
    engine().CreateObject("TC", &original);
    // The original is visible, so the copy and its child can only be hidden through their new
    // parent.
    GameObject& copy = engine().Instantiate(original, &hidden);
    for (const GameObject* o : {&made, &child, &grandchild, &copy, copy.Child(0)}) {
        EXPECT_FALSE(o->activeInHierarchy()) << o->name;
    }
    hidden.SetActive(true);
    for (const GameObject* o : {&made, &child, &grandchild, &copy, copy.Child(0)}) {
        EXPECT_TRUE(o->activeInHierarchy()) << o->name;
    }
    // Grandchild and child now have different parents: hiding this one must reach the grandchild
    // and leave the child, still under the shown object, alone.
    grandchild.SetParent(&parent);
    parent.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(ObjectTreeTest, ComponentsInChildrenSkipEveryInactiveSubtreeUnlessAsked) {
    GameObject& root = engine().CreateObject("Root");
    GameObject& panel = engine().CreateObject("Panel", &root);
    GameObject& frame = engine().CreateObject("Frame", &panel);
    GameObject& label = engine().CreateObject("Label", &frame);
    label.AddComponent<Text>();
    root.AddComponent<Text>();
    panel.SetActive(false);  // a closed panel, two levels above its label
    // The label and its frame are active by their own flags, so testing those alone would wrongly
    // count 2. The closed panel above them cuts off the whole branch.
    EXPECT_EQ(root.GetComponentsInChildren<Text>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Text>(true).size(), 2u);
}

TEST_F(ObjectTreeTest, AComponentIsFoundAsItsClassABaseOrAnInterface) {
    GameObject& plain = engine().CreateObject("Plain");
    plain.AddComponent<Text>();
    plain.AddComponent<Counter>().value = 1;
    GameObject& scoring = engine().CreateObject("Scoring");
    auto& counter = scoring.AddComponent<ScoringCounter>();
    counter.value = 4;
    GameObject& copy = engine().Instantiate(scoring);

    // Twice each, so that the remembered answer is read back as well as worked out.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(plain.GetComponent<Counter>()->value, 1);
        EXPECT_EQ(plain.GetComponent<ScoringCounter>(), nullptr) << "a base is not the class below it";
        // The missing answer is asked for twice as well, so a remembered null must stay null.
        EXPECT_EQ(plain.GetComponent<Scorer>(), nullptr);
        EXPECT_EQ(scoring.GetComponent<Counter>(), &counter);
        EXPECT_EQ(scoring.GetComponent<ScoringCounter>(), &counter);
        ASSERT_NE(scoring.GetComponent<Scorer>(), nullptr);
        // The cast gives the address of the Scorer part, which differs from the component's own;
        // the lookup must return that adjusted pointer.
        EXPECT_EQ(scoring.GetComponent<Scorer>(), dynamic_cast<Scorer*>(&counter));
        // Value 4 plus bonus 3 gives 7. The copy below reaches the same sum with its own
        // component.
        EXPECT_EQ(scoring.GetComponent<Scorer>()->Score(), 7);
        EXPECT_EQ(scoring.GetComponent<Text>(), nullptr);
        ASSERT_NE(copy.GetComponent<Scorer>(), nullptr);
        EXPECT_EQ(copy.GetComponent<Scorer>()->Score(), 7);
        EXPECT_NE(copy.GetComponent<ScoringCounter>(), &counter);
    }
    // The copy holds a ScoringCounter too, and the search returns the one created first.
    EXPECT_EQ(engine().FindObjectOfType<ScoringCounter>(), &counter);
}

TEST_F(ObjectTreeTest, ReferencesReadAsNoneOnceTheTargetIsSwept) {
    GameObject& object = engine().CreateObject("Doomed");
    auto& counter = object.AddComponent<Counter>();
    Ref<GameObject> objectRef(&object);
    Ref<Counter> counterRef(&counter);

    engine().Destroy(&object);
    EXPECT_TRUE(objectRef);  // destruction is deferred to the end of the frame
    EXPECT_TRUE(object.IsDestroyed());
    engine().RunFrame();
    EXPECT_FALSE(objectRef);
    // The component goes with its object. From here on only the Refs may be read, as the plain
    // references above point at swept objects.
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(engine().Find("Doomed"), nullptr);
}

TEST_F(ObjectTreeTest, TemplatesCloneWholeSubtrees) {
    GameObject& templ = engine().CreateObject("Brick");
    templ.transform.sizeDelta = {90, 90};
    templ.AddComponent<Counter>().value = 7;
    GameObject& label = engine().CreateObject("Label", &templ);
    label.AddComponent<Text>().text = "2";
    label.SetActive(false);

    GameObject& parent = engine().CreateObject("Board");
    GameObject& copy = engine().Instantiate(templ, &parent);

    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.GetComponent<Counter>()->value, 7);
    EXPECT_NE(copy.GetComponent<Counter>(), templ.GetComponent<Counter>());
    EXPECT_EQ(copy.transform.sizeDelta, (Vec2{90, 90}));
    GameObject* copiedLabel = copy.Find("Label");
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_FALSE(copiedLabel->activeSelf());
    EXPECT_EQ(copiedLabel->GetComponent<Text>()->text, "2");
    // The copied component must point back to the copied label, not to the one in the template.
    EXPECT_EQ(&copiedLabel->GetComponent<Text>()->gameObject(), copiedLabel);
}

TEST_F(ObjectTreeTest, ACopysComponentsWakeOnceTheWholeCopyHasThem) {
    GameObject& templ = engine().CreateObject("Brick");
    templ.SetActive(false);
    // The reader is added before any label exists, so waking at this point would record "none".
    // Reading "8" in the copy shows that its Awake ran with the child and its Text already in
    // place.
    templ.AddComponent<LabelReader>();
    GameObject& label = engine().CreateObject("Number", &templ);
    label.AddComponent<Text>().text = "8";

    GameObject& copy = engine().Instantiate(templ);
    EXPECT_EQ(copy.GetComponent<LabelReader>()->found, "8") << "the parent's Awake sees its child's label";
    EXPECT_EQ(&copy.GetComponentInChildren<Text>(true)->gameObject(), copy.Find("Number"));
}

TEST_F(ObjectTreeTest, WorldPositionsComposeScaleRotationAndAnchors) {
    GameObject& root = engine().CreateObject("Root");
    root.transform.localPosition = {100, 200, 0};
    root.transform.localScale = {2, 2, 1};
    root.transform.sizeDelta = {400, 400};
    GameObject& child = engine().CreateObject("Child", &root);
    child.transform.localPosition = {10, 0, 0};
    // The child's offset is scaled by its parent: 100 + 2 × 10 = 120.
    EXPECT_NEAR(child.WorldPosition().x, 120, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 200, 1e-3);

    child.transform.anchorMin = child.transform.anchorMax = {1, 1};  // top right corner of the parent
    // The parent is 400 wide, so its corner lies 200 from the centre. With the offset of 10 that
    // gives 100 + 2 × 210 = 520, and 200 + 2 × 200 = 600 for y.
    EXPECT_NEAR(child.WorldPosition().x, 100 + 2 * (200 + 10), 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 200 + 2 * 200, 1e-3);

    // A quarter turn sends the scaled offset (20, 0) to (0, 20), so the child, anchored at the
    // centre again, lands at (100, 220).
    root.transform.localEulerAngles.z = 90;
    child.transform.anchorMin = child.transform.anchorMax = {0.5f, 0.5f};
    EXPECT_NEAR(child.WorldPosition().x, 100, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 220, 1e-3);

    // Setting a world position has to undo the parent's turn, scale and offset, all still in force
    // here.
    child.SetWorldPosition({50, 60, 0});
    EXPECT_NEAR(child.WorldPosition().x, 50, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 60, 1e-3);
}

TEST_F(ObjectTreeTest, ReparentingCanKeepTheWorldPlacement) {
    GameObject& a = engine().CreateObject("A");
    a.transform.localPosition = {300, 300, 0};
    GameObject& b = engine().CreateObject("B");
    b.transform.localPosition = {100, 100, 0};
    b.transform.localScale = {0.5f, 0.5f, 1};
    GameObject& item = engine().CreateObject("Item", &a);
    item.transform.localPosition = {20, 0, 0};

    // The world place stays at 300 + 20 = 320. Under B, at 100 with scale 0.5, that takes a local
    // x of (320 - 100) / 0.5 = 440 and a local scale of 1 / 0.5 = 2.
    item.SetParent(&b, /*keepWorld=*/true);
    EXPECT_EQ(item.parent(), &b);
    EXPECT_NEAR(item.WorldPosition().x, 320, 1e-3);
    EXPECT_NEAR(item.transform.localScale.x, 2, 1e-3);

    // Without the flag the local 440 is kept, so the item jumps to world x 300 + 440 = 740.
    item.SetParent(&a);  // local values kept
    EXPECT_NEAR(item.WorldPosition().x, 300 + item.transform.localPosition.x, 1e-3);
    // A is the item's parent at this point, so accepting the call would leave each below the other
    // and any walk up the tree without an end.
    a.SetParent(&item);  // a cycle is refused
    EXPECT_NE(a.parent(), &item);
}
