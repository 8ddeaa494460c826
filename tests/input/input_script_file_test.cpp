// The text format of --input-script files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/input/input.h"
#include "tests/support/harness.h"

using eng::Key;

// Plays one parsed text through a real input module and writes down what each frame shows. The
// third entry ends in "\r\n", so a carriage return before the line end must not spoil the JSON.
TEST(InputScriptFile, LinesBecomeFramesWithFrameNumbersCommentsAndBlankLines) {
    const std::string text =
        "# a comment is not a frame\n"
        "{\"press\": [\"Space\", \"LeftArrow\"], \"controllers\": [\"Pad\"]}\n"
        "\n"
        "{\"release\": [\"Space\"], \"buttonPress\": [5], \"stick\": -0.7}\r\n"
        "{\"frame\": 6, \"press\": [\"R\"], \"release\": [\"R\"], \"mouse\": [3, 4], \"mousePress\": [1]}\n"
        "{\"dpad\": 1, \"buttonRelease\": [5], \"mouseRelease\": [1]}\n";
    std::string error;
    auto script = eng::InputScript::parse(text, "run.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->size(), 7u);  // frames 1, 2 (blank), 3, 4-5 (filled), 6, 7

    eng::Engine e(testing_support::testConfig());
    auto& in = e.addModule<eng::Input>(e, eng::InputConfig{false});
    // The script has to be in place before the first runFrame, because each frame takes one entry
    // from it.
    in.script() = std::move(*script);
    std::vector<std::string> seen;
    for (int f = 1; f <= 7; ++f) {
        e.runFrame();
        std::string s;
        if (in.keyDown(Key::Space)) s += "space-down ";
        if (in.keyUp(Key::Space)) s += "space-up ";
        if (in.keyHeld(Key::LeftArrow)) s += "left ";
        // Press and release stand in the same entry, so both edges show in frame 6 and the key is
        // not left held.
        if (in.keyDown(Key::R) && in.keyUp(Key::R)) s += "r-tap ";
        if (in.buttonHeld("joystick button 5")) s += "b5 ";
        if (in.mouseButtonDown(1)) s += "mouse-down ";
        if (in.mouseButtonUp(1)) s += "mouse-up ";
        // Rounding matters here. The stick at -0.7 is expected as -63 hundredths, which fits (0.7
        // - 0.19) / 0.81 = 0.6296 with a dead zone of 0.19; cutting off the decimals would give
        // -62. In frame 7 the d-pad at 1 takes over and gives 100.
        s += "move=" + std::to_string(static_cast<int>(std::lround(in.axis("Move") * 100)));
        seen.push_back(s);
    }
    std::vector<std::string> expected = {
        "space-down left move=0",   "left move=0",
        "space-up left b5 move=-63", "left b5 move=-63",
        "left b5 move=-63",          "left r-tap b5 mouse-down move=-63",
        "left mouse-up move=100",
    };
    EXPECT_EQ(seen, expected);
    // The pad was named in frame 1 and the mouse was placed in frame 6. Both are still there after
    // frame 7, so such values stay until an entry changes them.
    EXPECT_EQ(in.connectedControllers(), std::vector<std::string>{"Pad"});
    EXPECT_EQ(in.mousePosition().x, 3.0f);
}

TEST(InputScriptFile, BadLinesAreRejectedWithFileAndLine) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"{}\n{\"press\": [\"Spacebar\"]}\n", "s.txt:2: unknown key \"Spacebar\""},
        {"{\"press\": \"Space\"}\n", "s.txt:1: \"press\" must be a list"},
        {"{\"buttonPress\": [20]}\n", "s.txt:1: \"buttonPress\" holds 20"},
        {"{\"mousePress\": [-1]}\n", "s.txt:1: \"mousePress\" holds -1"},
        {"{\"dpad\": 2}\n", "s.txt:1: \"dpad\" must be -1, 0 or 1"},
        {"{\"stick\": \"left\"}\n", "s.txt:1: \"stick\" must be a number"},
        {"{\"dpadY\": -2}\n", "s.txt:1: \"dpadY\" must be -1, 0 or 1"},
        {"{\"stickY\": [0]}\n", "s.txt:1: \"stickY\" must be a number"},
        {"{\"mouse\": [1]}\n", "s.txt:1: \"mouse\" must be [x, y]"},
        {"{\"controllers\": [1]}\n", "s.txt:1: \"controllers\" must be a list of names"},
        {"{\"frame\": 5}\n{\"frame\": 5}\n", "s.txt:2: \"frame\" must be a frame number after"},
        {"{\"frame\": 0}\n", "s.txt:1: \"frame\""},
        {"{\"jump\": true}\n", "s.txt:1: unknown field \"jump\""},
        {"press Space\n", "s.txt:1: not a JSON object"},
        {"[1, 2]\n", "s.txt:1: a frame must be a JSON object"},
        // Values outside the documented ranges are refused, not clamped.
        {"{\"stick\": 1.5}\n", "s.txt:1: \"stick\" must be a number from -1 to 1"},
        {"{\"stickY\": -1e39}\n", "s.txt:1: \"stickY\" must be a number from -1 to 1"},
        {"{\"mouse\": [1e300, 0]}\n", "s.txt:1: \"mouse\" must be [x, y]"},
        {"{\"frame\": 100000001}\n", "s.txt:1: \"frame\" must be a frame number after the previous line's (1 or "
                                   "later, at most 100000000)"},
        // A NUL byte does not end the line early.
        {std::string("{\"press\": [\"A\"]}\0{\"jump\": 1}\n", 29), "s.txt:1: holds a NUL byte"},
        {"\n\n[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[\n", "s.txt:3: not a JSON object: it nests deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(eng::InputScript::parse(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(InputScriptFile, AMissingFileIsAnError) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(eng::InputScript::load((dir.path() / "none.txt").string(), error));
    EXPECT_NE(error.find("cannot read input script"), std::string::npos);

    // The counterpart: a readable file in the same folder loads, and its final newline does not
    // add a second, blank frame.
    testing_support::writeFile(dir.path() / "ok.txt", "{\"press\": [\"A\"]}\n");
    auto script = eng::InputScript::load((dir.path() / "ok.txt").string(), error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->size(), 1u);
}

TEST(InputScriptFile, ALongWaitCostsNoMemoryAndPlaysBackAsEmptyFrames) {
    std::string error;
    auto script = eng::InputScript::parse("{\"frame\": 100000000, \"press\": [\"A\"]}\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    // size counts the frames still to play, waits included: 99999999 empty ones and then the
    // press. The number is the highest the format takes.
    EXPECT_EQ(script->size(), 100000000u);
    // Each next uses up one frame, so after 1000 calls the size has dropped by 1000, with the
    // press still far ahead.
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(script->next().events.empty());
    EXPECT_EQ(script->size(), 100000000u - 1000u);
}

TEST(InputScriptFile, OnlyARegularFileOfBoundedSizeIsRead) {
    testing_support::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO that has no writer normally blocks, and /dev/zero has no end, so the kind of
    // file must be settled before any reading.
    for (const std::string& path : {dir.str(), std::string("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(eng::InputScript::load(path, error));
        EXPECT_NE(error.find("Not a regular file"), std::string::npos) << error;
    }
    // One byte over the limit. Newlines are valid content, just blank frames, so only the size can
    // be the reason for the refusal.
    testing_support::writeFile(dir.path() / "big.txt", std::string(eng::InputScript::kMaxFileBytes + 1, '\n'));
    std::string error;
    EXPECT_FALSE(eng::InputScript::load((dir.path() / "big.txt").string(), error));
    EXPECT_NE(error.find("is larger than"), std::string::npos) << error;
}
