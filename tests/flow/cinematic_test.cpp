/*
 * Plays the level cinematics in the real scenes and checks what they change: the cat's ability
 * switches, the frozen lead body, the health display, the letterbox bars and the music volume.
 * Scene loads a level with a persistent music player, lets it start and moves the cat into the
 * trigger; a test then calls entered by hand and runs frames until the sequence is over. The
 * switches are static members of UniversalControls, so they outlive a scene, and the table test
 * sets them itself before each sequence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animation.h"
#include "game/cat/body/player_liquid_control.h"
#include "game/cat/controls/universal_controls.h"
#include "game/flow/cinematics/cinematic.h"
#include "game/presentation/audio/music_control.h"
#include "tests/flow/road_fixture.h"

using namespace game;
using roadtest::Road;
using testing_support::LogCapture;

namespace {

// A cinematic level with the persistent music player at volume 0.5.
struct Scene : Road {
    explicit Scene(const std::string& scene, bool withMusic = true) : Road("linux") {
        // The player has to exist and be marked to survive before the level loads; loading would
        // otherwise remove it with the old scene.
        if (withMusic) {
            auto& music = e().createObject(std::string(names::kMusic));
            music.addComponent<MusicControl>().volume = 0.5f;
            e().keepAlive(music);
        }
        EXPECT_TRUE(e().loadSceneNow(scene));
        e().runFrames(2);
        trigger = e().findComponent<Cinematic>() ? &e().findComponent<Cinematic>()->object() : nullptr;
        cinematic = e().findComponent<Cinematic>();
        catIntoTrigger();
    }
    // The cat stands in the trigger, as when it walks in: a real level's glide then starts there
    // instead of crossing the whole level (and its hazards) from the start.
    void catIntoTrigger() {
        Cinematic* c = e().findComponent<Cinematic>();
        eng::Object* lead = e().find(names::kLeadBody);
        // A scene without a cinematic or without a cat is left as it is.
        if (!c || !lead) return;
        // The lead body's way to the trigger is added to all nine bodies, so the cat keeps its
        // shape. With the lead at (2, 1) and the trigger at (10, 3), a body at (2.3, 1) lands at
        // (10.3, 3).
        const eng::Vec3 by = c->object().transform().position() - lead->transform().position();
        for (int i = 0; i < 9; ++i)
            if (eng::Object* body = e().find(names::liquid(i)))
                if (auto* rb = body->getComponent<eng::RigidBody2D>()) {
                    const eng::Vec3 at = body->transform().position() + by;
                    rb->setPosition({at.x, at.y});
                }
    }
    float musicVolume() { return e().find(names::kMusic)->getComponent<MusicControl>()->volume; }
    eng::Object* trigger = nullptr;
    Cinematic* cinematic = nullptr;
};

struct Row {
    const char* scene;
    const char* trigger;
    bool steam, switching, summon;  // the three switches after the sequence
    bool stays;                     // the behaviour stays on its object
};

}  // namespace

TEST(Cinematics, EachLevelsSequenceChangesItsAbilityAndDisarmsItsTrigger) {
    // Together with the starting values set below, the rows read as changes: W2L1 gains steam,
    // W4L1 switching and W6L1 summoning, while W7L1 loses steam, W8L1 ends without steam and
    // switching, and W9L1 ends with nothing.
    const Row rows[] = {
        {"W2L1", "Cinematic Trigger", true, false, false, false},
        {"W4L1", "Steam Ring", false, true, false, true},
        {"W6L1", "Cinematic Trigger", false, false, true, false},
        {"W7L1", "Steam Ring Loss", false, true, true, false},
        {"W8L1", "Cinematic Trigger", false, false, true, false},
        {"W9L1", "Cinematic Trigger", false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        Scene s(r.scene);
        ASSERT_NE(s.cinematic, nullptr);
        ASSERT_EQ(s.trigger->name(), r.trigger);
        // The ability table of the removals grants what the level has; make the test's start plain.
        UniversalControls::steamAllowed = std::string(r.scene) >= "W7L1";
        UniversalControls::switchAllowed = std::string(r.scene) >= "W7L1";
        UniversalControls::summonAllowed = std::string(r.scene) >= "W7L1";
        LogCapture log;
        s.cinematic->entered(*s.e().find(names::kLeadBody));
        EXPECT_TRUE(s.cinematic->playingCinematic);
        // Switching and summoning are off while the sequence plays, whatever the row expects at
        // its end.
        EXPECT_FALSE(UniversalControls::switchAllowed);
        EXPECT_FALSE(UniversalControls::summonAllowed);
        EXPECT_EQ(s.e().find(names::kHealth)->transform().localScale(), (eng::Vec3{0, 0, 0}));
        EXPECT_EQ(s.e().find(names::kCinematicEdges)->getComponent<eng::Animation>()->lastPlayed(),
                  names::kCinematicEdgesAppear);
        EXPECT_EQ(s.e().find(names::kLeadBody)->getComponent<eng::RigidBody2D>()->constraints(),
                  eng::Constraints2D::FreezeAll);
        // Another body entering mid-sequence starts nothing new.
        s.e().runSeconds(1.0);
        s.cinematic->entered(*s.e().find(names::liquid(3)));
        float lowest = s.musicVolume();
        // 1500 frames at 60 per second are 25 s, enough for the whole sequence. The lowest volume
        // is followed frame by frame because the end value alone would not reveal the dip.
        for (int f = 0; f < 60 * 25; ++f) {
            s.e().runFrame();
            if (s.e().find(names::kMusic)) lowest = std::min(lowest, s.musicVolume());
        }
        // The volume is lowered past zero, from 0.5 to about -0.51, and comes back to where it
        // began.
        EXPECT_NEAR(lowest, -0.51f, 0.011f);
        EXPECT_NEAR(s.musicVolume(), 0.5f, 0.011f);
        EXPECT_EQ(UniversalControls::steamAllowed, r.steam);
        EXPECT_EQ(UniversalControls::switchAllowed, r.switching);
        EXPECT_EQ(UniversalControls::summonAllowed, r.summon);
        EXPECT_EQ(s.trigger->getComponent<eng::BoxCollider2D>(), nullptr) << "the trigger is disarmed";
        EXPECT_EQ(s.trigger->getComponent<Cinematic>() != nullptr, r.stays);
        EXPECT_EQ(s.e().find(names::kHealth)->transform().localScale(), (eng::Vec3{1, 1, 1}));
        EXPECT_EQ(s.e().find(names::kLeadBody)->getComponent<eng::RigidBody2D>()->constraints(),
                  eng::Constraints2D::FreezeRotation);
        auto* plc = s.e().find(names::liquid(5))->getComponent<PlayerLiquidControl>();
        EXPECT_TRUE(plc->movementAllowed && plc->liquidAllowed && plc->steamAllowed);
        if (r.stays) {
            // Turned off by hand to see the behaviour that stayed on its object turn it on again
            // within one frame.
            UniversalControls::switchAllowed = false;
            s.e().runFrame();
            EXPECT_TRUE(UniversalControls::switchAllowed) << "the switch is forced on every frame";
        }
        EXPECT_EQ(log.count(eng::LogKind::Error), 0u);
    }
}

TEST(Cinematics, TheGlideCoversOnePercentOfTheRemainingDistancePerStep) {
    Scene s("W2L1");
    eng::Object* lead = s.e().find(names::kLeadBody);
    const eng::Vec3 target{82.57f, 3.0f, 0.0f};
    const eng::Vec3 start = lead->transform().position();
    // Dividing by the starting distance makes the check independent of where the cat stood.
    const float d0 = std::hypot(target.x - start.x, target.y - start.y);
    s.cinematic->entered(*lead);
    // 4 s are 200 physics steps of 0.02 s; the waits end in the frame after.
    for (int f = 0; f < 240; ++f) s.e().runFrame();
    const eng::Vec3 p = lead->transform().position();
    // Each step leaves 99 percent of the distance, so after 200 steps about 0.134 of it remains.
    EXPECT_NEAR(std::hypot(target.x - p.x, target.y - p.y) / d0, std::pow(0.99f, 200.0f), 0.01f);
}

TEST(Cinematics, OnlyTheCatInTheSixLevelsStartsOneAndWithoutMusicTheTunePlaysAtOnce) {
    {
        Scene s("W2L1", false);
        // The door is a real object of the level, so only its missing tag can keep the sequence
        // from starting.
        s.cinematic->entered(*s.e().find(names::kDoor));
        EXPECT_FALSE(s.cinematic->playingCinematic) << "not tagged Player";
        s.cinematic->entered(*s.e().find(names::kLeadBody));
        EXPECT_TRUE(s.trigger->getComponent<eng::AudioSource>()->isPlaying()) << "no music to lower";
    }
    {
        Road r;
        ASSERT_TRUE(r.e().loadSceneNow("W2L2"));
        // The trigger and its behaviour are added by hand, so the scene's name is what decides
        // here.
        auto& trigger = r.e().createObject("Cinematic Trigger");
        auto& c = trigger.addComponent<Cinematic>();
        r.e().runFrame();
        c.entered(*r.e().find(names::kLeadBody));
        EXPECT_FALSE(c.playingCinematic) << "a scene without a cinematic";
    }
}

TEST(Cinematics, ACinematicCutShortGivesTheMusicItsVolumeBack) {
    Scene s("W6L1");
    s.cinematic->entered(*s.e().find(names::kLeadBody));
    s.e().runSeconds(1.0);
    // One second in, the volume is already below zero, so the restart really does interrupt a
    // lowered volume.
    EXPECT_LT(s.musicVolume(), 0.0f);
    // The pause screen's restart reloads the level in the middle of the sequence.
    s.e().find(names::kCanvas)->getComponent<UniversalControls>()->RestartButton();
    s.e().runFrames(2);
    EXPECT_EQ(s.scene(), "W6L1");
    // Compared without the wide tolerance used after a full sequence: the interrupted one must
    // give back the exact value.
    EXPECT_FLOAT_EQ(s.musicVolume(), 0.5f);
    // The fresh level's cinematic is armed again and runs in full.
    auto* fresh = s.e().findComponent<Cinematic>();
    ASSERT_NE(fresh, nullptr);
    // The reloaded cat is back at the level's start and has to be moved once more.
    s.catIntoTrigger();
    fresh->entered(*s.e().find(names::kLeadBody));
    s.e().runSeconds(25.0);
    EXPECT_NEAR(s.musicVolume(), 0.5f, 0.011f);
    EXPECT_TRUE(UniversalControls::summonAllowed);
    EXPECT_FALSE(UniversalControls::switchAllowed);
}

TEST(Cinematics, TheLetterboxClipsMoveTheBarsAndHoldTheirLastKey) {
    Scene s("W2L1");
    auto* edges = s.e().find(names::kCinematicEdges)->getComponent<eng::Animation>();
    eng::Object* top = s.e().find("Top Edge");
    // An unknown clip name is answered with false.
    EXPECT_FALSE(edges->play("No Such Clip"));
    ASSERT_TRUE(edges->play(names::kCinematicEdgesAppear));
    s.e().runSeconds(0.25);
    // A quarter of a second in, the bar is about half way from 0 to -90; the tolerance covers
    // where the frames happen to fall.
    EXPECT_NEAR(top->transform().localPosition().y, -45.0f, 3.0f);
    s.e().runSeconds(1.0);
    // The clip ended long before this, and the bar has neither sprung back nor moved on.
    EXPECT_FLOAT_EQ(top->transform().localPosition().y, -90.0f);
    EXPECT_FALSE(edges->isPlaying());
    edges->play(names::kCinematicEdgesDisappear);
    s.e().runSeconds(1.0);
    EXPECT_FLOAT_EQ(top->transform().localPosition().y, 0.0f);
}
