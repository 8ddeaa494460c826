/*
 * Builds the small world the cat tests run in: an engine with loopback audio, physics without
 * gravity, an empty scene and a cat of nine bodies put together in code. The constructor sets up
 * types, modules and scene first, then creates the objects, and runs no frame itself, so a test
 * can still change state before the starts run. The helpers write flags or make calls on all nine
 * bodies at once; flags take effect in the frames the test runs afterwards. Probe and addBox add
 * contact records and static obstacles to the same world.
 */
#include "tests/cat/cat_fixture.h"

#include <cmath>

#include "app/setup.h"
#include "game/shared/names.h"
#include "game/shared/report_missing.h"
#include "game/game_types.h"
#include "tests/support/harness.h"

namespace cat_test {

namespace {

// Makes a mono sine clip at 8000 samples per second, so 0.2 s gives 1600 samples. No sound files
// are needed.
eng::ClipRef tone(const std::string& name, float seconds, float hz) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(2.0f * eng::kPi * hz * static_cast<float>(i) / rate);
    return eng::AudioClip::fromSamples(name, rate, 1, samples);
}

eng::Object& addSpriteObject(eng::Engine& e, const char* name, eng::Object* parent = nullptr) {
    eng::Object& o = e.createObject(name, parent);
    o.addComponent<eng::SpriteRenderer>();
    return o;
}

}  // namespace

Rig::Rig(RigOptions options) {
    // Registered, the cat's types have their class-wide resets run around every test.
    app::registerAllTypes();
    engine_ = std::make_unique<eng::Engine>(testing_support::testConfig(kFrame));
    eng::AudioConfig audio;
    audio.output = eng::AudioConfig::Output::Loopback;
    engine_->addModule<eng::Audio>(*engine_, audio);
    physics_ = &engine_->addModule<eng::Physics2D>(*engine_);
    // Without world gravity the bodies move only by the cat's own forces and impulses, which the
    // tests can then calculate exactly.
    physics_->setGravity({0.0f, 0.0f});
    game::configureCatPhysics(*physics_);
    // The scene is empty, but it carries the requested name, because some of the cat's behaviour
    // depends on the scene's name.
    engine_->registerScene(options.scene, [](eng::Engine&) {});
    engine_->loadSceneNow(options.scene);

    // Each clip is a separate object with its own name and pitch, from 300 to 600 Hz, so a test
    // can tell which one was chosen.
    for (int k = 0; k < 7; ++k) water[k] = tone("water" + std::to_string(k + 1), 0.2f, 300.0f + 50.0f * k);
    steam = tone("steam", 0.3f, 200.0f);
    jumpClip = tone("jump", 0.1f, 600.0f);
    longClip = tone("hurt", 5.0f, 440.0f);

    eng::Engine& e = *engine_;
    canvas_ = &e.createObject("Canvas");
    // Only the dispatcher's record and jump lock are used here; its input routine stays off.
    canvas_->addComponent<game::UniversalControls>().setEnabled(false);
    player_ = &e.createObject("Player");
    player_->addComponent<eng::AudioSource>().setPlayOnCreate(false);
    if (options.colorLerper) addSpriteObject(e, "Color Lerper");

    // The bodies are built in two passes. This one gives all nine their physics, sprite and sound;
    // the next adds joints and behaviours, which need body 0 and the sprite colours to be there.
    for (int i = 0; i < 9; ++i) {
        eng::Object& b = e.createObject(game::names::liquid(i));
        bodies_[i] = &b;
        b.setTag("Player");
        b.setLayer(game::names::kCatLayer);
        eng::Vec2 at{options.origin.x + options.spacing * static_cast<float>(i), options.origin.y};
        if (options.joints && i > 0) {
            // A ring at the joint distance around the lead body.
            const float a = eng::kDeg2Rad * 45.0f * static_cast<float>(i - 1);
            // Bodies 1 to 8 stand 45 degrees apart: body 1 at (0.2, 0) and body 3 at (0, 0.2) from
            // the lead. The distance equals the joints' length, so the joints start without
            // tension.
            at = options.origin + eng::Vec2{0.2f * std::cos(a), 0.2f * std::sin(a)};
        } else if (options.joints) {
            at = options.origin;
        }
        b.transform().setPosition({at.x, at.y, 0.0f});
        // The scale of 0.1 turns the collider radius of 3 into 0.3 in the world, the size the
        // sensing tests count on.
        b.transform().setLocalScale({0.1f, 0.1f, 1.0f});
        auto& body = b.addComponent<eng::RigidBody2D>();
        body.setMass(kMass);
        body.setLinearDrag(0.0f);
        body.setAngularDrag(0.0f);
        // A body at rest must stay awake, so that each physics step acts on it and the velocity
        // changes can be counted.
        body.setSleepingAllowed(false);
        b.addComponent<eng::CircleCollider2D>().setRadius(3.0f);
        b.addComponent<eng::SpriteRenderer>().color = kDefault;
        if (i == 0 || options.audioOnEveryBody) {
            auto& a = b.addComponent<eng::AudioSource>();
            a.setPlayOnCreate(false);
            a.setClip(jumpClip);
        }
    }
    for (int i = 0; i < 9; ++i) {
        eng::Object& b = *bodies_[i];
        if (options.joints && i > 0) {
            auto& j = b.addComponent<eng::DistanceJoint2D>();
            j.setConnectedBody(bodies_[0]->getComponent<eng::RigidBody2D>());
            // Keeps the distance from being derived from the bodies' positions, so the value set
            // next holds.
            j.setAutoConfigureDistance(false);
            j.setDistance(0.2f);
        }
        auto& plc = b.addComponent<game::PlayerLiquidControl>();
        plc.steamColor = kSteam;
        plc.steamMetaColor = kSteamMeta;
        plc.liquidColor = kLiquid;
        plc.liquidMetaColor = kLiquidMeta;
        plc.waterAudio = water;
        plc.steamAudio = steam;
        b.addComponent<game::PlayerJump>();
        // The mask leaves out the cat's layer, so the rays do not hit the sensing body itself or
        // its neighbours.
        if (i == options.sensingBody)
            b.addComponent<game::PlayerCollisionControl>().checkRayMask = ~(1 << game::names::kCatLayer);
    }
    // The features sit on the lead body, as in the cat template.
    addSpriteObject(e, "Face", bodies_[0]);
    // These scales are the resting sizes that the tests compare with, so a change here must be
    // made there too.
    addSpriteObject(e, "Ear Left", bodies_[0]).transform().setLocalScale({22.0f, 22.0f, 1.0f});
    addSpriteObject(e, "Ear Right", bodies_[0]).transform().setLocalScale({22.0f, 22.0f, 1.0f});
    addSpriteObject(e, "Tail", bodies_[0]).transform().setLocalScale({0.4f, 0.4f, 0.4f});
}

Rig::~Rig() = default;

// Returns null when the rig was built without the colour lerper, so callers must check unless they
// asked for one.
eng::SpriteRenderer* Rig::lerper() {
    eng::Object* o = engine_->find("Color Lerper");
    return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

// The pointer to member names the flag, so one helper serves every bool of the class.
void Rig::setAll(bool game::PlayerLiquidControl::*flag, bool v) {
    for (int i = 0; i < 9; ++i) plc(i).*flag = v;
}

void Rig::setAllJump(bool game::PlayerJump::*flag, bool v) {
    for (int i = 0; i < 9; ++i) jump(i).*flag = v;
}

// Calls Jump on bodies 0 to 8 with no frame between, so all nine calls fall at the same game time.
void Rig::jumpAll() {
    for (int i = 0; i < 9; ++i) jump(i).Jump();
}

void Rig::lerpAll(eng::Color c, int scaleFeatures) {
    for (int i = 0; i < 9; ++i) plc(i).LerpColors(c, scaleFeatures);
}

// Needs a PlayerJump on the same object. The permission is stored per contact, so entry k of
// climbAtBegin belongs to contact k.
void Probe::onContactBegin(const eng::Collision&) {
    ++begins;
    climbAtBegin.push_back(object().getComponent<game::PlayerJump>()->climbAllowed);
}

// The object keeps its default scale, so size is the full width and height in world units: a box
// at y -0.6 with height 0.2 reaches from -0.7 to -0.5.
eng::Object& addBox(eng::Engine& e, const std::string& name, const std::string& tag, eng::Vec2 center,
                    eng::Vec2 size, bool trigger) {
    eng::Object& o = e.createObject(name);
    o.setTag(tag);
    o.setStatic(true);
    o.transform().setPosition({center.x, center.y, 0.0f});
    auto& box = o.addComponent<eng::BoxCollider2D>();
    box.setSize(size);
    box.setTrigger(trigger);
    return o;
}

}  // namespace cat_test
