/*
 * At start, destroys its object on mobile platforms when asked to, then always removes itself.
 */
#include "game/cat/controls/guide_text.h"

#include "engine/core/engine.h"
#include "game/shared/platform_access.h"

namespace game {

void GuideText::onStart() {
    eng::Engine& e = engine();
    if (destroyOnMobile && platformOf(e).identity().isMobile()) e.destroy(object());
    e.destroy(*this);
}

}  // namespace game
