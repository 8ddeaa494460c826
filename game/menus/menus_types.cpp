/*
 * Registers the menu and start-up behaviours with the engine's type registry, each under a text
 * name spelled like its class. One function does it in a single run of calls and keeps no state of
 * its own. The fields and methods a behaviour exposes by name are listed elsewhere, in its own
 * describe function, as TitleScreen and NewsNotification do.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/menus/boot/boot_to_intro.h"
#include "game/menus/boot/intro_triangles.h"
#include "game/menus/boot/load_title_screen.h"
#include "game/menus/boot/logo_script.h"
#include "game/menus/boot/screen_fade.h"
#include "game/menus/extras/extras_screen_script.h"
#include "game/menus/level_select/level_select_menu.h"
#include "game/menus/level_select/ui_colors.h"
#include "game/menus/main_menu/key_bindings_display.h"
#include "game/menus/main_menu/main_menu_43_support.h"
#include "game/menus/main_menu/title_screen.h"
#include "game/menus/news/clickable_web_link.h"
#include "game/menus/news/news_notification.h"
#include "game/menus/settings/settings_screen_script.h"
#include "game/menus/widgets/aaaa0000_readme_important.h"
#include "game/menus/widgets/level_list.h"
#include "game/menus/widgets/move_scroll_rect.h"
#include "game/menus/widgets/on_screen_log.h"
#include "game/menus/widgets/promo_text_script.h"
#include "game/menus/widgets/take_screenshot.h"
#include "game/menus/widgets/test_coroutine.h"

namespace game {

// The component types of the menus and start-up.
void registerMenuTypes() {
    // The registry is one shared instance, so the entries outlive this call. The names are plain
    // strings that the compiler does not tie to the classes: renaming a class leaves its
    // registered name unchanged until the string is edited too.
    auto& r = eng::TypeRegistry::instance();
    r.add<BootToIntro>("BootToIntro");
    r.add<ScreenFade>("ScreenFade");
    r.add<LogoScript>("LogoScript");
    r.add<IntroTriangles>("IntroTriangles");
    r.add<LoadTitleScreen>("LoadTitleScreen");
    r.add<TitleScreen>("TitleScreen");
    r.add<SettingsScreenScript>("SettingsScreenScript");
    r.add<MainMenu43Support>("MainMenu43Support");
    r.add<ExtrasScreenScript>("ExtrasScreenScript");
    r.add<KeyBindingsDisplay>("KeyBindingsDisplay");
    r.add<LevelSelectMenu>("LevelSelectMenu");
    r.add<UIColors>("UIColors");
    r.add<LevelList>("LevelList");
    r.add<NewsNotification>("NewsNotification");
    r.add<ClickableWebLink>("ClickableWebLink");
    r.add<MoveScrollRect>("MoveScrollRect");
    r.add<OnScreenLog>("OnScreenLog");
    r.add<PromoTextScript>("PromoTextScript");
    r.add<TestCoroutine>("TestCoroutine");
    r.add<TakeScreenshot>("TakeScreenshot");
    r.add<AAAA0000_README_IMPORTANT>("AAAA0000_README_IMPORTANT");
}

}  // namespace game
