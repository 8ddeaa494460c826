// The UI events step of a menu-sized canvas: 12 panels of 25 buttons with labels (600 graphics),
// laid out and hit-tested each frame, with a held direction moving the focus.
#include <benchmark/benchmark.h>

#include "engine/ui/ui.h"

namespace {

// Builds one canvas tree, links its buttons into a single focus chain in creation order and
// selects the first. The benchmark then times the UI module's event step alone, not whole engine
// frames, against scripted input prepared beforehand.
void buildMenu(eng::Engine& e, std::vector<eng::ui::Button*>& buttons) {
    eng::Object& co = e.createObject("Canvas");
    co.addComponent<eng::ui::Canvas>();
    e.createObject("EventSystem").addComponent<eng::ui::EventSystem>();
    for (int p = 0; p < 12; ++p) {
        eng::Object& panel = e.createObject("Panel " + std::to_string(p), &co);
        eng::ui::requireRect(panel).sizeDelta = {1280, 720};
        for (int i = 0; i < 25; ++i) {
            eng::Object& b = e.createObject("Button " + std::to_string(i), &panel);
            auto& r = eng::ui::requireRect(b);
            r.sizeDelta = {200, 24};
            // Rows step by 25 for a height of 24, leaving a gap of 1; each panel shifts only 10
            // sideways, so panels overlap heavily. Panel 3, button 24 lands at (30, -300).
            r.setAnchoredPosition({static_cast<float>(p * 10), 300.0f - 25.0f * static_cast<float>(i)});
            b.addComponent<eng::ui::Image>();
            buttons.push_back(&b.addComponent<eng::ui::Button>());
            eng::Object& t = e.createObject("Text", &b);
            eng::ui::requireRect(t).sizeDelta = {180, 20};
            t.addComponent<eng::ui::Text>().text = "Level";
        }
    }
    // The chain crosses panels: button 24 leads down to 25, the next panel's first. Button 0's up
    // is itself, and the last button gets no links here.
    for (size_t i = 0; i + 1 < buttons.size(); ++i) {
        eng::ui::Navigation n;
        n.down = buttons[i + 1];
        n.up = buttons[i > 0 ? i - 1 : 0];
        buttons[i]->setNavigation(n);
    }
    buttons[0]->select();
}

void BM_UiEventsOf600Graphics(benchmark::State& state) {
    eng::EngineConfig cfg;
    cfg.frameTime = 1.0 / 120.0;
    eng::Engine e(cfg);
    auto& ui = e.addModule<eng::ui::UiModule>(e);
    auto& input = ui.useScriptedInput();
    std::vector<eng::ui::Button*> buttons;
    buildMenu(e, buttons);
    // Written once outside the timed loop, so preparing input adds nothing to the measurement.
    input.next.pointerPresent = true;
    input.next.pointer = {700, 400};
    input.next.move = {0, -1};
    for (auto _ : state) ui.uiEvents();
}
BENCHMARK(BM_UiEventsOf600Graphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
