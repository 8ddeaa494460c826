/*
 * Checks the spawner, which shows a build-up effect, waits a second and then creates copies of a
 * template together with a spawn effect. The timer is tested by stepping the engine, while amount,
 * position and rotation are tested by calling Spawn directly. Clones are told apart by name, and a
 * clone carries the template's name with "(Clone)" added. The spawner has a field that hides the
 * inherited object(), so its own object is reached through the host helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level_objects/spawners/spawner.h"
#include "tests/level_objects/level_fixture.h"

namespace level_test {
namespace {

// The spawner's own object (its field `object` names the template it spawns).
eng::Object& host(game::Spawner& s) { return s.eng::Behaviour::object(); }

class SpawnerTest : public LevelTest {
public:
    // The templates have no components, so nothing removes the clones by itself and their number
    // can only grow until a test destroys them.
    SpawnerTest() {
        for (const char* name : {"Thing", "Glow", "Puff"})
            engine.registerTemplate(name, eng::Json{{"name", name}, {"components", eng::Json::array()}});
    }
    game::Spawner& spawner(Vec2 at = {1.0f, 2.0f}) {
        eng::Object& o = make("Spawner", at);
        auto& s = o.addComponent<game::Spawner>();
        // The three names are set before the first step, because a name still missing by then is
        // logged.
        s.object = "Thing";
        s.buildupParticles = "Glow";
        s.spawnParticles = "Puff";
        return s;
    }
    size_t count(const char* name) const { return engine.findAll(std::string(name) + "(Clone)").size(); }
};

TEST_F(SpawnerTest, UnsetTemplatesAreLoggedInOrder) {
    testing_support::LogCapture log;
    eng::Object& o = make("Spawner", {0.0f, 0.0f});
    o.addComponent<game::Spawner>();
    step();
    const std::vector<std::string> texts = log.texts();
    // This stops the test if a message is missing, since the lines below index the list directly.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("Object to spawn not specified."), std::string::npos);
    EXPECT_NE(texts[1].find("Buildup Particles not specified."), std::string::npos);
    EXPECT_NE(texts[2].find("Spawn Particles not specified."), std::string::npos);
    step(400);  // cycles without templates create nothing and log nothing more
    EXPECT_EQ(log.lines.size(), 3u);
}

// Build-ups at 2, 7, 12 s and spawns 1 s after each.
TEST_F(SpawnerTest, BuildUpsAndSpawnsFollowTheTimer) {
    game::Spawner& s = spawner();
    s.warmupTime = 2.0f;
    s.interval = 5.0f;
    std::vector<double> glows, things;
    size_t g = 0, t = 0;
    // 700 steps are 14 s: enough for the third spawn at 13 s, but short of a fourth build-up at 17
    // s. A time is noted whenever the number of clones has grown, and the tolerance allows for
    // being one step off.
    for (int frame = 1; frame <= 700; ++frame) {
        step();
        if (count("Glow") > g) glows.push_back(frame * kStep), g = count("Glow");
        if (count("Thing") > t) things.push_back(frame * kStep), t = count("Thing");
    }
    ASSERT_EQ(glows.size(), 3u);
    ASSERT_EQ(things.size(), 3u);
    const double at[] = {2.0, 7.0, 12.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glows[i], at[i], 0.021) << i;
        EXPECT_NEAR(things[i], at[i] + 1.0, 0.021) << i;
    }
    EXPECT_EQ(count("Puff"), 3u);
}

TEST_F(SpawnerTest, TheAmountIsRoundedUp) {
    // A fraction counts as one more copy, so 2.5 gives 3 and 0.2 gives 1, while zero and negative
    // amounts create nothing.
    const std::pair<float, size_t> cases[] = {{1.0f, 1u}, {2.5f, 3u}, {0.0f, 0u}, {-1.0f, 0u}, {0.2f, 1u}};
    for (auto [amount, copies] : cases) {
        game::Spawner& s = spawner();
        s.amount = amount;
        s.Spawn();
        EXPECT_EQ(count("Thing"), copies) << amount;
        // Clones and spawner are destroyed and one step is run, so the next case counts from zero.
        for (eng::Object* o : engine.findAll("Thing(Clone)")) engine.destroy(*o);
        engine.destroy(host(s));
        step();
    }
}

TEST_F(SpawnerTest, PositionAndRotationFollowTheFlags) {
    const eng::Quat turned = eng::Quat::euler(0.0f, 0.0f, 30.0f);
    struct Case {
        bool custom, spawnerRotation, rotated;
    };
    // With a custom position the rotation flag works the other way round: the copy is turned when
    // the flag is off and upright when it is on.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
    eng::Object& parent = make("Holder", {0.0f, 0.0f});
    // The turned parent separates local from world rotation. The spawner is at 30 degrees locally
    // but 75 in the world, and the copy must get the 30.
    parent.transform().setRotation(eng::Quat::euler(0.0f, 0.0f, 45.0f));
    for (const Case& k : cases) {
        game::Spawner& s = spawner();
        host(s).setParent(&parent);
        s.transform().setLocalRotation(turned);
        s.useCustomPosition = k.custom;
        s.customPosition = {5.0f, 6.0f, 0.0f};
        s.useSpawnerRotation = k.spawnerRotation;
        s.Spawn();
        eng::Object* thing = engine.find("Thing(Clone)");
        ASSERT_NE(thing, nullptr);
        const eng::Quat want = k.rotated ? turned : eng::Quat::identity();
        EXPECT_NEAR(thing->transform().rotation().z, want.z, 1e-5f) << k.custom << k.spawnerRotation;
        EXPECT_NEAR(thing->transform().rotation().w, want.w, 1e-5f) << k.custom << k.spawnerRotation;
        const Vec3 at = k.custom ? Vec3{5.0f, 6.0f, 0.0f} : s.transform().position();
        EXPECT_NEAR(thing->transform().position().x, at.x, 1e-5f);
        EXPECT_NEAR(thing->transform().position().y, at.y, 1e-5f);
        eng::Object* puff = engine.find("Puff(Clone)");
        ASSERT_NE(puff, nullptr);
        // The spawn effect stays upright in all four cases, whatever rotation the copy gets.
        EXPECT_EQ(puff->transform().rotation(), eng::Quat::identity());
        engine.destroy(*thing);
        engine.destroy(*puff);
        engine.destroy(host(s));
        step();
    }
}

// An interval of zero leaves no time between cycles. The spawner reports it in a single error, not
// one per step, and creates nothing in the 4 s that follow.
TEST_F(SpawnerTest, AnIntervalThatIsNotPositiveIsRefused) {
    testing_support::LogCapture log;
    game::Spawner& s = spawner();
    s.interval = 0.0f;
    step(200);
    EXPECT_EQ(count("Thing"), 0u);
    EXPECT_EQ(log.count(eng::LogKind::Error), 1u);
}

}  // namespace
}  // namespace level_test
