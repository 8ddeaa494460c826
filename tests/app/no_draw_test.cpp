// Runs that skip drawing: the same game as runs that draw, without the renderer's work.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/setup.h"
#include "engine/core/object.h"
#include "engine/render/render.h"
#include "tests/support/harness.h"

namespace {

// Run right, jump, melt into liquid on the way, let go, run back and jump again.
const char* kReplay =
    "{\"frame\": 30, \"press\": [\"RightArrow\"]}\n"
    "{\"frame\": 90, \"press\": [\"Space\"]}\n"
    "{\"frame\": 110, \"release\": [\"Space\"]}\n"
    "{\"frame\": 160, \"press\": [\"DownArrow\"]}\n"
    "{\"frame\": 260, \"release\": [\"DownArrow\", \"RightArrow\"], \"press\": [\"LeftArrow\"]}\n"
    "{\"frame\": 320, \"press\": [\"Space\"]}\n"
    "{\"frame\": 340, \"release\": [\"Space\"]}\n"
    "{\"frame\": 420, \"release\": [\"LeftArrow\"]}\n";

struct ReplayEnd {
    std::vector<std::array<float, 4>> bodies;  // x, y, z and the angle about z of each cat body
    float startX = 0.0f, endX = 0.0f;  // mean x of the bodies at the start and at the end
    uint64_t drawnFrames = 0;
};

float meanX(eng::Engine& e) {
    float sum = 0.0f;
    for (int i = 0; i < 9; ++i)
        if (eng::Object* body = e.find("Liquid " + std::to_string(i))) sum += body->transform().position().x;
    return sum / 9.0f;
}

ReplayEnd replay(bool noDraw, int frames) {
    testing_support::TempDir config, data, files;
    testing_support::writeFile(files.path() / "replay.txt", kReplay);
    eng::RunOptions o;
    o.headless = true;
    o.noDraw = noDraw;
    o.configDir = config.str();
    o.dataDir = data.str();
    o.inputScript = (files.path() / "replay.txt").string();
    std::string error;
    auto e = app::makeEngine(o, error);
    EXPECT_TRUE(e) << error;
    ReplayEnd end;
    if (!e) return end;
    app::createPersistentObjects(*e);
    EXPECT_TRUE(e->loadSceneNow("Game"));
    end.startX = meanX(*e);
    e->runFrames(frames);
    end.endX = meanX(*e);
    for (int i = 0; i < 9; ++i) {
        eng::Object* body = e->find("Liquid " + std::to_string(i));
        EXPECT_NE(body, nullptr) << i;
        if (!body) continue;
        eng::Vec3 p = body->transform().position();
        end.bodies.push_back({p.x, p.y, p.z, body->transform().rotation().zAngle()});
    }
    end.drawnFrames = e->module<eng::Render>()->frameNumber();
    e->notifyQuit();
    return end;
}

}  // namespace

TEST(NoDraw, ReplayEndsWithTheCatExactlyWhereTheDrawnReplayEndsIt) {
    constexpr int kFrames = 480;
    ReplayEnd drawn = replay(false, kFrames);
    ReplayEnd skipped = replay(true, kFrames);
    EXPECT_EQ(drawn.drawnFrames, static_cast<uint64_t>(kFrames));
    EXPECT_EQ(skipped.drawnFrames, 0u);
    ASSERT_EQ(drawn.bodies.size(), 9u);
    ASSERT_EQ(skipped.bodies.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(std::memcmp(drawn.bodies[i].data(), skipped.bodies[i].data(), sizeof(float) * 4), 0)
            << "Liquid " << i << ": drawn (" << drawn.bodies[i][0] << ", " << drawn.bodies[i][1] << ") skipped ("
            << skipped.bodies[i][0] << ", " << skipped.bodies[i][1] << ")";
    // The replay did move the cat: the test compares a run, not a cat at rest.
    EXPECT_GT(std::abs(drawn.endX - drawn.startX), 0.5f);
}
