// The loading cover: a full-screen UI image that hides scene changes and deaths.
// Opaque when its scene starts, it fades out for 2 s and is then shrunk to nothing until a user
// shows it again. While `deathFade` is set it fades back in and holds `fadeAway` off.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

namespace game {

class LoadingImage : public eng::Behaviour {
public:
    bool fadeAway = false;
    bool deathFade = false;
    eng::Ref<eng::ui::Image> image;  // the image on the same object, found at start
    float speed = 0.01f;             // alpha per 1/60 s: out at speed*60, in at speed*420 per second

    static void describe(eng::TypeBuilder<LoadingImage>& t);
    void onStart() override;
    void onFrame() override;

private:
    eng::Sequence FadeThenHide();
};

// On the cover's parent: in the first ten companion-pack levels the cover draws as a plain colour.
class LoadingImageParent : public eng::Behaviour {
public:
    void onStart() override;
};

}  // namespace game
