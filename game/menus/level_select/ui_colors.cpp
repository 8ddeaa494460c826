/*
 * Fades the level select's images, sprites and camera background towards a primary and a secondary
 * target colour. The start-up looks up three sprites, keeps the first one's colour as the one to
 * return to, and hides the canvas. Each step then works in a fixed order: it moves the camera,
 * moves the graphics, and last picks the targets and speed of the following step from the pack and
 * world held by LevelSelectMenu. A new selection or a set fadeToDefault therefore shows one step
 * later.
 */
#include "game/menus/level_select/ui_colors.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/menus/level_select/level_select_menu.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

// Fills both tables for worlds 1 to 9, where world w uses index w - 1: world 4, for example, takes
// the greens at index 3. These are defaults; describe registers every entry as a field that loaded
// data can replace.
UIColors::UIColors() {
    levelColor = {eng::Color{0.1019608f, 0.6470588f, 0.8666667f, 1}, eng::Color{0.2412414f, 0.748f, 0.7132353f, 1},
                  eng::Color{0.07f, 0.794f, 0.55f, 1},           eng::Color{0.383f, 1.0f, 0.201f, 1},
                  eng::Color{0.527f, 0.33f, 0.735f, 1},          eng::Color{0.875f, 0.29f, 0.29f, 1},
                  eng::Color{0.941f, 0.443f, 0.277f, 1},         eng::Color{0.528f, 0.779f, 0.287f, 1},
                  eng::Color{0.1f, 0.1f, 0.1f, 1}};
    levelColorSecondary = {eng::Color{0.05f, 0.55f, 0.7f, 1}, eng::Color{0.1f, 0.6f, 0.55f, 1},
                           eng::Color{0.055f, 0.6f, 0.25f, 1}, eng::Color{0.2f, 0.7f, 0.2f, 1},
                           eng::Color{0.4f, 0.2f, 0.6f, 1},    eng::Color{0.7f, 0.2f, 0.2f, 1},
                           eng::Color{0.7f, 0.32f, 0.2f, 1},   eng::Color{0.4f, 0.56f, 0.2f, 1},
                           eng::Color{0.2f, 0.2f, 0.2f, 1}};
}

void UIColors::onStart() {
    eng::Engine& e = engine();
    const std::string_view names[] = {names::kPrimaryColor1, names::kPrimaryColor2, names::kPrimaryColor3};
    eng::Ref<eng::SpriteRenderer>* sprites[] = {&pC1, &pC2, &pC3};
    for (int i = 0; i < 3; ++i) {
        *sprites[i] = findComponent<eng::SpriteRenderer>(e, names[i]);
        // An object that exists without the component is reported as lacking a SpriteRenderer, an
        // absent object with an empty component name.
        if (!*sprites[i]) reportMissing(*this, names[i], e.find(names[i]) ? "SpriteRenderer" : "");
    }
    // Taken before onStep begins to overwrite the sprite's colour. Without the first sprite the
    // start colour keeps its initial zeros.
    if (eng::SpriteRenderer* first = pC1.get()) startColor = first->color;

    levelSelectCanvas = e.find(names::kLevelSelectCanvas);
    if (eng::Object* canvas = levelSelectCanvas.get())
        canvas->setActive(false);
    else
        reportMissing(*this, names::kLevelSelectCanvas);
}

namespace {

// Covers the fraction t of the remaining distance, so repeated calls slow down near the target: at
// 0.015 a channel going from 0 to 1 reads 0.015, then about 0.0298. A null pointer is skipped,
// which lets callers pass r.get() unchecked.
void fade(eng::ui::Image* image, eng::Color target, float t) {
    if (image) image->color = eng::lerp(image->color, target, t);
}

void fade(eng::SpriteRenderer* sprite, eng::Color target, float t) {
    if (sprite) sprite->color = eng::lerp(sprite->color, target, t);
}

}  // namespace

void UIColors::onStep() {
    const float t = fadeSpeed;

    // 1. The camera, only while the pack list's background has not reached the secondary colour.
    eng::ui::Image* packBackground = packSelectBackground.get();
    // The fades close only a fraction of the gap, so an exact comparison might never hold. With no
    // pack background the flag stays false and the camera keeps fading. The colour is read before
    // this step's fade, so the camera still moves in the step in which the background arrives.
    const bool backgroundArrived = packBackground && eng::approxEqual(packBackground->color, currentColorSecondary);
    if (!backgroundArrived) {
        eng::Object* cameraObject = mainCamera.get();
        if (auto* camera = cameraObject ? cameraObject->getComponent<eng::Camera>() : nullptr) {
            // The way to black takes double the fraction, 0.03 a step at the usual 0.015.
            camera->backgroundColor = changeBackgroundColor
                                          ? eng::lerp(camera->backgroundColor, currentColorSecondary, t)
                                          : eng::lerp(camera->backgroundColor, eng::Color::black(), 2.0f * t);
        }
    }

    // 2. The graphics, each from where it stands now.
    for (auto& r : levelImage) fade(r.get(), currentColor, t);
    for (auto& r : worldImage) fade(r.get(), currentColor, t);
    for (auto& r : levelCompanionImage) fade(r.get(), currentColor, t);
    for (auto& r : levelResetImage) fade(r.get(), currentColor, t);
    for (auto& r : worldCompanionImage) fade(r.get(), currentColor, t);
    for (auto* r : {&worldSelectBackground, &worldSelectBackgroundCompanion, &worldSelectBackgroundReset,
                    &packSelectBackground})
        fade(r->get(), currentColorSecondary, t);
    for (auto* r : {&levelPack0ButtonImage, &levelPack1ButtonImage, &levelPack2ButtonImage})
        fade(r->get(), currentColor, t);
    for (auto* r : {&pC1, &pC2, &pC3}) fade(r->get(), currentColor, t);

    // 3. The targets of the next step.
    if (fadeToDefault) {
        // The first step that sees the flag has already faded at the old speed. From the next one
        // 0.6 applies, leaving 0.4, 0.16 and 0.064 of the distance after one, two and three steps.
        // Returning here keeps the menu's world from overwriting these targets.
        currentColor = startColor;
        currentColorSecondary = startColorSecondary;
        fadeSpeed = 0.6f;
        return;
    }
    fadeSpeed = 0.015f;
    auto* menu = findComponent<LevelSelectMenu>(engine(), names::kLevelSelectCanvas);
    if (!menu) return;
    switch (menu->pack) {
        case 0:
            // The range check guards the table index; a world outside 1 to 9 leaves the targets as
            // they were.
            if (menu->world >= 1 && menu->world <= 9) {
                currentColor = levelColor[static_cast<size_t>(menu->world - 1)];
                currentColorSecondary = levelColorSecondary[static_cast<size_t>(menu->world - 1)];
            }
            break;
        case 1:
        case 2: {
            // A pack's first world stands in for any main world still current.
            const int first = menu->pack == 1 ? 10 : 40;
            // This changes the menu's own field: pack 2 with world 3 moves the menu to world 40.
            // Both packs share one colour pair, and a world past the first one leaves the targets
            // unchanged.
            if (menu->world < first) menu->world = first;
            if (menu->world == first) {
                currentColor = packColor1;
                currentColorSecondary = packColor1Secondary;
            }
            break;
        }
        default: break;
    }
}

void UIColors::describe(eng::TypeBuilder<UIColors>& t) {
    t.field("changeBackgroundColor", &UIColors::changeBackgroundColor);
    t.field("fadeToDefault", &UIColors::fadeToDefault);
    t.field("currentColor", &UIColors::currentColor);
    t.field("currentColorSecondary", &UIColors::currentColorSecondary);
    t.field("startColorSecondary", &UIColors::startColorSecondary);
    t.field("packColor1", &UIColors::packColor1);
    t.field("packColor1Secondary", &UIColors::packColor1Secondary);
    t.field("mainCamera", &UIColors::mainCamera);
    t.field("worldSelectBackground", &UIColors::worldSelectBackground);
    t.field("worldSelectBackgroundCompanion", &UIColors::worldSelectBackgroundCompanion);
    t.field("worldSelectBackgroundReset", &UIColors::worldSelectBackgroundReset);
    t.field("packSelectBackground", &UIColors::packSelectBackground);
    t.field("levelPack0ButtonImage", &UIColors::levelPack0ButtonImage);
    t.field("levelPack1ButtonImage", &UIColors::levelPack1ButtonImage);
    t.field("levelPack2ButtonImage", &UIColors::levelPack2ButtonImage);
    // Numbered fields held in arrays: "level1Image" .. "level10Image", "levelColor1Secondary" ...
    auto element = [&t](std::string name, auto member, size_t index) {
        // A plain member pointer cannot name one array slot, so each name gets its own loader. It
        // captures member and index by value, independent of the loops below, and picks the codec
        // from the slot's type, an image reference or a colour.
        t.field(std::move(name), std::function<bool(UIColors&, const eng::Json&, eng::LoadContext&)>(
                                     [member, index](UIColors& c, const eng::Json& j, eng::LoadContext& ctx) {
                                         auto& slot = (c.*member)[index];
                                         return eng::FieldCodec<std::remove_cvref_t<decltype(slot)>>::load(slot, j,
                                                                                                          ctx);
                                     }));
    };
    // Names count from 1 and slots from 0, so "level10Image" fills levelImage[9]. The bounds 10, 9
    // and 3 must match the array sizes, since the slot access is unchecked.
    for (size_t i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        element("level" + n + "Image", &UIColors::levelImage, i);
        element("level" + n + "CompanionImage", &UIColors::levelCompanionImage, i);
        element("level" + n + "ResetImage", &UIColors::levelResetImage, i);
    }
    for (size_t i = 0; i < 9; ++i) {
        const std::string n = std::to_string(i + 1);
        element("world" + n + "Image", &UIColors::worldImage, i);
        element("levelColor" + n, &UIColors::levelColor, i);
        element("levelColor" + n + "Secondary", &UIColors::levelColorSecondary, i);
    }
    for (size_t i = 0; i < 3; ++i)
        element("world" + std::to_string(i + 1) + "CompanionImage", &UIColors::worldCompanionImage, i);
    // Last of the menu's start-ups: the others look up objects inside the canvas it hides.
    t.startPriority(100);
}

}  // namespace game
