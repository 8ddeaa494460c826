// One 1280x720 frame of 500 sprites drawn headless, with and without a second camera that blurs
// its picture on a quarter-size copy (four-tap draws) and cuts it out by a threshold.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Shrinks the picture to a quarter of its width and height with a four-tap draw, blurs it in three
// four-tap passes, copies it onto the output and draws it once more through a cut-out material
// into the current target.
class BlurCutout : public eng::ImageEffect {
public:
    eng::MaterialRef blur, cut;
    void onRenderImage(eng::RenderTexture& src, eng::RenderTexture* dst) override {
        eng::Render& r = *render();
        eng::Graphics& g = *graphics();
        if (!blur) {
            blur = eng::Material::create(r.shader("BlurFourTap"));
            cut = eng::Material::create(r.shader("AlphaCutout"));
            cut->setFloat("_Cutoff", 0.4f);
            cut->setColor({0.96f, 0.58f, 0.22f, 1});
        }
        auto taps = [](float o) { return std::array<eng::Vec2, 4>{eng::Vec2{-o, -o}, eng::Vec2{-o, o}, eng::Vec2{o, o}, eng::Vec2{o, -o}}; };
        int w = src.width() / 4, h = src.height() / 4;
        eng::RenderTexture* b = r.pool().acquire(w, h);
        g.blitMultiTap(src, b, *blur, taps(1.0f));
        for (int i = 0; i < 3; ++i) {
            eng::RenderTexture* b2 = r.pool().acquire(w, h);
            g.blitMultiTap(*b, b2, *blur, taps(0.5f + i * 1.0f));
            r.pool().release(b);
            b = b2;
        }
        g.blit(*b, dst);
        g.drawFullScreen(b, *cut);
        r.pool().release(b);
    }
};

std::unique_ptr<eng::Engine> scene(bool withBlob) {
    eng::EngineConfig cfg;
    cfg.assetsDir = GAME_ASSETS_DIR;
    auto e = std::make_unique<eng::Engine>(cfg);
    eng::RenderOptions o;
    o.headless = true;
    o.display.width = 1280;
    o.display.height = 720;
    o.assetsDir = cfg.assetsDir;
    auto& r = e->addModule<eng::Render>(*e, o);
    if (!r.ready()) return nullptr;
    auto camera = [&](const char* name, float depth, int32_t mask, eng::CameraClear clear, eng::Color bg) -> eng::Camera& {
        eng::Object& obj = e->createObject(name);
        obj.transform().setPosition({0, 0, -10});
        auto& c = obj.addComponent<eng::Camera>();
        c.projection = eng::Projection::Orthographic;
        c.orthographicSize = 5;
        c.depth = depth;
        c.cullingMask = mask;
        c.clearFlags = clear;
        c.backgroundColor = bg;
        return c;
    };
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f), c(0.2f, 1.0f), s(0.3f, 1.0f);
    const char* shapes[] = {"Square", "Circle", "Triangle", "RoundedSquare"};
    for (int i = 0; i < 500; ++i) {
        eng::Object& obj = e->createObject("Sprite");
        obj.setLayer(withBlob && i < 9 ? 9 : 0);
        obj.transform().setPosition({x(rng), y(rng), 0});
        float k = s(rng);
        obj.transform().setLocalScale({k, k, 1});
        auto& sr = obj.addComponent<eng::SpriteRenderer>();
        sr.sprite = r.sprite(shapes[i % 4]);
        sr.color = {c(rng), c(rng), c(rng), 1};
        sr.sortingOrder = i % 7;
    }
    if (withBlob) {
        // Like a level: the blob camera draws first, the level camera over it.
        camera("Blob Camera", 0, 1 << 9, eng::CameraClear::SolidColor, {0, 0, 0, 0}).object().addComponent<BlurCutout>();
        camera("Main Camera", 1, ~(1 << 9), eng::CameraClear::DepthOnly, {0, 0, 0, 1});
    } else {
        camera("Main Camera", 0, -1, eng::CameraClear::SolidColor, {0.1f, 0.1f, 0.15f, 1});
    }
    e->runFrames(3);
    return e;
}

void frame(benchmark::State& state, bool withBlob) {
    auto e = scene(withBlob);
    if (!e) {
        state.SkipWithError("no drawing context");
        return;
    }
    auto* r = e->module<eng::Render>();
    for (auto _ : state) {
        e->runFrame();
        r->finish();  // wait for the software renderer to finish the frame
    }
}

void BM_Frame500Sprites(benchmark::State& state) { frame(state, false); }
void BM_Frame500SpritesWithBlurCutout(benchmark::State& state) { frame(state, true); }

BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame500SpritesWithBlurCutout)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
