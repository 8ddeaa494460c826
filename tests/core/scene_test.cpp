/*
 * Builds scenes and templates from JSON, files and code, then checks the object trees, component
 * fields, handles and log messages that result. Test types are put into the process-wide type
 * registry first, because scene data names components by their registered names. A test then makes
 * its own engine, registers or loads content and looks objects up by name. Scene loads and
 * removals asked for during play take effect when a frame is run, so many tests check the state
 * both before and after a frame.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/harness.h"

namespace {

// A behaviour with designer fields of several kinds, registered for scene files.
class TestLinker : public eng::Behaviour {
public:
    // The two handles cover both kinds of reference: one to an object inside the copied tree and
    // one to an object outside it.
    eng::Ref<eng::Object> target;
    eng::Ref<eng::Object> outside;
    // The tests rely on these defaults to tell a field that was left alone or refused from one
    // that was set.
    int count = 0;
    float speed = 1.5f;
    std::string label;
    eng::Color tint{1, 1, 1, 1};
    // The strings are the keys used in scene and template data. A key without an entry here, such
    // as "bogus" in the tests below, is reported as an unknown field.
    static void describe(eng::TypeBuilder<TestLinker>& t) {
        t.field("target", &TestLinker::target)
            .field("outside", &TestLinker::outside)
            .field("count", &TestLinker::count)
            .field("speed", &TestLinker::speed)
            .field("label", &TestLinker::label)
            .field("tint", &TestLinker::tint);
    }
};

// A type with class-wide fields and its reset.
class TestCounter : public eng::Behaviour {
public:
    // Shared by all instances and kept between engines in one process, so a value set by one test
    // would reach the next without a reset.
    static inline int made = 0;
    static inline std::string lastName = "none";
    // Has to restore the same values as the initialisers above, since tests compare against them
    // after a reset.
    static void resetClassWide() {
        made = 0;
        lastName = "none";
    }
};

// Run at the start of each test that names these types in data. The registry is a single shared
// instance, so the same names may be added many times in one run.
void registerTestTypes() {
    eng::TypeRegistry::instance().add<TestLinker>("TestLinker");
    eng::TypeRegistry::instance().add<core_test::Recorder>("TestRecorder");
    eng::TypeRegistry::instance().add<TestCounter>("TestCounter");
}

// Reads and parses the file anew on each call, so no test can change the data another one gets.
eng::Json holderTemplate() {
    return eng::Json::parse(testing_support::readFile(std::string(TEST_FIXTURES_DIR) + "/core/holder_template.json"));
}

}  // namespace

TEST(Templates, CopyIsNamedCloneAndInnerReferencesPointAtTheCopy) {
    registerTestTypes();
    eng::Engine e(testing_support::testConfig());
    e.registerTemplate("Holder", holderTemplate());
    // The placement moves the root to x = 5; the inner object then stands at (6, 2, 0), which is
    // (1, 2, 0) away from the root.
    eng::Object* a = e.instantiate("Holder", {5, 0, 0}, eng::Quat::identity());
    eng::Object* b = e.instantiate("Holder");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Holder(Clone)");
    EXPECT_EQ(a->tag(), "Box");
    auto* la = a->getComponent<TestLinker>();
    auto* lb = b->getComponent<TestLinker>();
    ASSERT_TRUE(la && lb);
    // Each copy is compared with its own child. Handles that still pointed into the template, or
    // into the other copy, would fail one of these two checks.
    EXPECT_EQ(la->target.get(), a->findChild("Inner"));
    EXPECT_EQ(lb->target.get(), b->findChild("Inner"));
    EXPECT_EQ(la->count, 7);
    EXPECT_FALSE(la->outside);
    auto* inner = a->findChild("Inner")->getComponent<TestLinker>();
    EXPECT_EQ(inner->target.get(), a->findChild("Inner")) << "id references resolve inside the copy";
    EXPECT_EQ(a->findChild("Inner")->transform().position(), (eng::Vec3{6, 2, 0}));
    // Names need not be unique, so both copies are found under the same one.
    EXPECT_EQ(e.findAll("Holder(Clone)").size(), 2u);
}

// Entries are matched to the template's components by type and in order. The template has one
// TestLinker on its root, so the first entry changes that one and the second finds no partner and
// becomes a new component.
TEST(Templates, PlacementOverridesTheFieldsOfTheTemplatesOwnComponents) {
    registerTestTypes();
    // Captures the log from before the engine exists, so messages from its start-up would be
    // counted too.
    testing_support::LogCapture log;
    eng::Engine e(testing_support::testConfig());
    e.registerTemplate("Holder", holderTemplate());
    e.registerSceneData("Level", eng::Json::parse(R"({"objects": [
        {"name": "Marker"},
        {"template": "Holder", "name": "First", "position": [3, 0, 0],
         "components": [{"type": "TestLinker", "count": 3, "outside": "Marker", "enabled": false, "bogus": 1},
                        {"type": "TestLinker", "label": "extra"}],
         "children": [{"name": "Added"}]},
        {"template": "Holder", "name": "Second"}
    ]})"));
    ASSERT_TRUE(e.loadSceneNow("Level"));
    eng::Object* first = e.find("First");
    eng::Object* second = e.find("Second");
    ASSERT_TRUE(first && second);

    auto linkers = first->getComponents<TestLinker>();
    ASSERT_EQ(linkers.size(), 2u) << "the first entry overrides the template's component, the second adds one";
    EXPECT_EQ(linkers[0]->count, 3);
    EXPECT_EQ(linkers[0]->outside.get(), e.find("Marker")) << "override references resolve in the placing file";
    // The override gives no target, so the handle made from the template must still lead to the
    // inner object of this copy.
    EXPECT_EQ(linkers[0]->target.get(), first->findChild("Inner")) << "fields not overridden keep the template's";
    EXPECT_FALSE(linkers[0]->enabled());
    EXPECT_EQ(linkers[1]->label, "extra");
    // The added component starts from the type's default 0, not from the template's 7.
    EXPECT_EQ(linkers[1]->count, 0);
    EXPECT_EQ(first->findChild("Inner")->getComponent<TestLinker>()->count, 1) << "children's components untouched";
    EXPECT_NE(first->findChild("Added"), nullptr);
    EXPECT_EQ(first->transform().position(), (eng::Vec3{3, 0, 0}));

    // Second comes after First in the data, so a change that had leaked into the stored template
    // would show up here.
    auto plain = second->getComponents<TestLinker>();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->count, 7) << "an override changes one placement, not the template";
    EXPECT_FALSE(plain[0]->outside);
    EXPECT_TRUE(plain[0]->enabled());
    // The message names the scene file and the placed object, as the wrong key stands there and
    // not in the template. Exactly one line is expected.
    EXPECT_EQ(log.count("Unknown field \"bogus\" of TestLinker in scenes/Level.json, object \"First\""), 1u);
}

// Short forms are expanded: two numbers for a position, one number for a scale on all three axes,
// and an angle in degrees about z. An unknown field, an unknown type or a bad value costs just
// that item, and the rest of the object is still built.
TEST(Scenes, FileDataBuildsObjectsAndReportsUnknownTypesAndFields) {
    registerTestTypes();
    testing_support::LogCapture log;
    eng::Engine e(testing_support::testConfig());
    e.registerSceneData("Level", eng::Json::parse(R"({"objects": [
        {"name": "A", "tag": "Floor", "layer": 3, "static": true, "position": [1, 2], "angle": 90, "scale": 2,
         "components": [{"type": "TestLinker", "speed": 4, "label": "x", "tint": [0.5, 0.25, 0], "bogus": 1,
                         "count": 2.5},
                        {"type": "NoSuchType"}],
         "children": [{"name": "Hidden", "active": false}]}
    ]})"));
    ASSERT_TRUE(e.loadSceneNow("Level"));
    eng::Object* a = e.find("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tag(), "Floor");
    EXPECT_EQ(a->layer(), 3);
    EXPECT_TRUE(a->isStatic());
    EXPECT_EQ(a->transform().localScale(), (eng::Vec3{2, 2, 2}));
    EXPECT_NEAR(a->transform().rotation().zAngle(), 90.0f, 1e-4f);
    auto* l = a->getComponent<TestLinker>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->speed, 4.0f);
    EXPECT_EQ(l->label, "x");
    // The data gives three numbers, so alpha keeps the 1 it has by default.
    EXPECT_EQ(l->tint, (eng::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(l->count, 0) << "a fractional value for an integer field is refused";
    EXPECT_EQ(log.count("Unknown field \"bogus\" of TestLinker in scenes/Level.json, object \"A\""), 1u);
    EXPECT_EQ(log.count("Unknown component type \"NoSuchType\" in scenes/Level.json, object \"A\""), 1u);
    // Three separate mistakes in one object each give one message; none of them stops the others
    // from being reported.
    EXPECT_EQ(log.count("Bad value for field \"count\""), 1u);
    EXPECT_EQ(e.find("Hidden"), nullptr) << "find by name skips inactive objects";
    EXPECT_NE(a->findChild("Hidden"), nullptr) << "a child by name is found active or not";
    // The scene counts as loaded in spite of the mistakes in it.
    EXPECT_EQ(e.activeSceneName(), "Level");
}

// A top-level entry may name its parent in the same file (a path or an id): it goes under that
// object with its transform counted from there; a bad or circular parent is logged and ignored.
TEST(Scenes, AnEntryCanBePlacedUnderAnotherObjectOfItsFile) {
    registerTestTypes();
    testing_support::LogCapture log;
    eng::Engine e(testing_support::testConfig());
    // Rider stands before Holder on purpose: a parent can be named before its own entry is
    // reached, so parents cannot be looked up while the entries are still being read in order.
    e.registerSceneData("Level", eng::Json::parse(R"({"objects": [
        {"name": "Rider", "parent": "Holder/Seat", "position": [0, 1, 0], "components": [{"type": "TestLinker"}]},
        {"name": "Holder", "position": [5, 0, 0], "scale": 2, "children": [{"name": "Seat", "id": "seat"}]},
        {"name": "By Id", "parent": "seat"},
        {"name": "Lost", "parent": "Nowhere"},
        {"name": "Loop", "parent": "Loop"},
        {"name": "Bad", "parent": 3}
    ]})"));
    ASSERT_TRUE(e.loadSceneNow("Level"));
    eng::Object* rider = e.find("Rider");
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->transform().parent(), &e.find("Seat")->transform());
    // Seat has no offset of its own, so it stands at Holder's (5, 0, 0). Holder's scale of 2
    // doubles Rider's (0, 1, 0) to (0, 2, 0), which gives (5, 2, 0).
    EXPECT_EQ(rider->transform().position(), (eng::Vec3{5, 2, 0}));
    e.runFrame();
    EXPECT_TRUE(rider->getComponent<TestLinker>()->started()) << "callbacks reach it under its new parent";
    EXPECT_EQ(e.find("By Id")->transform().parent(), &e.find("Seat")->transform());
    // An unknown name, the object itself and a number where text is expected: the object is kept
    // in each case and stays at the top level.
    for (const char* name : {"Lost", "Loop", "Bad"}) {
        ASSERT_TRUE(e.find(name)) << name;
        EXPECT_EQ(e.find(name)->transform().parent(), nullptr) << name;
    }
    EXPECT_EQ(log.count("Bad \"parent\" in scenes/Level.json, object \"Lost\""), 1u);
    EXPECT_EQ(log.count("Bad \"parent\" in scenes/Level.json, object \"Loop\""), 1u);
    // Counts the shorter text to prove that the three bad entries gave one message each and the
    // two good ones gave none.
    EXPECT_EQ(log.count("Bad \"parent\""), 3u);
}

TEST(Scenes, ScenesAndTemplatesAreFoundByNameInAnySubfolder) {
    registerTestTypes();
    testing_support::TempDir dir;
    // Both files have to be on disk before the engine is built, because subfolders are indexed at
    // start-up.
    testing_support::writeFile(dir.path() / "scenes/levels/pack 1/Level 1.json",
                               R"({"objects": [{"template": "Crate", "name": "Box"}]})");
    testing_support::writeFile(dir.path() / "templates/level_objects/crates/Crate.json",
                               R"({"name": "Crate", "components": [{"type": "TestLinker", "count": 4}]})");
    eng::EngineConfig config = testing_support::testConfig();
    config.assetsDir = dir.str();
    testing_support::LogCapture log;
    eng::Engine e(config);
    // Checked before the late file is written, so this covers the two indexed files alone.
    EXPECT_TRUE(e.startupErrors().empty());
    // A file written after start-up is still found in the top folder.
    testing_support::writeFile(dir.path() / "scenes/Late.json", R"({"objects": [{"name": "Late"}]})");
    EXPECT_TRUE(e.hasScene("Level 1"));
    EXPECT_TRUE(e.hasTemplate("Crate"));
    EXPECT_FALSE(e.hasScene("Crate")) << "scenes and templates are indexed apart";
    ASSERT_TRUE(e.loadSceneNow("Level 1"));
    ASSERT_NE(e.find("Box"), nullptr);
    // The value 4 is found only in the template file, so it proves that the scene's reference by
    // name reached the template's subfolder.
    EXPECT_EQ(e.find("Box")->getComponent<TestLinker>()->count, 4);
    ASSERT_NE(e.instantiate("Crate"), nullptr);
    ASSERT_TRUE(e.loadSceneNow("Late"));
    EXPECT_NE(e.find("Late"), nullptr);
    EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
}

TEST(Scenes, TwoFilesOfOneNameAreAStartUpErrorNamingBoth) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.path() / "scenes/a/Twin.json", R"({"objects": [{"name": "From A"}]})");
    testing_support::writeFile(dir.path() / "scenes/b/Twin.json", R"({"objects": [{"name": "From B"}]})");
    // Has the same name as the two scenes but belongs to the templates, and must not add a second
    // start-up error.
    testing_support::writeFile(dir.path() / "templates/Twin.json", R"({"name": "Template"})");
    eng::EngineConfig config = testing_support::testConfig();
    config.assetsDir = dir.str();
    // Has to come before the engine, since the clash is logged while the engine is being
    // constructed.
    testing_support::LogCapture log;
    eng::Engine e(config);
    ASSERT_EQ(e.startupErrors().size(), 1u) << "a scene and a template may share a name";
    EXPECT_EQ(e.startupErrors()[0],
              "Two files named \"Twin\" under scenes/: scenes/a/Twin.json and scenes/b/Twin.json");
    EXPECT_EQ(log.count("scenes/a/Twin.json and scenes/b/Twin.json"), 1u);
    // A clash is reported but does not make the name unusable.
    ASSERT_TRUE(e.loadSceneNow("Twin"));
    EXPECT_NE(e.find("From A"), nullptr) << "the first in path order is the one used";
}

TEST(Scenes, LoadingUnloadsTheOldSceneButKeepsKeptAliveObjects) {
    // The recorder keeps a pointer to the journal, so the journal is declared first and outlives
    // the engine.
    core_test::Journal j;
    eng::Engine e(testing_support::testConfig());
    // Filled in by the scene's builder function when the scene loads, and read after the objects
    // may be gone; a plain pointer could not be tested then.
    eng::Ref<eng::Object> old, kept;
    e.registerScene("One", [&](eng::Engine& en) {
        old = &core_test::addRecorder(en, j, "old").object();
        kept = &en.createObject("Keeper");
        en.createObject("Child", kept.get());
        // Keeping the parent keeps its child as well, which is checked by name after the second
        // load.
        en.keepAlive(*kept);
    });
    e.registerScene("Two", [&](eng::Engine& en) { en.createObject("Fresh"); });
    std::vector<std::pair<std::string, std::string>> changes;
    e.onActiveSceneChanged([&](const std::string& a, const std::string& b) { changes.emplace_back(a, b); });
    e.loadSceneNow("One");
    e.runFrame();
    // Unlike loadSceneNow, this only records the request; the old scene lives on until the next
    // frame has run.
    e.loadScene("Two");
    EXPECT_TRUE(old) << "loads wait for the end of the frame";
    e.runFrame();
    EXPECT_FALSE(old) << "a handle to an object of an unloaded scene reads absent";
    EXPECT_TRUE(kept);
    EXPECT_NE(e.find("Child"), nullptr);
    EXPECT_NE(e.find("Fresh"), nullptr);
    EXPECT_EQ(std::count(j.begin(), j.end(), "old.destroy"), 1);
    // The first change comes from an empty name, as no scene was active before "One".
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "One"}, {"One", "Two"}}));
}

// A second request replaces the waiting one. The warning is due only when the names differ, so the
// count stays at 1 after "A" is asked for twice.
TEST(Scenes, LastOfTwoLoadsInOneFrameWinsWithAWarning) {
    testing_support::LogCapture log;
    eng::Engine e(testing_support::testConfig());
    e.registerScene("A", [](eng::Engine&) {});
    e.registerScene("B", [](eng::Engine&) {});
    e.loadScene("A");
    e.loadScene("B");
    e.runFrame();
    EXPECT_EQ(e.activeSceneName(), "B");
    EXPECT_EQ(log.count(eng::LogKind::Warning), 1u);
    e.loadScene("A");
    e.loadScene("A");
    e.runFrame();
    EXPECT_EQ(log.count(eng::LogKind::Warning), 1u) << "the same scene twice is no conflict";
}

// The name is refused before anything is unloaded, so a mistyped scene does not leave the game
// empty.
TEST(Scenes, MissingSceneIsLoggedAndTheCurrentSceneStays) {
    testing_support::LogCapture log;
    eng::Engine e(testing_support::testConfig());
    e.registerScene("A", [](eng::Engine& en) { en.createObject("Stay"); });
    e.loadSceneNow("A");
    e.loadScene("Nowhere");
    e.runFrame();
    EXPECT_EQ(e.activeSceneName(), "A");
    EXPECT_NE(e.find("Stay"), nullptr);
    EXPECT_TRUE(log.contains("Nowhere"));
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    eng::Engine e(testing_support::testConfig());
    e.registerScene("Title Screen", [](eng::Engine& en) { en.createObject("Title"); });
    auto load = e.loadSceneAsync("Title Screen");
    // Set before the first frame runs; otherwise the load could finish before the test can hold it
    // back.
    load->allowActivation = false;
    e.runFrames(3);
    // Three frames are run to show that the load waits at 0.9 instead of creeping on or finishing.
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(e.find("Title"), nullptr);
    load->allowActivation = true;
    // Once allowed, a single frame builds the scene, makes it active and moves progress from 0.9
    // to 1.
    e.runFrame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(e.activeSceneName(), "Title Screen");
}

// Follows a few objects through deactivation, renaming and removal to show how each change affects
// lookups. Where two objects share a name, creation order decides, and inactive ones are passed
// over.
TEST(Objects, FindOrderHandlesAndComponentLookups) {
    eng::Engine e(testing_support::testConfig());
    eng::Object& first = e.createObject("Twin");
    eng::Object& second = e.createObject("Twin");
    EXPECT_EQ(e.find("Twin"), &first) << "oldest first";
    first.setActive(false);
    EXPECT_EQ(e.find("Twin"), &second);
    first.setActive(true);
    second.setName("Renamed");
    EXPECT_EQ(e.find("Renamed"), &second);
    // The second object leaves the shared name and takes it again; if renaming put it in a new
    // place, it could come out ahead of the first.
    second.setName("Twin");
    EXPECT_EQ(e.findAll("Twin").front(), &first) << "renaming keeps creation order";

    eng::Object& parent = e.createObject("P");
    eng::Object& child = e.createObject("C", &parent);
    eng::Object& grandchild = e.createObject("G", &child);
    auto& deep = grandchild.addComponent<core_test::Recorder>();
    EXPECT_EQ(parent.getComponentInChildren<core_test::Recorder>(), &deep);
    // The middle object alone is switched off, yet the recorder one level below it disappears from
    // the default search, because activity is inherited from above.
    child.setActive(false);
    EXPECT_EQ(parent.getComponentInChildren<core_test::Recorder>(), nullptr) << "active objects only";
    EXPECT_EQ(parent.getComponentInChildren<core_test::Recorder>(true), &deep);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.setActive(true);

    // Taken before the removal, because the plain reference must not be used once the component is
    // gone.
    eng::Ref<core_test::Recorder> ref = &deep;
    e.destroy(deep);
    e.destroy(deep);  // twice is harmless
    // A removal is carried out when the next frame runs, so the handle still reads as present
    // here.
    EXPECT_TRUE(ref);
    e.runFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(grandchild.getComponent<core_test::Recorder>(), nullptr);
    // Removing the top object takes the whole tree with it, down to the grandchild two levels
    // below.
    e.destroy(parent);
    e.runFrame();
    EXPECT_EQ(e.find("G"), nullptr);
}

TEST(Objects, TransformsFollowParentsAndSurviveZeroScale) {
    eng::Engine e(testing_support::testConfig());
    eng::Object& p = e.createObject("P");
    eng::Object& c = e.createObject("C", &p);
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(eng::Quat::euler(0, 0, 90));
    c.transform().setLocalPosition({1, 0, 0});
    // The parent's quarter turn carries the child's (1, 0, 0) to (0, 1, 0), and adding (10, 0, 0)
    // gives (10, 1, 0).
    eng::Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-5f);
    EXPECT_NEAR(w.y, 1.0f, 1e-5f);
    p.transform().setLocalScale({0, 0, 0});
    // Turning a world position into a local one divides by the parent's scale. With a scale of 0
    // that would give 0 / 0, a NaN that would spread to everything computed from it.
    c.transform().setPosition({3, 4, 0});
    eng::Vec3 lp = c.transform().localPosition();
    EXPECT_FALSE(std::isnan(lp.x) || std::isnan(lp.y) || std::isnan(lp.z));
    c.setParent(nullptr);
    EXPECT_EQ(p.childCount(), 0);
}

// A live object can serve as the source in place of a registered template. Its current values are
// copied, including the disabled state, and handles are sorted by whether their target lies inside
// the copied tree.
TEST(Templates, LiveObjectIsCopiedInItsCurrentState) {
    registerTestTypes();
    eng::Engine e(testing_support::testConfig());
    eng::Object& outside = e.createObject("Outside");
    eng::Object& enemy = e.createObject("Enemy");
    eng::Object& weak = e.createObject("Weak Point", &enemy);
    auto& l = enemy.addComponent<TestLinker>();
    l.target = &weak;
    l.outside = &outside;
    l.count = 42;  // changed at run time
    l.setEnabled(false);
    eng::Object* copy = e.instantiate(enemy, {3, 0, 0}, eng::Quat::identity());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    auto* cl = copy->getComponent<TestLinker>();
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->count, 42);
    EXPECT_FALSE(cl->enabled());
    EXPECT_EQ(cl->target.get(), copy->findChild("Weak Point")) << "inner handle points into the copy";
    EXPECT_EQ(cl->outside.get(), &outside) << "outer handle stays";
    // The suffix is added to whatever name the source has, so a copy of a copy carries it twice.
    EXPECT_EQ(e.instantiate(*copy)->name(), "Enemy(Clone)(Clone)");
}

TEST(Types, TheRegistryResetsTheClassWideFieldsOfEveryTypeThatHasAReset) {
    registerTestTypes();
    EXPECT_EQ(TestCounter::made, 0) << "the test support resets them before each test";
    TestCounter::made = 3;
    TestCounter::lastName = "Crate";
    // The entry holds a callable that is empty for types without a reset function, so it has to be
    // tested before it is called.
    ASSERT_TRUE(eng::TypeRegistry::instance().find("TestCounter")->resetClassWide);
    EXPECT_FALSE(eng::TypeRegistry::instance().find("TestLinker")->resetClassWide) << "a type without statics has none";
    // Goes through the registry and not through TestCounter itself, to prove that the reset is
    // reached without naming the type.
    eng::TypeRegistry::instance().resetClassWide();
    EXPECT_EQ(TestCounter::made, 0);
    EXPECT_EQ(TestCounter::lastName, "none");
}
