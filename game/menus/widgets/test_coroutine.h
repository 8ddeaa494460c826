// A developer's test of pausing and timed sequences: Escape pauses (time scale 0) and starts a
// sequence that logs "frame 0" .. "frame 4", one a frame, then "start delay 5 s", waits 5 s of
// game time (which stands still while paused) and logs "delay ended"; Escape again resumes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace game {

class TestCoroutine final : public eng::Behaviour {
public:
    bool pause = false;

    void onFrame() override;
    eng::Sequence Test();

    static void describe(eng::TypeBuilder<TestCoroutine>& t);
};

}  // namespace game
