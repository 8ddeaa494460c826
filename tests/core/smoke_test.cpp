/*
 * A new engine counts exactly one frame after one runFrame.
 */
#include <gtest/gtest.h>
#include "engine/core/engine.h"
TEST(Smoke, EngineRunsAFrame) {
    eng::Engine e;
    e.runFrame();
    EXPECT_EQ(e.time().frameCount(), 1u);
}
