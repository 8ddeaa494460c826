// Scene and template data that is wrong or hostile: every fault is one log line naming the file
// and object, the rest loads, nothing recurses without end and no bad number reaches the objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/json_text.h"
#include "tests/core/recorder.h"
#include "tests/support/harness.h"

namespace {

using testing_support::LogCapture;

// Fails in its constructor, so the exception leaves the build while the component is still being
// made.
class ThrowsWhenMade : public eng::Behaviour {
public:
    ThrowsWhenMade() { throw std::runtime_error("cannot be made"); }
    static void describe(eng::TypeBuilder<ThrowsWhenMade>&) {}
};

// The registry is one instance for the whole process and more than one test calls this, so adding
// the same name again has to be accepted.
void registerTypes() {
    eng::TypeRegistry::instance().add<core_test::Recorder>("TestRecorder");
    eng::TypeRegistry::instance().add<ThrowsWhenMade>("ThrowsWhenMade");
}

eng::Json parse(const std::string& text) { return eng::Json::parse(text); }

}  // namespace

TEST(BadSceneData, WrongTypedPropertiesAreLoggedAndLeaveTheDefaults) {
    struct Case {
        const char* property;
        const char* value;
        const char* line;
    };
    // The cases cover wrong types and also numbers of the right type that do not fit. A layer of
    // 40 lies outside 0 to 31, and 1e39 fits a double but exceeds the largest float, about 3.4e38,
    // so it would turn into infinity.
    const Case cases[] = {
        {"name", "7", "Bad \"name\""},
        {"id", "[1]", "Bad \"id\""},
        {"tag", "true", "Bad \"tag\""},
        {"layer", "\"8\"", "Bad \"layer\""},
        {"layer", "40", "a layer number from 0 to 31"},
        {"layer", "-1", "a layer number from 0 to 31"},
        {"static", "1", "Bad \"static\""},
        {"active", "\"no\"", "Bad \"active\""},
        {"angle", "\"30\"", "Bad \"angle\""},
        {"angle", "1e39", "Bad \"angle\""},
        {"position", "[1e39, 0, 0]", "Bad position"},
        {"position", "[0, -1e300]", "Bad position"},
        {"rotation", "[0, 0, 1e39, 1]", "Bad rotation"},
        {"scale", "1e39", "Bad scale"},
        {"euler", "[0, 0, \"x\"]", "Bad euler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + ": " + c.value);
        eng::Engine e(testing_support::testConfig());
        // Capturing starts after the engine is made, so the count of one error covers the build
        // alone.
        LogCapture log;
        // Puts the bad property on a nameless child of A, with B after it. For layer 40 the text
        // reads {"objects": [{"name": "A", "children": [{"layer": 40}]}, {"name": "B"}]}.
        auto roots = e.buildFromData(parse(std::string(R"({"objects": [{"name": "A", "children": [{)") + "\"" +
                                           c.property + "\": " + c.value + R"(}]}, {"name": "B"}]})"),
                                     "scenes/Bad.json");
        EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
        EXPECT_TRUE(log.contains(c.line)) << (log.texts().empty() ? "" : log.texts().front());
        EXPECT_TRUE(log.contains("scenes/Bad.json"));
        ASSERT_EQ(roots.size(), 2u) << "the rest of the file still loads";
        ASSERT_EQ(roots[0]->transform().childCount(), 1);
        // The child itself must survive: a bad property is dropped and the object keeps the
        // default in its place.
        eng::Object& o = roots[0]->transform().children()[0]->object();
        EXPECT_EQ(o.layer(), 0);
        EXPECT_EQ(o.tag(), "Untagged");
        EXPECT_TRUE(o.activeSelf());
        EXPECT_EQ(o.transform().position(), (eng::Vec3{0, 0, 0}));
        EXPECT_EQ(o.transform().localScale(), (eng::Vec3{1, 1, 1}));
        EXPECT_TRUE(std::isfinite(o.transform().rotation().w));
    }
}

TEST(BadSceneData, ATemplateThatPlacesItselfIsCutWithALogLine) {
    registerTypes();
    eng::Engine e(testing_support::testConfig());
    e.registerTemplate("Loop", parse(R"({"name": "Loop", "children": [{"template": "Loop"}, {"name": "Leaf"}]})"));
    // Ping names Pong before Pong is registered, so the names inside a template are looked up when
    // it is instantiated, not here.
    e.registerTemplate("Ping", parse(R"({"name": "Ping", "children": [{"template": "Pong"}]})"));
    e.registerTemplate("Pong", parse(R"({"name": "Pong", "children": [{"template": "Ping"}]})"));
    LogCapture log;
    eng::Object* loop = e.instantiate("Loop");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->transform().childCount(), 1) << "the self-placement is left out, the leaf is kept";
    EXPECT_TRUE(log.contains("Template \"Loop\" includes itself"));
    eng::Object* ping = e.instantiate("Ping");
    ASSERT_TRUE(ping);
    // Ping places Pong, and the Ping inside that Pong is where the cut comes, so exactly one Pong
    // is made.
    EXPECT_EQ(e.findAll("Pong", true).size(), 1u);
    EXPECT_TRUE(log.contains("Template \"Ping\" includes itself (through Pong)"));
    // One line for each of the two instantiate calls, so a cut placement does not report itself
    // again further down.
    EXPECT_EQ(log.count(eng::LogKind::Error), 2u);
}

TEST(BadSceneData, AFailingBuildIsLoggedAndLaterObjectsStillGetTheirCallbacks) {
    registerTypes();
    core_test::Journal journal;  // outlives the engine, whose end still calls into the recorder
    eng::Engine e(testing_support::testConfig());
    e.registerTemplate("Broken", parse(R"({"name": "Broken", "components": [{"type": "ThrowsWhenMade"}]})"));
    LogCapture log;
    e.instantiate("Broken");
    // This text is a bare array of objects without the "objects" key, a form buildFromData takes
    // as well.
    e.buildFromData(parse(R"([{"name": "Scene Broken", "components": [{"type": "ThrowsWhenMade"}]}])"), "scenes/X.json");
    EXPECT_EQ(log.count(eng::LogKind::Exception), 2u);
    EXPECT_TRUE(log.contains("(template building): cannot be made"));
    EXPECT_TRUE(log.contains("(scene building): cannot be made"));
    // The exceptions left both builds early, and the building state has to be ended on that way
    // out too.
    EXPECT_FALSE(e.building());
    // Objects made afterwards are not held as if a build were still going on.
    auto& obj = e.createObject("Later");
    // Inactive while the recorder is added, so the journal is in place before the creation
    // callback writes to it.
    obj.setActive(false);
    obj.addComponent<core_test::Recorder>().journal = &journal;
    obj.setActive(true);
    e.runFrame();
    EXPECT_EQ(journal, (core_test::Journal{"r.create", "r.enable", "r.start", "r.frame", "r.after"}));
}

TEST(BadSceneData, SceneAndTemplateNamesStayInsideTheAssets) {
    struct Case {
        const char* name;
        bool ok;
    };
    // A slash between parts and a space are allowed. Refused are an empty name, empty parts as in
    // "a//b" or a slash at either end, the parts "." and "..", backslashes and line breaks.
    for (Case c : {Case{"Game", true}, Case{"levels/Game", true}, Case{"Level 1", true}, Case{"../Game", false},
                   Case{"levels/../../x", false}, Case{"/etc/passwd", false}, Case{"a//b", false}, Case{".", false},
                   Case{"a\\b", false}, Case{"", false}, Case{"bad\nname", false}, Case{"trailing/", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::isAssetName(c.name), c.ok);
    }
    eng::Engine e(testing_support::testConfig());
    LogCapture log;
    EXPECT_FALSE(e.hasScene("../scenes/engine/RenderTest"));
    EXPECT_FALSE(e.loadSceneNow("../../tests/fixtures/core/holder_template"));
    EXPECT_FALSE(e.hasTemplate("../templates/cat/Cat"));
    EXPECT_EQ(e.instantiate("../templates/cat/Cat"), nullptr);
    // Four refused names give two error lines, so being refused does not by itself mean that a
    // line is logged.
    EXPECT_EQ(log.count(eng::LogKind::Error), 2u);
}

TEST(BadSceneData, ASceneFileThatCannotBeReadKeepsTheCurrentSceneAndSaysSo) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.path() / "scenes" / "Good.json", R"({"objects": [{"name": "Kept"}]})");
    testing_support::writeFile(dir.path() / "scenes" / "Broken.json", R"({"objects": [)");
    // The brackets are balanced, so this text is well formed and its depth of 20000 is the one
    // reason to refuse it.
    testing_support::writeFile(dir.path() / "scenes" / "Deep.json", std::string(20000, '[') + std::string(20000, ']'));
    eng::EngineConfig config = testing_support::testConfig();
    // The engine is built from this config, so the directory has to be set first. The TempDir is
    // declared before the engine and so outlives it.
    config.assetsDir = dir.str();
    eng::Engine e(config);
    ASSERT_TRUE(e.loadSceneNow("Good"));
    LogCapture log;
    EXPECT_FALSE(e.loadSceneNow("Broken"));
    EXPECT_TRUE(log.contains("scenes/Broken.json: not valid JSON"));
    EXPECT_FALSE(e.loadSceneNow("Deep"));
    EXPECT_TRUE(log.contains("nests deeper than 128 levels"));
    // Both failures have to be noticed before the current scene is taken down, or there would be
    // nothing left to keep.
    EXPECT_EQ(e.activeSceneName(), "Good");
    EXPECT_TRUE(e.find("Kept"));
}

TEST(JsonText, NestingIsMeasuredOutsideStringsAndCappedBeforeParsing) {
    struct Case {
        std::string text;
        int depth;
    };
    // The third text reaches 4 through the object, the array in "a", the object in that array and
    // the array in "b". In the fourth, brackets inside strings do not count and an escaped quote
    // does not end the string. For 500 open brackets the answer is 129, as counting stops one past
    // the limit of 128.
    for (const Case& c : {Case{"1", 0}, Case{"[]", 1}, Case{R"({"a": [[1], {"b": []}]})", 4},
                          Case{R"(["[[[[", "\"[[["])", 1}, Case{std::string(500, '['), 129}}) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(eng::jsonNestingDepth(c.text), c.depth);
    }
    eng::Json j;
    std::string problem;
    // 128 levels pass and 129 fail. Both texts are well formed, so only the limit tells them
    // apart.
    EXPECT_TRUE(eng::parseJsonText(std::string(128, '[') + std::string(128, ']'), j, problem));
    EXPECT_FALSE(eng::parseJsonText(std::string(129, '[') + std::string(129, ']'), j, problem));
    EXPECT_EQ(problem, "it nests deeper than 128 levels");
    EXPECT_FALSE(eng::parseJsonText("{", j, problem));
    // The same string is used for both failures, so a new problem must replace the old text and
    // not be added to it.
    EXPECT_EQ(problem, "it is not valid JSON");
}
