// Immediate-mode UI through Dear ImGui, drawn after the canvases. Behaviours derived from
// ImmediateBehaviour describe their labels, windows and buttons each pass in onImmediateGui;
// whatever is not inside a window goes into an automatic layout at the top left of the screen.
// Tests press a widget by its label with press(), without pixel positions.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_input.h"

struct ImGuiContext;

namespace eng::ui {

class ImmediateGui {
public:
    ImmediateGui();
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // ---- inside onImmediateGui
    void label(std::string_view text);
    // True in the pass in which the button was clicked (pressed and released over it).
    bool button(std::string_view text);
    // A window with this id and title at `rect` (pixels, origin at the top left of the screen);
    // `contents` adds its widgets.
    void window(int id, std::string_view title, Rect rect, const std::function<void()>& contents);
    // A window the user can drag by any part of it: placed at `rect` the first time, then where
    // it was dragged to; returns its rectangle after this pass.
    Rect dragWindow(int id, std::string_view title, Rect rect, const std::function<void()>& contents);
    // A borderless, untitled area at `rect` holding `contents` (recorded in windows() as "").
    void area(Rect rect, const std::function<void()>& contents);
    // The next widget goes on the same row as the last one.
    void sameLine();
    // The size of the screen of the current pass, in pixels.
    Vec2 screenSize() const { return screen_; }
    // A grid of buttons, one selected; returns the selection after this pass's clicks.
    int selectionGrid(int selected, const std::vector<std::string>& labels, int columns);
    // A horizontal slider from `left` to `right` (right may be the smaller); returns the new value.
    float horizontalSlider(float value, float left, float right);
    void space(float pixels);

    // ---- tests and tools
    // Presses the button (or grid cell) with this label: down in the next pass, up in the one after.
    void press(std::string_view label);
    bool pressPending() const { return !presses_.empty(); }
    // Labels and button texts drawn in the latest pass, in order.
    const std::vector<std::string>& drawnTexts() const { return drawnTexts_; }
    bool drew(std::string_view text) const;
    // Windows of the latest pass: "title" -> rectangle (top-left origin).
    const std::unordered_map<std::string, Rect>& windows() const { return windows_; }

    // ---- the UI module: one pass. `screenCanvas` is the drawing layer's, null when not drawing.
    void runFrame(Engine& engine, Vec2 screen, const UiInputFrame& in, const std::vector<Ref<Component>>& users,
                  void* screenCanvas);
    // A frame without a pass (no immediate-mode behaviour): nothing was drawn in it.
    void skipFrame();

private:
    void record(const std::string& text);
    ImGuiContext* context_ = nullptr;
    Vec2 screen_;
    bool inPass_ = false;
    bool glInitialised_ = false;
    int sliderCount_ = 0;
    std::unordered_map<std::string, Rect> rects_, nextRects_;  // widget label -> rectangle
    std::unordered_map<std::string, Rect> windows_;
    std::vector<std::string> drawnTexts_;
    struct Press {
        std::string label;
        int stage = 0;  // 0: waiting to go down, 1: down, to go up
        int waited = 0;
    };
    std::deque<Press> presses_;
};

class ImmediateBehaviour : public Behaviour {
public:
    // Called once per drawn frame while the behaviour is active and enabled.
    virtual void onImmediateGui(ImmediateGui& gui) = 0;
    void onAttached() override;
    void onDetaching() override;
};

}  // namespace eng::ui
