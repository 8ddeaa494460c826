/*
 * Builds the engine and the ready-made objects the level-object tests share. The constructor sets
 * up types, a template and an empty scene, after which the helpers can add objects to it.
 * Everything is placed through make; box, body and enemy then add tags, colliders and bodies on
 * top. The references and pointers handed out refer to objects living in the engine, so they are
 * good only until the object is destroyed.
 */
#include "tests/level_objects/level_fixture.h"

#include "app/setup.h"
#include "game/game_types.h"
#include "game/level_objects/enemies/enemy_switch.h"
#include "game/level_objects/enemies/enemy_weak_point.h"
#include "game/shared/names.h"

namespace level_test {

namespace {

// The template the test enemies leave behind when they die.
eng::Json deathPuffTemplate() {
    return eng::Json::parse(R"({"name": "Death Puff", "components": [{"type": "SpriteRenderer"}]})");
}

}  // namespace

// Members are initialised in the order the header declares them: dir comes before platform, which
// needs its paths, and engine before the modules taken from it. Gravity is set to zero, so a test
// that wants things to fall must turn it on itself.
LevelTest::LevelTest(double frame, std::string scene)
    : engine(testing_support::testConfig(frame)),
      physics(eng::Physics2D::of(engine)),
      platform(engine.addModule<eng::Platform>(engine, eng::PlatformOptions{{}, dir.str() + "/config", dir.str() + "/data"})),
      frame_(frame) {
    app::registerAllTypes();
    physics.setGravity({0.0f, 0.0f});
    engine.registerTemplate("Death Puff", deathPuffTemplate());
    engine.registerScene(scene, [](eng::Engine&) {});
    engine.loadSceneNow(scene);
}

eng::Object& LevelTest::make(const std::string& name, Vec2 at, eng::Object* parent) {
    eng::Object& o = engine.createObject(name, parent);
    // With a parent, `at` is an offset from that parent; without one it is a world position.
    if (parent)
        o.transform().setLocalPosition({at.x, at.y, 0.0f});
    else
        o.transform().setPosition({at.x, at.y, 0.0f});
    return o;
}

eng::Object& LevelTest::box(const std::string& name, const std::string& tag, Vec2 center, Vec2 size, bool trigger) {
    eng::Object& o = make(name, center);
    o.setTag(tag);
    o.setStatic(true);
    auto& c = o.addComponent<eng::BoxCollider2D>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
}

eng::RigidBody2D& LevelTest::body(const std::string& name, const std::string& tag, Vec2 center, Vec2 size,
                                  float mass) {
    eng::Object& o = make(name, center);
    o.setTag(tag);
    auto& rb = o.addComponent<eng::RigidBody2D>();
    rb.setMass(mass);
    o.addComponent<eng::BoxCollider2D>().setSize(size);
    return rb;
}

// Builds the root with its body first, then hangs the parts on it as children without bodies of
// their own. A part switched off in the options leaves its pointer in EnemyParts null, so check
// the options before using it.
EnemyParts LevelTest::enemy(Vec2 at, EnemyOptions options) {
    EnemyParts p;
    eng::Object& root = make("Enemy", at);
    root.setTag("Enemy");
    p.root = &root;
    p.rb = &root.addComponent<eng::RigidBody2D>();
    p.rb->setMass(options.mass);
    p.rb->setConstraints(eng::Constraints2D::FreezeRotation);
    root.addComponent<eng::BoxCollider2D>().setSize({0.5f, 0.4f});
    root.addComponent<eng::SpriteRenderer>();
    p.enemy = &root.addComponent<game::Enemy>();
    p.enemy->deathParticles = options.deathParticles;

    // Spans y from -0.2 to -0.1, level with the underside of the root's 0.4-high box.
    make("Enemy Shadow Colliders", {0.0f, -0.15f}, &root).addComponent<eng::BoxCollider2D>().setSize({0.45f, 0.1f});
    if (options.sideColliders) {
        // Centred on the root's side edges at ±0.25, so each circle sticks out by 0.05.
        make("Enemy Left Collider", {-0.25f, 0.0f}, &root).addComponent<eng::CircleCollider2D>().setRadius(0.05f);
        make("Enemy Right Collider", {0.25f, 0.0f}, &root).addComponent<eng::CircleCollider2D>().setRadius(0.05f);
    }
    if (options.weakPoint) {
        // Spans y from 0.2 to 0.3, resting exactly on the root's top edge, which makes the whole
        // enemy 0.5 high.
        eng::Object& w = make("Weak Point", {0.0f, 0.25f}, &root);
        w.setTag("Weak Point");
        w.addComponent<eng::BoxCollider2D>().setSize({0.4f, 0.1f});
        w.addComponent<game::EnemyWeakPoint>().enemyIsParent = true;
        p.weakPoint = &w;
    }
    if (options.sensor) {
        eng::Object& s = make("Sensor", {0.0f, 0.0f}, &root);
        auto& c = s.addComponent<eng::BoxCollider2D>();
        // Reaches 0.35 to either side, 0.05 beyond the side circles, so it meets a wall before
        // they do.
        c.setSize({0.7f, 0.2f});
        c.setTrigger(true);
        auto& sw = s.addComponent<game::EnemySwitch>();
        sw.enemyIsParent = true;
        sw.basic = options.sensorBasic;
        p.sensor = &s;
    }
    return p;
}

game::UniversalControls& LevelTest::canvas() {
    eng::Object& c = engine.createObject(std::string(game::names::kCanvas));
    auto& controls = c.addComponent<game::UniversalControls>();
    controls.setEnabled(false);
    return controls;
}

// Copies the name, tag and static mark as they are at the call, so later changes to the object do
// not show in the record. The contact points are not filled in, so a handler that reads them needs
// a real collision instead.
eng::Collision LevelTest::contactWith(eng::Object& other) {
    eng::Collision c;
    c.otherObject = &other;
    c.otherName = other.name();
    c.otherTag = other.tag();
    c.otherIsStatic = other.isStatic();
    return c;
}

}  // namespace level_test
