/*
 * Runs the UI's part of a frame: uiEvents() reads input, lays out the canvases and passes both to
 * the current event system, then drawing goes through renderer overlays. The components register
 * themselves here as raw pointers, so they must be taken out before they are destroyed. The stored
 * layouts also point at canvases and graphics, which is why removals clear them.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate.h"
#include "engine/ui/ui_draw.h"

namespace eng::ui {

UiModule::UiModule(Engine& engine)
    : engine_(engine), input_(makeDeviceInput()), immediate_(std::make_unique<ImmediateGui>()) {}

// The overlay callbacks capture this module, so they must go before it does.
UiModule::~UiModule() { disconnectRenderer(engine_, overlays_); }

Vec2 UiModule::screenSize() const {
    Vec2 s;
    if (rendererScreenSize(engine_, s)) return s;
    return screen_;
}

// The returned reference points into input_ and dies when the input is next replaced.
ScriptedUiInput& UiModule::useScriptedInput() {
    auto s = std::make_unique<ScriptedUiInput>();
    ScriptedUiInput& r = *s;
    input_ = std::move(s);
    return r;
}

void UiModule::layout() {
    std::vector<Canvas*> order = canvases_;
    // Canvases with equal order keep their registration order: A, B, C with orders 1, 0, 1 become
    // B, A, C. Sorting a copy leaves canvases_ as registered.
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    layouts_.resize(order.size());
    Vec2 screen = screenSize();
    for (size_t i = 0; i < order.size(); ++i) LayoutPass::run(*order[i], screen, layouts_[i]);
}

Object* UiModule::raycast(Vec2 screenPoint) {
    layout();
    return raycastLaidOut(screenPoint);
}

Object* UiModule::raycastLaidOut(Vec2 screenPoint) const {
    // Both loops run backwards because what is drawn last lies on top.
    for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it) {
        const Canvas& c = *it->canvas;
        if (!c.object().activeInHierarchy()) continue;
        Vec2 p = c.screenToCanvas(screenPoint);
        for (auto g = it->graphics.rbegin(); g != it->graphics.rend(); ++g) {
            if (!g->graphic->raycastTarget || !g->graphic->isActiveAndEnabled()) continue;
            if (g->clipped && !rectContains(g->clip, p)) continue;
            Affine2 inv;
            // The clip is tested in canvas space, but the rect in the graphic's own space, so
            // rotation is respected. A transform without an inverse, such as zero scale, cannot be
            // hit.
            if (!g->toCanvas.inverse(inv)) continue;
            if (rectContains(g->rect, inv.apply(p))) return &g->graphic->object();
        }
    }
    return nullptr;
}

EventSystem* UiModule::eventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

void UiModule::uiEvents() {
    connectRenderer();
    lastInput_ = input_ ? input_->read(engine_) : UiInputFrame{};
    // Must come before process(), so that hit tests see this frame's positions.
    layout();
    if (EventSystem* es = eventSystem()) es->process(lastInput_, *this);
}

void UiModule::draw() {
    connectRenderer();
    // Without a drawing layer, or with its drawing switched off, the immediate-mode pass still
    // runs, so its handlers work headless and in runs that skip drawing.
    if (!rendererConnected_ || !rendererDraws(engine_)) runImmediate(false, nullptr);
}

void UiModule::connectRenderer() {
    // Tried again on each call until the renderer is ready; the flag then prevents a second pair
    // of overlays.
    if (rendererConnected_) return;
    rendererConnected_ = connectToRenderer(
        engine_, overlays_, [this](void* sc) { drawCanvases(sc); }, [this](void* sc) { runImmediate(true, sc); });
}

void UiModule::drawCanvases(void* sc) {
    // Laid out again so that changes made since uiEvents() are drawn.
    layout();
    for (const CanvasLayout& l : layouts_) drawCanvasLayout(engine_, l, sc, missingSprites_);
}

void UiModule::runImmediate(bool drawToScreen, void* sc) {
    // Once per engine frame, whatever calls it.
    uint64_t frame = engine_.time().frameCount();
    // Frame 0 is exempt because immediateFrame_ also starts at 0 and would look already run.
    if (frame == immediateFrame_ && frame != 0) return;
    immediateFrame_ = frame;
    // No immediate-mode behaviour and no scripted press to resolve: the pass would do nothing.
    if (immediates_.empty() && !immediate_->pressPending()) {
        immediate_->skipFrame();
        return;
    }
    // A separate list, so that a handler adding or removing behaviours does not disturb the
    // iteration.
    std::vector<Ref<Component>> users;
    for (ImmediateBehaviour* b : immediates_) users.emplace_back(b);
    immediate_->runFrame(engine_, screenSize(), lastInput_, users, drawToScreen ? sc : nullptr);
}

void UiModule::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UiModule::removeCanvas(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
    for (auto& l : layouts_)
        if (l.canvas == &c) {
            l.canvas = nullptr;
            l.graphics.clear();
        }
    layouts_.erase(std::remove_if(layouts_.begin(), layouts_.end(), [](const CanvasLayout& l) { return !l.canvas; }),
                   layouts_.end());
}

// Empties every list instead of searching for the graphic; raycastLaidOut() finds nothing until
// the next layout().
void UiModule::graphicRemoved() {
    for (auto& l : layouts_) l.graphics.clear();
}

void UiModule::eventSystemEnabled(EventSystem& es, bool on) {
    // Erasing first avoids duplicates and makes a re-enabled system current: with A, B listed,
    // enabling A gives B, A. Disabling the last one hands over to the one before it.
    eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), &es), eventSystems_.end());
    if (on) eventSystems_.push_back(&es);
}

void UiModule::addImmediate(ImmediateBehaviour& b) {
    if (std::find(immediates_.begin(), immediates_.end(), &b) == immediates_.end()) immediates_.push_back(&b);
}

void UiModule::removeImmediate(ImmediateBehaviour& b) {
    immediates_.erase(std::remove(immediates_.begin(), immediates_.end(), &b), immediates_.end());
}

}  // namespace eng::ui
