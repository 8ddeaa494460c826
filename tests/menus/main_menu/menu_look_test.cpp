// The main menu as it is drawn: panels and cards cover what lies behind them (the menu's cat,
// the title buttons), and a focused toggle still shows whether it is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render.h"
#include "engine/ui/toggle.h"
#include "game/menus/main_menu/title_screen.h"
#include "tests/support/game_road.h"

namespace {

struct Box {
    int x0, y0, x1, y1;  // pixels, y from the top
};

struct DrawnMenu {
    explicit DrawnMenu(int levelUnlock = 0) {
        if (levelUnlock != 0)
            testing_support::writeFile(g.platform().persistentDataPath() + "/savedata.sav",
                                       "{\"levelUnlock\":" + std::to_string(levelUnlock) +
                                           ",\"levelUnlockCompanion\":0,\"levelUnlockReset\":0}");
    }
    void open() {
        g.start("Main Menu");
        g.runFrames(1);
        game::TitleScreen::menuAnimationSpeed = 1e10f;
    }
    eng::Image shot() {
        g.runFrames(1);
        return g.e().module<eng::Render>()->readPixels();
    }
    // The screen box around the menu's cat, from its bodies' places.
    Box catBox() {
        auto* cam = g.find("Main Camera")->getComponent<eng::Camera>();
        eng::Image img = shot();
        Box b{1 << 30, 1 << 30, -1, -1};
        for (eng::Transform* part : g.find("Player")->transform().children()) {
            eng::Vec3 s = cam->worldToScreenPoint(part->position());
            const int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
            b = {std::min(b.x0, x - 30), std::min(b.y0, y - 30), std::max(b.x1, x + 30), std::max(b.y1, y + 30)};
        }
        return b;
    }
    // The screen box of a laid-out control, grown by `margin` pixels.
    Box boxOf(const char* name, int margin = 0) {
        g.e().module<eng::ui::UiModule>()->layout();
        auto* r = g.find(name)->getComponent<eng::ui::UiRect>();
        const int h = g.e().module<eng::Render>()->height();
        eng::Vec2 lo = r->canvas()->canvasToScreen(r->toCanvas().apply({r->rect().x, r->rect().y}));
        eng::Vec2 hi = r->canvas()->canvasToScreen(
            r->toCanvas().apply({r->rect().x + r->rect().width, r->rect().y + r->rect().height}));
        return {static_cast<int>(lo.x) - margin, h - 1 - static_cast<int>(hi.y) - margin,
                static_cast<int>(hi.x) + margin, h - 1 - static_cast<int>(lo.y) + margin};
    }
    // Pixels of the box that differ between two pictures.
    static int differing(const eng::Image& a, const eng::Image& b, Box box) {
        int n = 0;
        for (int y = std::max(0, box.y0); y <= std::min(a.height - 1, box.y1); ++y)
            for (int x = std::max(0, box.x0); x <= std::min(a.width - 1, box.x1); ++x)
                n += std::memcmp(a.at(x, y), b.at(x, y), 4) != 0;
        return n;
    }
    // Frames until the box stops changing (colour fades end), then the picture.
    eng::Image still(Box box) {
        eng::Image last = shot();
        for (int i = 0; i < 600; ++i) {
            eng::Image now = shot();
            if (differing(last, now, box) == 0) return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the menu never stood still";
        return last;
    }

    road::TestGame g{{.platform = "linux", .draw = true}};
};

TEST(MenuLook, PanelsCoverTheMenuCat) {
    struct Case {
        const char* name;
        std::function<void(DrawnMenu&)> open;
    };
    const Case cases[] = {
        {"settings", [](DrawnMenu& m) { m.g.click("Settings Button"); }},
        {"controls",
         [](DrawnMenu& m) {
             m.g.click("Settings Button");
             m.g.runFrames(45);
             m.g.click("Map Controls");
         }},
        {"level select", [](DrawnMenu& m) { m.g.click("Start Button"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnMenu m;
        m.open();
        ASSERT_NE(m.g.find("Player"), nullptr) << "the cat sits in the menu before the track is done";
        const Box cat = m.catBox();
        c.open(m);
        m.g.runFrames(90);
        m.g.e().time().setTimeScale(0.0f);  // the colour theming's fades stand still
        eng::Image withCat = m.still(cat);
        m.g.find("Player")->setActive(false);
        eng::Image withoutCat = m.shot();
        EXPECT_EQ(DrawnMenu::differing(withCat, withoutCat, cat), 0) << "the cat shows through";
        if (const char* out = std::getenv("GAME_TEST_SCREENSHOTS"))
            withCat.savePng(std::string(out) + "/menu-cat-" + std::to_string(&c - cases) + ".png");
    }
}

TEST(MenuLook, TheUnlockNoticeCoversTheTitleButtons) {
    DrawnMenu m(90);
    m.g.settings().setInt("ShowUnlockMessage", 1);
    m.open();
    m.g.runFrames(70);
    ASSERT_EQ(m.g.find("Unlock Notification")->transform().localScale().x, 1.0f);
    const Box card = m.boxOf("Unlock Notification", -2);
    eng::Image withButtons = m.shot();
    for (const char* b : {"Start Button", "Extras Button", "Settings Button", "Credits Button"})
        m.g.find(b)->setActive(false);
    eng::Image withoutButtons = m.shot();
    EXPECT_EQ(DrawnMenu::differing(withButtons, withoutButtons, card), 0) << "the title buttons show through";
}

float diff(eng::Color a, eng::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// The focus is a frame around the toggle: inside it the toggle looks as it does unfocused, with
// its check mark while it is on.
TEST(MenuLook, AFocusedToggleStillShowsWhetherItIsOn) {
    DrawnMenu m;
    m.open();
    m.g.click("Settings Button");
    m.g.runFrames(45);
    auto* fog = m.g.find("Fog Toggle")->getComponent<eng::ui::Toggle>();
    const Box box = m.boxOf("Fog Toggle");
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    auto looks = [&](eng::Image& img) {
        struct {
            eng::Color centre, face, edge;
        } l{img.pixel(cx, cy), img.pixel(cx + 15, cy), img.pixel(box.x0 + 1, cy)};
        return l;
    };
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        fog->setIsOn(on);
        eng::ui::EventSystem::find(m.g.e())->setSelected(nullptr);
        eng::Image plain = m.shot();
        eng::ui::EventSystem::find(m.g.e())->setSelected(m.g.find("Fog Toggle"));
        eng::Image focused = m.shot();
        auto a = looks(plain), b = looks(focused);
        EXPECT_LT(diff(a.centre, b.centre), 0.02f) << "the check mark's place looks the same";
        EXPECT_LT(diff(a.face, b.face), 0.02f) << "the face keeps its colour";
        EXPECT_GT(diff(a.edge, b.edge), 0.2f) << "the frame around it shows the focus";
        EXPECT_EQ(diff(b.centre, b.face) > 0.3f, on) << "the check mark shows exactly while it is on";
    }
}

// In the blob look the menu cat's nine bodies run together into one blob of the cat's colour,
// over the menu's own background (not a white blob on black); without it the bodies show as
// they are, the middle one lighter.
TEST(MenuLook, TheMenuCatIsOneOrangeBlobInTheBlobLook) {
    const eng::Color catColour{0.98f, 0.62f, 0.22f, 1}, middleBody{1.0f, 0.70f, 0.32f, 1};
    eng::Color background[2];
    for (int blob : {1, 0}) {
        SCOPED_TRACE(blob ? "blob look" : "bodies");
        DrawnMenu m;
        m.open();
        // The player's switch in the settings (the first start writes the blob look on).
        m.g.find("Metaballs Toggle")->getComponent<eng::ui::Toggle>()->setIsOn(blob == 1);
        m.g.runFrames(30);
        m.g.e().time().setTimeScale(0.0f);
        const Box box = m.catBox();
        eng::Image img = m.still(box);
        auto* cam = m.g.find("Main Camera")->getComponent<eng::Camera>();
        eng::Vec3 c = cam->worldToScreenPoint(m.g.find("Player Body 0")->transform().position());
        const eng::Color centre = img.pixel(static_cast<int>(c.x), img.height - 1 - static_cast<int>(c.y));
        EXPECT_LT(diff(centre, blob ? catColour : middleBody), 0.03f)
            << centre.r << " " << centre.g << " " << centre.b;
        // Between the ring's bodies, halfway out to the rim: inside the blob, the cat's colour.
        if (blob) {
            eng::Vec3 a = cam->worldToScreenPoint(m.g.find("Player Body 1")->transform().position());
            eng::Vec3 b = cam->worldToScreenPoint(m.g.find("Player Body 2")->transform().position());
            const int mx = static_cast<int>((a.x + b.x) / 2), my = img.height - 1 - static_cast<int>((a.y + b.y) / 2);
            EXPECT_LT(diff(img.pixel(mx, my), catColour), 0.03f) << "the bodies run together";
        }
        background[blob] = img.pixel(box.x0, box.y0);
    }
    EXPECT_LT(diff(background[1], background[0]), 0.02f) << "the blob look keeps the menu's background";
    EXPECT_GT(background[1].b, 0.05f) << "not black";
}

}  // namespace
