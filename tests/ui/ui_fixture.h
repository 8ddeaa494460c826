// A small headless UI world for the tests: an engine with the UI module fed by scripted input,
// a 1280x720 window, one canvas and the event system, and helpers that build controls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace ui_test {

// A behaviour with handler methods for bindings; it notes every call.
class MenuProbe : public eng::Behaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void LoadLevel(int n) { calls.push_back("LoadLevel " + std::to_string(n)); }
    void ChangeWorld(float w) { calls.push_back("ChangeWorld " + std::to_string(w)); }
    void ShowNews(bool b) { calls.push_back(std::string("ShowNews ") + (b ? "true" : "false")); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    static void describe(eng::TypeBuilder<MenuProbe>& t) {
        t.method("Ping", &MenuProbe::Ping);
        t.method("LoadLevel", &MenuProbe::LoadLevel);
        t.method("ChangeWorld", &MenuProbe::ChangeWorld);
        t.method("ShowNews", &MenuProbe::ShowNews);
        t.method("Say", &MenuProbe::Say);
    }
};

void registerTestTypes();

class UiFixture : public ::testing::Test {
protected:
    UiFixture();

    eng::Engine engine{testing_support::testConfig()};
    eng::ui::UiModule* ui = nullptr;
    eng::ui::ScriptedUiInput* input = nullptr;
    eng::Object* canvasObject = nullptr;
    eng::ui::Canvas* canvas = nullptr;
    eng::ui::EventSystem* events = nullptr;

    // A control with an image of `size` whose pivot sits `pos` from the canvas centre.
    template <class T>
    T& addControl(const std::string& name, eng::Vec2 pos, eng::Vec2 size = {200, 50}, eng::Object* parent = nullptr) {
        eng::Object& o = engine.createObject(name, parent ? parent : canvasObject);
        auto& r = eng::ui::requireRect(o);
        r.sizeDelta = size;
        r.setAnchoredPosition(pos);
        o.addComponent<eng::ui::Image>();
        return o.addComponent<T>();
    }
    // A window point (origin bottom left) at `pos` from the canvas centre.
    eng::Vec2 screenAt(eng::Vec2 pos) const { return eng::Vec2{640, 360} + pos; }

    void frame(int n = 1) { engine.runFrames(n); }
    void click(eng::Vec2 screenPoint);
    void move(eng::Vec2 direction);  // one frame with the direction held, then one released
    void submit();
    void cancel();
    std::string selectedName() const;
};

}  // namespace ui_test
