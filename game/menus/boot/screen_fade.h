// The intro's full-screen cover: it fades from black to clear, holds, fades back to black and
// then ends the intro. The alpha is kept as computed (the fade-out runs past 1; drawing clamps).
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace eng {
class Engine;
}

namespace game {

class ScreenFade final : public eng::Behaviour {
public:
    static inline float fadeSpeed = 0.01f;  // alpha per fade-in step; a fade-out step is twice this

    void onCreate() override;
    void onStart() override;
    eng::Sequence Fade();

    static void describe(eng::TypeBuilder<ScreenFade>&) {}
    static void resetClassWide() { fadeSpeed = 0.01f; }
};

// The end of the intro, shared by the cover's fade and the logo: only in the scene "Intro", the
// image of "Fade Away" turns opaque black, the text of "Text" is switched on and "Main Menu"
// loads. Elsewhere nothing happens.
void finishIntro(eng::Engine& e, const eng::Component& caller);

}  // namespace game
