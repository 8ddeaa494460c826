// The UI layer: lays out the canvases, delivers the UI events of the frame (step 5) through the
// current event system, and draws the canvases and then the immediate-mode pass over the
// cameras through the drawing layer's overlay passes. Reach it with engine.module<eng::ui::UiModule>().
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_input.h"

namespace eng::ui {

class Canvas;
class EventSystem;
class ImmediateGui;
class ImmediateBehaviour;

class UiModule final : public Module {
public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;

    Engine& engine() const { return engine_; }

    // Window size in pixels: the drawing layer's when it is installed, else this one (tests).
    Vec2 screenSize() const;
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }

    // Where UI input comes from; the input layer's devices and script unless replaced.
    void setInput(std::unique_ptr<UiInput> input) { input_ = std::move(input); }
    // Replaces the input by a scripted one and returns it.
    ScriptedUiInput& useScriptedInput();
    const UiInputFrame& lastInput() const { return lastInput_; }

    // Lays out every canvas now. Results stay valid until the next removal point of the frame.
    void layout();
    const std::vector<CanvasLayout>& layouts() const { return layouts_; }
    // The object of the topmost graphic that takes pointer hits at this window point, or null
    // (lays out first).
    Object* raycast(Vec2 screenPoint);
    // The same on the latest layout.
    Object* raycastLaidOut(Vec2 screenPoint) const;

    EventSystem* eventSystem() const;
    ImmediateGui& immediate() { return *immediate_; }

    void uiEvents() override;
    void draw() override;

    // Registration (the components do this themselves).
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void eventSystemEnabled(EventSystem& es, bool on);
    void addImmediate(ImmediateBehaviour& b);
    // A graphic is leaving: the laid-out lists are dropped until the next layout.
    void graphicRemoved();
    void removeImmediate(ImmediateBehaviour& b);

private:
    void drawCanvases(void* screenCanvas);
    void runImmediate(bool drawToScreen, void* screenCanvas);
    void connectRenderer();

    Engine& engine_;
    Vec2 screen_{1280.0f, 720.0f};
    std::unique_ptr<UiInput> input_;
    UiInputFrame lastInput_;
    std::vector<Canvas*> canvases_;  // registration order
    std::vector<CanvasLayout> layouts_;  // drawing order
    std::vector<EventSystem*> eventSystems_;  // enabled ones; the last is current
    std::vector<ImmediateBehaviour*> immediates_;
    std::unique_ptr<ImmediateGui> immediate_;
    std::vector<int> overlays_;
    std::unordered_set<std::string> missingSprites_;
    bool rendererConnected_ = false;
    uint64_t immediateFrame_ = 0;
};

}  // namespace eng::ui
