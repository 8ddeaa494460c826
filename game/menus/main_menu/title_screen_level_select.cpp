// The main menu's level-select sequences: the entry that the start button begins, the exit,
// and the switches between the three tracks. Each loop steps its elements once per frame (the
// first step at once), waits for the end of the frame and tests its condition again; once the
// condition fails the sequence goes on in the same frame. Loops on rounded positions stop
// within half a unit of their target and do not place the element exactly.
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/menus/level_select/level_select_menu.h"
#include "game/menus/level_select/ui_colors.h"
#include "game/menus/main_menu/title_screen.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

constexpr float kBackdropAlpha = 0.8f;

// Local x of an element; `missing` when the element is gone, so loops on it end.
float xOf(const eng::Ref<eng::Object>& o, float missing) {
    const eng::Object* p = o.get();
    return p ? p->transform().localPosition().x : missing;
}

void setX(const eng::Ref<eng::Object>& o, float x) {
    if (eng::Object* p = o.get()) {
        eng::Vec3 pos = p->transform().localPosition();
        pos.x = x;
        p->transform().setLocalPosition(pos);
    }
}

void stepX(const eng::Ref<eng::Object>& o, float target, float t) {
    if (const eng::Object* p = o.get()) {
        const float x = p->transform().localPosition().x;
        setX(o, x + (target - x) * t);
    }
}

float rounded(float v) { return eng::roundHalfEven(v); }

void setActive(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->setActive(on);
}

// A step of a scale or an alpha toward its target.
float toward(float c, float target, float t) { return c + (target - c) * t; }

}  // namespace

float TitleScreen::slideFraction() const {
    return std::clamp(menuAnimationSpeed * static_cast<float>(time().deltaTime()), 0.0f, 1.0f);
}

// ---- handlers

void TitleScreen::StartButton() {
    // Ignored while a sequence moves the level select, and while it is open already.
    if (playingMenuAnimation) return;
    if (eng::Object* canvas = levelSelectCanvas.get(); canvas && canvas->activeSelf()) return;
    startSequence(RealStartButton());
}

void TitleScreen::ExitLevelSelectButton() {
    eng::log::info("Exiting level select.");
    // Ignored while a sequence moves the level select, and while it is not open.
    if (playingMenuAnimation) return;
    if (eng::Object* canvas = levelSelectCanvas.get(); !canvas || !canvas->activeSelf()) return;
    startSequence(ExitLevelSelect());
}

void TitleScreen::SelectDefaultPack() {
    if (!playingMenuAnimation) startSequence(SelectDefaultPackReal());
}
void TitleScreen::SelectCompanionPack() {
    if (!playingMenuAnimation) startSequence(SelectCompanionPackReal());
}
void TitleScreen::SelectResetPack() {
    if (!playingMenuAnimation) startSequence(SelectResetPackReal());
}

bool TitleScreen::levelSelectCanBeLeft() {
    eng::Engine& e = engine();
    auto* colors = findComponent<UIColors>(e, names::kLevelSelectCanvas);
    if (!colors || !colors->changeBackgroundColor) return false;
    auto* events = findComponent<eng::ui::EventSystem>(e, names::kEventSystem);
    return events && events->sendNavigationEvents;
}

// ---- the entry

eng::Sequence TitleScreen::RealStartButton() {
    playingMenuAnimation = true;
    eng::Ref<eng::Object> canvas = levelSelectCanvas;
    if (!canvas) {
        reportMissing(*this, names::kLevelSelectCanvas);
        playingMenuAnimation = false;
        co_return;
    }
    canvas->setActive(true);
    // The title's buttons shrink away: they take no keys while the level select comes in.
    clearFocus();
    eng::Ref<UIColors> colors = canvas->getComponent<UIColors>();
    eng::Ref<LevelSelectMenu> menu = canvas->getComponent<LevelSelectMenu>();
    if (!colors) reportMissing(*this, names::kLevelSelectCanvas, "UIColors");
    if (!menu) reportMissing(*this, names::kLevelSelectCanvas, "LevelSelectMenu");
    if (UIColors* c = colors.get()) c->fadeToDefault = false;
    if (LevelSelectMenu* m = menu.get()) m->CheckForLockedLevels();

    // The title shrinks away while the backdrop darkens.
    while (titleScreen && titleScreen->transform().localScale().y != 0.0f) {
        const float t = slideFraction();
        eng::Vec3 s = titleScreen->transform().localScale();
        s.x = toward(s.x, 0.0f, t);
        s.y = toward(s.y, 0.0f, t);
        if (s.x < 0.01f) s.x = s.y = 0.0f;
        titleScreen->transform().setLocalScale(s);
        if (eng::ui::Image* bg = levelSelectBG.get())
            bg->color.a = toward(bg->color.a, kBackdropAlpha,
                                 std::clamp(10.0f * static_cast<float>(time().deltaTime()), 0.0f, 1.0f));
        co_await eng::EndOfFrame{};
    }
    if (eng::ui::Image* bg = levelSelectBG.get()) bg->color.a = kBackdropAlpha;
    setActive(worldListCompanion, false);
    setActive(levelListCompanion, false);

    // The main track's lists come in, the world list and the pack row together.
    while (xOf(worldList, 0.0f) > 0.0f) {
        const float t = slideFraction();
        stepX(worldList, -1.0f, t);
        stepX(packList, 0.0f, t);
        co_await eng::EndOfFrame{};
    }
    setX(worldList, 0.0f);
    setX(packList, 0.0f);
    while (xOf(packList, 0.0f) < 0.0f) {
        stepX(packList, 0.0f, slideFraction());
        co_await eng::EndOfFrame{};
    }
    setX(packList, 0.0f);
    while (rounded(xOf(levelListDefault, -100.0f)) < -100.0f) {
        stepX(levelListDefault, -100.0f, slideFraction());
        co_await eng::EndOfFrame{};
    }
    while (rounded(xOf(worldInfo, 200.0f)) > 200.0f) {
        stepX(worldInfo, 200.0f, slideFraction());
        co_await eng::EndOfFrame{};
    }

    if (UIColors* c = colors.get()) c->changeBackgroundColor = true;
    // The first room takes the focus, for a controller and for the keyboard alike.
    focusOpenedPanel(names::kLevel1);
    playingMenuAnimation = false;
}

// ---- the exit

eng::Sequence TitleScreen::ExitLevelSelect() {
    select(names::kStartButton);
    playingMenuAnimation = true;
    eng::Ref<eng::Object> canvas = levelSelectCanvas;
    eng::Ref<UIColors> colors = canvas ? canvas->getComponent<UIColors>() : nullptr;
    if (UIColors* c = colors.get()) c->changeBackgroundColor = false;

    // Whatever track is shown, the main track comes back first.
    co_await SelectDefaultPackReal();
    playingMenuAnimation = true;

    menuAnimationSpeed = platformOf(engine()).settings().getInt(keys::kMenuAnimationsSetting) == 1 ? 40.0f : 1e10f;
    if (UIColors* c = colors.get()) c->fadeToDefault = true;

    while (rounded(xOf(worldInfo, 700.0f)) < 700.0f) {
        stepX(worldInfo, 700.0f, slideFraction());
        co_await eng::EndOfFrame{};
    }
    while (rounded(xOf(levelListDefault, -700.0f)) > -700.0f) {
        const float t = slideFraction();
        stepX(levelListDefault, -700.0f, t);
        stepX(levelListCompanion, -700.0f, t);
        co_await eng::EndOfFrame{};
    }
    while (xOf(worldList, 1000.0f) < 999.0f) {
        const float t = slideFraction();
        stepX(worldList, 1000.0f, t);
        stepX(worldListCompanion, 1000.0f, t);
        stepX(packList, -1000.0f, t);
        co_await eng::EndOfFrame{};
    }
    setX(worldList, 1000.0f);
    setX(worldListCompanion, 1000.0f);
    setX(packList, -1000.0f);

    // The title grows back while the backdrop lightens.
    while (titleScreen && titleScreen->transform().localScale().y != 1.0f) {
        const float t = slideFraction();
        eng::Vec3 s = titleScreen->transform().localScale();
        s.x = toward(s.x, 1.0f, t);
        s.y = toward(s.y, 1.0f, t);
        if (s.x > 0.99f) s.x = s.y = 1.0f;
        titleScreen->transform().setLocalScale(s);
        if (eng::ui::Image* bg = levelSelectBG.get(); bg && bg->color.a > 0.0f) bg->color.a -= 0.05f;
        co_await eng::EndOfFrame{};
    }

    setActive(worldListCompanion, false);
    setActive(levelListCompanion, false);
    setActive(canvas, false);
    focusOpenedPanel(names::kStartButton);
    if (UIColors* c = colors.get()) c->fadeToDefault = true;
    playingMenuAnimation = false;
}

// ---- the track switches

eng::Sequence TitleScreen::SelectDefaultPackReal() { co_await selectPack(0); }
eng::Sequence TitleScreen::SelectCompanionPackReal() { co_await selectPack(1); }
eng::Sequence TitleScreen::SelectResetPackReal() { co_await selectPack(2); }

eng::Sequence TitleScreen::selectPack(int p) {
    eng::Engine& e = engine();
    const eng::Ref<eng::Object> levelLists[] = {levelListDefault, levelListCompanion, levelListReset};
    const eng::Ref<eng::Object> worldLists[] = {worldList, worldListCompanion, worldListReset};
    constexpr float kFirstWorld[] = {1.0f, 10.0f, 40.0f};
    const std::string_view focusTarget[] = {names::kLevel10, names::kCompanionLevel10, names::kResetLevel1};
    const int a = (p + 1) % 3, b = (p + 2) % 3;  // the two other tracks

    playingMenuAnimation = true;
    eng::Ref<eng::ui::EventSystem> events = findComponent<eng::ui::EventSystem>(e, names::kEventSystem);
    if (!events) reportMissing(*this, names::kEventSystem, "EventSystem");
    if (eng::ui::EventSystem* es = events.get()) es->sendNavigationEvents = false;
    eng::Ref<LevelSelectMenu> menu = findComponent<LevelSelectMenu>(e, names::kLevelSelectCanvas);
    if (!menu) reportMissing(*this, names::kLevelSelectCanvas, "LevelSelectMenu");
    if (LevelSelectMenu* m = menu.get()) m->pack = p;
    setActive(levelLists[p], true);
    setActive(worldLists[p], true);

    // The other tracks' lists leave and are hidden.
    while (rounded(xOf(worldLists[a], 1000.0f)) < 1000.0f || rounded(xOf(worldLists[b], 1000.0f)) < 1000.0f) {
        const float t = slideFraction();
        stepX(worldLists[a], 1000.0f, t);
        stepX(worldLists[b], 1000.0f, t);
        co_await eng::EndOfFrame{};
    }
    setActive(worldLists[a], false);
    setActive(worldLists[b], false);
    while (rounded(xOf(levelLists[a], -1000.0f)) > -1000.0f || rounded(xOf(levelLists[b], -1000.0f)) > -1000.0f) {
        const float t = slideFraction();
        stepX(levelLists[a], -1000.0f, t);
        stepX(levelLists[b], -1000.0f, t);
        co_await eng::EndOfFrame{};
    }
    setActive(levelLists[a], false);
    setActive(levelLists[b], false);
    if (LevelSelectMenu* m = menu.get()) m->ChangeWorld(kFirstWorld[p]);

    // This track's lists come in.
    while (rounded(xOf(levelLists[p], -100.0f)) < -100.0f) {
        stepX(levelLists[p], -100.0f, slideFraction());
        co_await eng::EndOfFrame{};
    }
    while (rounded(xOf(worldLists[p], 0.0f)) > 0.0f) {
        stepX(worldLists[p], 0.0f, slideFraction());
        co_await eng::EndOfFrame{};
    }

    // Up from the pack row leads into this track's rooms.
    auto* target = findComponent<eng::ui::Selectable>(e, focusTarget[p]);
    if (!target) reportMissing(*this, focusTarget[p]);
    for (int q = 0; q <= 2 && target; ++q) {
        if (auto* button = findComponent<eng::ui::Selectable>(e, names::levelPackButton(q))) {
            eng::ui::Navigation n = button->navigation();
            n.up = target;
            button->setNavigation(n);
        }
    }
    if (eng::ui::EventSystem* es = events.get()) es->sendNavigationEvents = true;
    playingMenuAnimation = false;
}

void TitleScreen::describeLevelSelect(eng::TypeBuilder<TitleScreen>& t) {
    t.method("StartButton", &TitleScreen::StartButton);
    t.method("ExitLevelSelectButton", &TitleScreen::ExitLevelSelectButton);
    t.method("SelectDefaultPack", &TitleScreen::SelectDefaultPack);
    t.method("SelectCompanionPack", &TitleScreen::SelectCompanionPack);
    t.method("SelectResetPack", &TitleScreen::SelectResetPack);
}

}  // namespace game
