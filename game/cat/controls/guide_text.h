// Marks a text meant for desktops: on phones and tablets, with `destroyOnMobile`, the object goes.
// The behaviour removes itself in every case.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class GuideText final : public eng::Behaviour {
public:
    bool destroyOnMobile = false;

    void onStart() override;
    static void describe(eng::TypeBuilder<GuideText>& t) { t.field("destroyOnMobile", &GuideText::destroyOnMobile); }
};

}  // namespace game
