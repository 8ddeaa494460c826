// Test behaviours and modules that write what happens into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace core_test {

using Journal = std::vector<std::string>;

class Recorder : public eng::Behaviour {
public:
    Journal* journal = nullptr;
    std::string label = "r";
    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onStep() override { note("step"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onQuit() override { note("quit"); }
};

// Stands in for the physics, UI and drawing layers to show where their slots fall.
class SlotRecorder : public eng::Module {
public:
    explicit SlotRecorder(Journal& j) : journal(j) {}
    Journal& journal;
    void frameStart() override { journal.push_back("input"); }
    void physicsStep(float) override { journal.push_back("world-step"); }
    void uiEvents() override { journal.push_back("ui"); }
    void draw() override { journal.push_back("draw"); }
};

inline Recorder& addRecorder(eng::Engine& e, Journal& j, const std::string& label, eng::Object* parent = nullptr) {
    eng::Object& o = e.createObject(label, parent);
    auto& r = o.addComponent<Recorder>();
    // Fields are set after creation here, so the creation line carries the default label.
    r.journal = &j;
    r.label = label;
    return r;
}

}  // namespace core_test
