// A one-time push along x at start. The crawl of the moving lava wall is kept for the levels that
// may start it; nothing starts it today.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class SimpleAnimation final : public eng::Behaviour {
public:
    static constexpr float kPush = 0.03f;
    static constexpr float kCrawlStep = 0.025f;

    bool iHateMyLife = true;  // the crawl goes on while set

    eng::Sequence Crawl();

    void onStart() override;

    static void describe(eng::TypeBuilder<SimpleAnimation>& t);
};

}  // namespace game
