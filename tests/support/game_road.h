// The game as a player drives it, for whole-road tests: boot the edition's boot scene, run until
// a scene is active, click a named control, press a key, submit, with a fixed frame time and no
// sleeping. The settings and the save file live in a temporary folder; the log is captured; the
// browser and the process end are recorded instead of happening.
//
//   road::TestGame g({.platform = "linux:store"});
//   g.boot();
//   ASSERT_GT(g.runUntilScene("Main Menu", 700), 0);
//   g.click("Settings Button");
//
// Header-only, so every test program of the game can use it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/setup.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"
#include "game/game_types.h"
#include "tests/support/harness.h"

namespace road {

struct Options {
    std::string platform = "linux:store";  // a --platform id
    double frameTime = 1.0 / 60.0;
    // Draw through the real drawing layer (EGL, headless); off, the UI still lays out and takes
    // events, and frames are much cheaper.
    bool draw = false;
    // The game's own engine with drawing skipped, as `--headless --no-draw` runs it: the level
    // files are scenes (off, a level's name finds its stand-in room) and the camera sees the
    // window's size. Implied by `draw`.
    bool levels = false;
};

class TestGame {
public:
    explicit TestGame(Options o = {}) : options_(std::move(o)) {
        eng::RunOptions run;
        run.headless = true;
        run.platform = options_.platform;
        run.frameTime = options_.frameTime;
        run.configDir = (dir_.path() / "config").string();
        run.dataDir = (dir_.path() / "data").string();
        if (options_.draw || options_.levels) {
            run.noDraw = !options_.draw;
            std::string error;
            engine_ = app::makeEngine(run, error);
            if (!engine_) ADD_FAILURE() << error;
        } else {
            engine_ = makeUndrawnEngine(run);
        }
        if (!engine_) return;
        platform().setUrlOpener([this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        });
        platform().setProcessEnder([this](int status) {
            processEnds.push_back(status);
            engine_->quit();
        });
    }

    eng::Engine& e() { return *engine_; }
    eng::Platform& platform() { return *engine_->module<eng::Platform>(); }
    eng::Settings& settings() { return platform().settings(); }
    eng::Input& input() { return *engine_->module<eng::Input>(); }
    eng::Audio& audio() { return *engine_->module<eng::Audio>(); }
    const std::filesystem::path& folder() const { return dir_.path(); }
    std::string scene() const { return engine_->activeSceneName(); }
    eng::Object* find(std::string_view name) const { return engine_->find(name); }
    eng::Object* selected() const {
        auto* es = eng::ui::EventSystem::find(*engine_);
        return es ? es->selected() : nullptr;
    }
    std::string selectedName() const {
        eng::Object* o = selected();
        return o ? o->name() : std::string("(nothing)");
    }

    // The run-long objects, then the edition's boot scene.
    void boot() {
        app::createPersistentObjects(*engine_);
        ASSERT_TRUE(engine_->loadSceneNow(app::bootScene(*engine_)));
    }
    // Straight into a scene (the run-long objects first, as at boot).
    void start(const std::string& sceneName) {
        app::createPersistentObjects(*engine_);
        ASSERT_TRUE(engine_->loadSceneNow(sceneName));
    }

    void runFrames(int n) {
        for (int i = 0; i < n && !engine_->quitRequested(); ++i) frame();
    }
    void frame() {
        engine_->runFrame(options_.frameTime);
        ++frames;
    }
    // Frames until pred holds (checked after each frame); the frames taken, or -1 after maxFrames.
    int runUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            frame();
            if (pred()) return i;
            if (engine_->quitRequested()) return -1;
        }
        return -1;
    }
    int runUntilScene(std::string_view name, int maxFrames) {
        return runUntil([&] { return engine_->activeSceneName() == name; }, maxFrames);
    }

    void setControllers(std::vector<std::string> names) {
        input().script().push(eng::InputFrame().setControllers(std::move(names)));
        frame();
    }
    // A key pressed in one frame and let go in the next (the UI moves on held directions).
    void press(eng::Key k) {
        input().script().push(eng::InputFrame().press(k));
        input().script().push(eng::InputFrame().release(k));
        frame();
        frame();
    }
    // Error and exception lines, leaving out the first run's note that there is no save file yet.
    std::vector<std::string> failures() const {
        std::vector<std::string> out;
        for (const auto& [kind, text] : log.lines)
            if ((kind == eng::LogKind::Error || kind == eng::LogKind::Exception) &&
                text.find("Could not read the save file") == std::string::npos)
                out.push_back(text);
        return out;
    }
    void submit() { press(eng::Key::Return); }
    void cancel() { press(eng::Key::Escape); }

    // The window point of the centre of a UI element (laid out now).
    eng::Vec2 screenPointOf(eng::Object& o) {
        engine_->module<eng::ui::UiModule>()->layout();
        auto* r = o.getComponent<eng::ui::UiRect>();
        if (!r || !r->canvas()) {
            ADD_FAILURE() << "\"" << o.name() << "\" is not laid out on a canvas";
            return {};
        }
        eng::Vec2 centre = r->toCanvas().apply(r->rect().center());
        return r->canvas()->canvasToScreen(centre);
    }
    // A left-button click on the named control: pressed in one frame, released in the next.
    bool click(std::string_view name) {
        eng::Object* o = engine_->find(name);
        if (!o) {
            ADD_FAILURE() << "no active object \"" << name << "\" to click";
            return false;
        }
        eng::Vec2 p = screenPointOf(*o);
        input().script().push(eng::InputFrame().setMouse(p).pressMouse(0));
        input().script().push(eng::InputFrame().releaseMouse(0));
        frame();
        frame();
        return true;
    }

    testing_support::LogCapture log;
    std::vector<std::string> openedUrls;
    std::vector<int> processEnds;
    int frames = 0;

private:
    static std::unique_ptr<eng::Engine> makeUndrawnEngine(const eng::RunOptions& run) {
        app::registerAllTypes();
        std::string error;
        auto identity = eng::parsePlatformId(run.platform, error);
        if (!identity) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        auto e = std::make_unique<eng::Engine>(testing_support::testConfig(run.frameTime));
        e->addModule<eng::Platform>(*e, eng::PlatformOptions{*identity, run.configDir, run.dataDir, "test"});
        e->addModule<eng::Input>(*e, eng::InputConfig{false});
        eng::AudioConfig audio;
        audio.output = eng::AudioConfig::Output::Loopback;
        e->addModule<eng::Audio>(*e, audio);
        e->addModule<eng::ui::UiModule>(*e);
        game::configureCatPhysics(e->addModule<eng::Physics2D>(*e));
        return e;
    }

    Options options_;
    testing_support::TempDir dir_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace road
