// Long runs over real scenes: the game's engine run without drawing (as with --no-draw), in a
// temporary folder, with the run-long objects created as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/setup.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/platform.h"
#include "game/flow/progress/save_progress.h"
#include "game/shared/names.h"
#include "tests/support/game_engine.h"
#include "tests/support/harness.h"

namespace roadtest {

inline std::unique_ptr<eng::Engine> makeUndrawnEngine(const std::string& platformId, const testing_support::TempDir& dir) {
    eng::RunOptions o = testing_support::optionsIn(dir, platformId);
    o.noDraw = true;
    std::string error;
    auto e = app::makeEngine(o, error);
    if (!e) ADD_FAILURE() << error;
    return e;
}

struct Road {
    explicit Road(const std::string& platformId = "linux") {
        engine = makeUndrawnEngine(platformId, dir);
        app::createPersistentObjects(*engine);
    }
    eng::Engine& e() { return *engine; }
    eng::Platform& platform() { return *engine->module<eng::Platform>(); }
    std::string savePath() { return platform().persistentDataPath() + "/savedata.sav"; }
    std::string saveBytes() { return testing_support::readFile(savePath()); }
    game::SaveProgress& record() {
        return *engine->find(game::names::kSaveProgress)->getComponent<game::SaveProgress>();
    }
    const std::string& scene() const { return engine->activeSceneName(); }

    // Moves the cat's lead body onto the object (the exit door) and lets physics see it.
    void teleportLeadTo(std::string_view objectName) {
        eng::Object* target = engine->find(objectName);
        eng::Object* lead = engine->find(game::names::kLeadBody);
        ASSERT_TRUE(target && lead);
        auto* body = lead->getComponent<eng::RigidBody2D>();
        ASSERT_TRUE(body);
        const eng::Vec3 p = target->transform().position();
        body->setPosition({p.x, p.y});
    }
    // Frames until the active scene is no longer `from`; the number of frames run, or -1.
    int runUntilSceneChanges(const std::string& from, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            engine->runFrame();
            if (engine->activeSceneName() != from) return i;
        }
        return -1;
    }

    testing_support::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace roadtest
