/*
 * Runs one Dear ImGui pass per frame in a private context and records what was drawn. runFrame
 * feeds the input, opens the frame and a full-screen layout window, then calls each active user,
 * whose widget calls work only while inPass_ is set. Each label, button and grid cell stores its
 * rectangle in nextRects_, which becomes rects_ when the pass ends. A scripted press therefore
 * aims at where its label stood in the pass before.
 */
#include "engine/ui/immediate.h"

#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>
#include <algorithm>
#include <cfloat>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_module.h"

namespace eng::ui {

namespace {

// Makes this GUI's context current for the scope, restoring the previous one after.
class ContextScope {
public:
    // Every ImGui call works on a global current context, so the old one is put back even when the
    // scope ends by an exception.
    explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

}  // namespace

// The context that was current before is restored at the end, so creating this GUI does not
// redirect another user's ImGui calls. Null file names keep ImGui from writing its settings and
// log files.
ImmediateGui::ImmediateGui() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The font atlas is built here on the CPU, so a pass can measure text even when no OpenGL back
    // end is ever started.
    io.Fonts->Build();
    ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // The back end keeps its data in the current context, so it must shut down while context_ is
    // current and before it is destroyed.
    if (glInitialised_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    // Never leave a destroyed context current: ImGui's allocator reads the current one.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

// Reads the rectangle of the last ImGui item, so it must be called directly after the widget. With
// equal labels in one pass, drawnTexts_ keeps each of them but nextRects_ only the last rectangle,
// which is the one a scripted press hits.
void ImmediateGui::record(const std::string& text) {
    drawnTexts_.push_back(text);
    ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    nextRects_[text] = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ImmediateGui::label(std::string_view text) {
    if (!inPass_) return;
    std::string s(text);
    ImGui::TextUnformatted(s.c_str(), s.c_str() + s.size());
    record(s);
}

bool ImmediateGui::button(std::string_view text) {
    if (!inPass_) return false;
    // ImGui needs a terminated string, which a string_view does not promise, hence the copy.
    std::string s(text);
    bool clicked = ImGui::Button(s.c_str());
    record(s);
    return clicked;
}

namespace {

// Adds a begun window's contents (when it is open) and ends it, also when the contents throw.
void endWindow(bool open, const std::function<void()>& contents) {
    // ImGui wants an End for every Begin, even one that returned false; a missing End would leave
    // later widgets in the wrong window.
    try {
        if (open && contents) contents();
    } catch (...) {
        ImGui::End();
        throw;
    }
    ImGui::End();
}

}  // namespace

void ImmediateGui::window(int id, std::string_view title, Rect rect, const std::function<void()>& contents) {
    if (!inPass_) return;
    // ImGui hides what follows "##" but counts it in the window's identity: title "Stats" with id
    // 3 becomes "Stats##3" and shows as "Stats".
    std::string name = std::string(title) + "##" + std::to_string(id);
    ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({rect.width, rect.height}, ImGuiCond_Always);
    bool open = ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    // Recorded by title without the id, so of two windows sharing a title the later one stays in
    // the map.
    windows_[std::string(title)] = rect;
    endWindow(open, contents);
}

Rect ImmediateGui::dragWindow(int id, std::string_view title, Rect rect, const std::function<void()>& contents) {
    if (!inPass_) return rect;
    std::string name = std::string(title) + "##" + std::to_string(id);
    // The position applies only when the window appears; after that ImGui keeps it where the user
    // dragged it. The size follows the caller in each pass.
    ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({rect.width, rect.height}, ImGuiCond_Always);
    bool open = ImGui::Begin(name.c_str(), nullptr,
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings);
    // Must be read before endWindow, while this window is still the current one.
    ImVec2 at = ImGui::GetWindowPos();
    Rect now{at.x, at.y, rect.width, rect.height};
    windows_[std::string(title)] = now;
    endWindow(open, contents);
    return now;
}

void ImmediateGui::area(Rect rect, const std::function<void()>& contents) {
    if (!inPass_) return;
    // The identity comes from the corner cut to whole pixels: (10.7, 20.2) gives "##area10_20".
    // Areas with the same whole-pixel corner add to one ImGui window.
    std::string name = "##area" + std::to_string(static_cast<int>(rect.x)) + "_" + std::to_string(static_cast<int>(rect.y));
    ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({rect.width, rect.height}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs);
    windows_[""] = rect;
    endWindow(true, contents);
}

void ImmediateGui::sameLine() {
    if (inPass_) ImGui::SameLine();
}

int ImmediateGui::selectionGrid(int selected, const std::vector<std::string>& labels, int columns) {
    if (!inPass_) return selected;
    // Keeps the modulo below from dividing by zero.
    if (columns < 1) columns = 1;
    int result = selected;
    for (size_t i = 0; i < labels.size(); ++i) {
        // With 3 columns, cells 0, 3 and 6 start a new row and the others continue the current
        // one.
        if (i % static_cast<size_t>(columns) != 0) ImGui::SameLine();
        // Compared with the selection passed in, so a click moves the highlight only once the
        // caller passes the new value back. It also decides both the colour push and its pop,
        // which must stay paired.
        bool isSel = static_cast<int>(i) == selected;
        if (isSel) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        // The index in the ID stack keeps cells with equal labels apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(labels[i].c_str())) result = static_cast<int>(i);
        ImGui::PopID();
        if (isSel) ImGui::PopStyleColor();
        record(labels[i]);
    }
    return result;
}

float ImmediateGui::horizontalSlider(float value, float left, float right) {
    if (!inPass_) return value;
    // A slider is identified by its order in the pass, so a drag holds on to the same slider only
    // while the number of sliders before it does not change.
    std::string id = "##slider" + std::to_string(sliderCount_++);
    float v = value;
    ImGui::SliderFloat(id.c_str(), &v, left, right);
    return v;
}

void ImmediateGui::space(float pixels) {
    if (inPass_ && pixels > 0) ImGui::Dummy({1.0f, pixels});
}

void ImmediateGui::press(std::string_view label) { presses_.push_back({std::string(label), 0, 0}); }

bool ImmediateGui::drew(std::string_view text) const {
    for (auto& t : drawnTexts_)
        if (t == text) return true;
    return false;
}

void ImmediateGui::runFrame(Engine& engine, Vec2 screen, const UiInputFrame& in, const std::vector<Ref<Component>>& users,
                            void* screenCanvas) {
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
    screen_ = screen;
    float dt = engine.time().unscaledDeltaTime();
    // ImGui requires a positive time step, so a paused or first frame counts as 1/60 second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;

    // Pointer: a scripted press wins over the mouse. ImGui counts y from the top.
    bool scripted = false;
    if (!presses_.empty()) {
        Press& p = presses_.front();
        // rects_ still holds the previous pass here. A label missing from it makes the press wait,
        // and the third such pass drops it with a warning.
        auto it = rects_.find(p.label);
        if (it != rects_.end()) {
            Vec2 c = it->second.center();
            io.MousePos = {c.x, c.y};
            // Stage 0 sends the button down and stage 1 sends it up at the same label, after which
            // the press is removed. ImGui reports a click only on the release, so the two passes
            // are needed.
            io.MouseDown[0] = p.stage == 0;
            scripted = true;
            if (++p.stage == 2) presses_.pop_front();
        } else if (++p.waited > 2) {
            log::warning("Immediate-mode press: no widget \"" + printable(p.label) + "\" was drawn");
            presses_.pop_front();
        }
    }
    if (!scripted) {
        // The input counts y from the bottom: at height 720, y 700 becomes 20. ImGui takes
        // -FLT_MAX as no mouse.
        io.MousePos = in.pointerPresent ? ImVec2(in.pointer.x, io.DisplaySize.y - in.pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
        io.MouseDown[0] = in.pointerHeld;
    }

    // Waits for the first pass that draws, and is tried again in later ones while it fails.
    // Without it the pass still runs and records widgets.
    if (screenCanvas && !glInitialised_) {
        glInitialised_ = ImGui_ImplOpenGL3_Init(
#ifdef __EMSCRIPTEN__
            "#version 300 es"
#else
            "#version 330 core"
#endif
        );
        if (!glInitialised_) log::error("Immediate-mode UI: the OpenGL back end did not start; nothing is drawn");
    }
    bool drawing = screenCanvas && glInitialised_;
    if (drawing) ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    inPass_ = true;
    sliderCount_ = 0;
    drawnTexts_.clear();
    windows_.clear();
    nextRects_.clear();

    // The automatic layout: a see-through window over the whole screen, behind the others.
    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::Begin("##layout", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove);
    for (const Ref<Component>& r : users) {
        auto* b = dynamic_cast<ImmediateBehaviour*>(r.get());
        if (!b || !b->isActiveAndEnabled()) continue;
        engine.guarded(b, "onImmediateGui", [&] { b->onImmediateGui(*this); });
    }
    ImGui::End();
    inPass_ = false;
    // From here on the rectangles of this pass serve the next pass's scripted presses.
    rects_.swap(nextRects_);
    ImGui::Render();
    if (drawing) {
        // Flushed before ImGui draws, so that the immediate-mode UI lands on top.
        flushScreenCanvas(screenCanvas);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
}

// Forgets the rectangles too, so a waiting press cannot aim at a widget from an earlier pass.
void ImmediateGui::skipFrame() {
    drawnTexts_.clear();
    windows_.clear();
    rects_.clear();
}

// Registers regardless of the enabled state, which runFrame checks in each pass. Without a UI
// module the behaviour is simply not called.
void ImmediateBehaviour::onAttached() {
    if (UiModule* m = engine().module<UiModule>()) m->addImmediate(*this);
}

void ImmediateBehaviour::onDetaching() {
    if (UiModule* m = engine().module<UiModule>()) m->removeImmediate(*this);
}

}  // namespace eng::ui
