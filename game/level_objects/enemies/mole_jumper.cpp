#include "game/level_objects/enemies/mole_jumper.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace game {

void MoleJumper::onStart() {
    originalPosition = transform().localPosition();
    startSequence(Jump());
}

bool MoleJumper::onPhone() const {
    const auto* platform = engine().module<eng::Platform>();
    return platform && platform->identity().isMobile();
}

// One leg of the hop: kSteps blends of local y toward `target`, each a frame or more apart. The
// platform is asked anew at every step.
eng::Sequence MoleJumper::Leg(float target, float rate) {
    for (int i = 0; i < kSteps; ++i) {
        const bool phone = onPhone();
        const float k = std::clamp(phone ? rate * 40.0f * time().deltaTime() : rate / 5.0f, 0.0f, 1.0f);
        eng::Vec3 p = transform().localPosition();
        p.y = p.y + (target - p.y) * k;
        transform().setLocalPosition(p);
        if (phone)
            co_await eng::EndOfFrame{};
        else
            co_await eng::WaitSeconds{0.001f};
    }
}

eng::Sequence MoleJumper::Jump() {
    co_await Leg(originalPosition.y + jumpHeight, jumpSpeed);
    if (!onPhone()) co_await eng::WaitRealSeconds{0.7f};
    co_await Leg(0.0f, fallSpeed);
    transform().setLocalPosition(originalPosition);
    co_await eng::WaitRealSeconds{1.0f};
    JumpAgain();
}

void MoleJumper::JumpAgain() { startSequence(Jump()); }

void MoleJumper::describe(eng::TypeBuilder<MoleJumper>& t) {
    t.field("originalPosition", &MoleJumper::originalPosition);
}

}  // namespace game
