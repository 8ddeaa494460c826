#include "app/setup.h"

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_module.h"
#include "game/flow/levels/level_file.h"
#include "game/game_types.h"
#include "game/shared/names.h"

namespace app {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Each layer registers its component types here.
    eng::registerRenderTypes();
    eng::registerInputTypes();
    eng::registerAudioTypes();
    eng::registerPhysicsTypes();
    eng::registerUiTypes();
    game::registerGameTypes();
}

std::string bootScene(const eng::Engine& engine) {
    const auto* platform = engine.module<eng::Platform>();
    if (platform && platform->identity().webPlayer) return std::string(game::names::kWebBootScene);
    const bool marked = !platform || platform->identity().isMobile() || platform->identity().isStoreEdition();
    return std::string(marked ? game::names::kBootScene : game::names::kPlainBootScene);
}

void createPersistentObjects(eng::Engine& engine) {
    if (engine.hasTemplate("Progress Holder")) engine.instantiate("Progress Holder");
    // The key bindings: created once per run, before the first scene, and kept from then on.
    if (engine.hasTemplate("Player Controls Manager"))
        if (eng::Object* bindings = engine.instantiate("Player Controls Manager")) bindings->setName("Player Controls Manager");
}

std::unique_ptr<eng::Engine> makeEngine(const eng::RunOptions& options, std::string& error) {
    registerAllTypes();
    eng::EngineConfig config;
    config.assetsDir = GAME_ASSETS_DIR;
    config.frameTime = options.frameTime > 0 ? options.frameTime : 1.0 / 60.0;
    if (options.seed) config.seed = *options.seed;
    auto identity = eng::parsePlatformId(options.platform, error);
    if (!identity) return nullptr;
    auto engine = std::make_unique<eng::Engine>(config);
    game::levels::registerLevels(*engine);
    // Scenes and templates are found by name, so two files of one name stop the start.
    if (!engine->startupErrors().empty()) {
        error = engine->startupErrors().front();
        for (size_t i = 1; i < engine->startupErrors().size(); ++i) error += "; " + engine->startupErrors()[i];
        return nullptr;
    }
    auto& platform = engine->addModule<eng::Platform>(
        *engine, eng::PlatformOptions{*identity, options.configDir, options.dataDir, "nine-lives-platformer"});
    platform.setServiceAddress("news", options.newsServer);
    platform.setServiceAddress("backend", options.backendServer);
    // The ads stand-in shows a placard of its own while an advert "plays".
    if (auto* ads = dynamic_cast<eng::LocalAdsService*>(&platform.ads())) {
        eng::Engine* e = engine.get();
        auto shown = std::make_shared<eng::Ref<eng::Object>>();
        ads->presenter = [e, shown](bool showing, const std::string&) {
            if (showing && e->hasTemplate("Advert Stand-in")) {
                if (eng::Object* o = e->instantiate("Advert Stand-in")) {
                    e->keepAlive(*o);
                    *shown = o;
                }
            } else if (eng::Object* o = shown->get()) {
                e->destroy(*o);
            }
        };
    }
    // The web edition's page, played from a script of its messages.
    if (!options.pageScript.empty()) {
        auto page = eng::ScriptedHostPage::load(options.pageScript, error);
        if (!page) return nullptr;
        platform.setHostPage(std::make_shared<eng::ScriptedHostPage>(std::move(*page)));
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page around the game answers its calls and sends its messages.
    else if (identity->webPlayer) {
        platform.setHostPage(std::make_shared<eng::BrowserHostPage>());
    }
#endif
    // Each layer installs its module here.
    // Drawing first: the window exists before input reads its events. Headless runs draw on an
    // EGL surfaceless context and need no display.
    eng::RenderOptions render;
    render.headless = options.headless;
    render.assetsDir = config.assetsDir;
    render.title = "Nine Lives";
    // Until a scene sets one, windows keep to 120 frames per second off phones and tablets, the
    // target the intro sets; phones and tablets keep the platform default (none).
    render.display.targetFrameRate = identity->isMobile() ? 0 : 120;
    // The window the player left: the platform's own stored size and full-screen flag, which the
    // settings panel keeps with every change. A size outside 2..16384 keeps the default.
    {
        const eng::Settings& stored = engine->module<eng::Platform>()->settings();
        const int w = stored.getInt(game::keys::kResolutionWidth);
        const int h = stored.getInt(game::keys::kResolutionHeight);
        if (w > 1 && h > 1 && w <= 16384 && h <= 16384) {
            render.display.width = w;
            render.display.height = h;
        }
        render.display.fullscreen = stored.getInt(game::keys::kFullscreenMode) == 1;
    }
#ifndef __EMSCRIPTEN__  // in the browser the window is the page's canvas
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (run with --headless)";
        return nullptr;
    }
#endif
    auto& renderer = engine->addModule<eng::Render>(*engine, render);
    if (!renderer.ready()) {
        error = renderer.error();
        return nullptr;
    }
    // --no-draw: the frames run in full, the drawing step does nothing.
    if (options.noDraw) renderer.setDrawing(false);
    // Input reads the frame's input in its frameStart (step 1); windowed runs read SDL events.
    auto& input = engine->addModule<eng::Input>(*engine, eng::InputConfig{!options.headless});
    if (!options.inputScript.empty()) {
        auto script = eng::InputScript::load(options.inputScript, error);
        if (!script) return nullptr;
        input.script() = std::move(*script);
    }
    // Headless runs never open a sound device: their sound goes to a loopback device.
    eng::AudioConfig audio;
    audio.output = options.headless ? eng::AudioConfig::Output::Loopback : eng::AudioConfig::Output::Auto;
    engine->addModule<eng::Audio>(*engine, audio);
    // The UI lays out and hit-tests its canvases in step 5 and draws through the drawing layer's
    // overlay passes (canvases, then immediate mode) whichever order the modules come in.
    engine->addModule<eng::ui::UiModule>(*engine);
    auto& physics = engine->addModule<eng::Physics2D>(*engine);
    game::configureCatPhysics(physics);
    (void)error;
    return engine;
}

}  // namespace app
