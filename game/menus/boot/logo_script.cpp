/*
 * Two independent jobs: a start-up frame-rate setting, left alone when there is no render module,
 * and a callable ending that passes this component along as the reporter.
 */
#include "game/menus/boot/logo_script.h"

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/menus/boot/screen_fade.h"
#include "game/shared/platform_access.h"

namespace game {

void LogoScript::onStart() {
    if (platformOf(engine()).identity().isMobile()) return;
    if (auto* render = engine().module<eng::Render>()) render->setTargetFrameRate(120);
}

void LogoScript::EndIntro() { finishIntro(engine(), *this); }

void LogoScript::describe(eng::TypeBuilder<LogoScript>& t) { t.method("EndIntro", &LogoScript::EndIntro); }

}  // namespace game
