/*
 * Turns the main level number of the active scene into a title and puts it in the text component,
 * if there is one.
 */
#include "game/presentation/world_look/level_intro_text.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "game/shared/scene_names.h"

namespace game {

std::string LevelIntroText::titleFor(std::string_view scene) {
    int n = scenes::mainLevelNumber(scene);
    if (n < 1) return {};
    // Counting from zero keeps a world's last level in that world: with ten levels per world, 30
    // gives 3-10, not 4-0.
    int w = (n - 1) / scenes::kLevelsPerWorld + 1, l = (n - 1) % scenes::kLevelsPerWorld + 1;
    return "Level " + std::to_string(w) + "-" + std::to_string(l);
}

void LevelIntroText::onStart() {
    std::string title = titleFor(engine().activeSceneName());
    if (title.empty()) return;
    if (auto* text = object().getComponent<eng::ui::Text>()) text->text = title;
}

void LevelIntroText::describe(eng::TypeBuilder<LevelIntroText>&) {}

}  // namespace game
