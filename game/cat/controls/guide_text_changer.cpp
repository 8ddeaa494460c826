/*
 * Works once, at start: it looks for a named controller, then matches the scene and object names
 * against fixed cases to destroy the object or replace its text. Scenes not named here are left
 * unchanged.
 */
#include "game/cat/controls/guide_text_changer.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"

namespace game {

void GuideTextChanger::onStart() {
    eng::Engine& e = engine();
    // A controller counts when the list has a first entry with a name.
    const auto* input = e.module<eng::Input>();
    const bool controllerPresent =
        input && !input->connectedControllers().empty() && !input->connectedControllers().front().empty();
    const std::string& scene = e.activeSceneName();
    const std::string& name = object().name();

    if (scene == "W1L1") {
        const bool keyboardHint = name == "Guide Text 2" || name == "Guide Text 3/1" || name == "Guide Text";
        // Equal means a mismatch: a keyboard hint with a controller present, or another object
        // without one.
        if (keyboardHint == controllerPresent) e.destroy(object());
    }
    if (controllerPresent) {
        std::string_view label;
        if (scene == "W2L1") label = "       LB";
        else if (scene == "W4L1") label = "B";
        else if (scene == "W6L2") label = "X";
        // The label stays empty in scenes not listed above, which keeps the object's existing
        // text.
        if (!label.empty())
            if (auto* t = object().getComponent<eng::ui::Text>()) t->text = std::string(label);
    }
    if (scene == "W9L7") {
        if (name == "Guide Text Fly Controller" && !controllerPresent) e.destroy(object());
        if (name == "Guide Text Fly" && controllerPresent) e.destroy(object());
    }
}

}  // namespace game
