// The music player across scenes, the pack music objects and the small sound behaviours, heard on
// the loopback device of a headless game engine (one physics step a frame).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/presentation/audio/audio_on_collision.h"
#include "game/presentation/audio/continous_play.h"
#include "game/presentation/audio/level_pack2_audio.h"
#include "game/presentation/audio/level_pack_audio.h"
#include "game/presentation/audio/level_pack_destroy_audio.h"
#include "game/menus/settings/settings_screen_script.h"
#include "game/presentation/audio/music_control.h"
#include "tests/presentation/camera/level_rig.h"

using namespace camera_test;
using game::MusicControl;

namespace {

// Sample frames per second. One engine frame is 0.02 s, so it covers 960 of them.
constexpr int kRate = 48000;

// A steady level `level` (the output's mean tells which clip plays and how loud); stereo, so it
// plays unpanned at exactly its level.
eng::ClipRef steady(const char* name, float level, float seconds = 2.0f) {
    // Stereo samples are interleaved, two floats for each sample frame: the default 2 seconds make
    // 96000 frames and 192000 floats.
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * 2, level);
    return eng::AudioClip::fromSamples(name, kRate, 2, s);
}

// Averages the even entries, which are the left channel of the interleaved output. The sum is kept
// as a double so that many small samples don't lose precision, and an empty capture gives 0
// instead of a division by zero.
float meanLeft(const std::vector<float>& out) {
    double sum = 0;
    size_t n = out.size() / 2;
    for (size_t i = 0; i < n; ++i) sum += out[2 * i];
    return n ? static_cast<float>(sum / n) : 0.0f;
}

// A rig whose first scene holds one music player with clips of four different constant levels, so
// the mean of the output tells which clip is playing. `player` and `source` point into that
// scene's object and stay usable after go() because the object lives on through the scene loads.
struct Music {
    LevelRig rig;
    MusicControl* player = nullptr;
    eng::AudioSource* source = nullptr;
    eng::ClipRef title = steady("title", 0.3f), world1 = steady("world1", 0.2f), world2 = steady("world2", 0.4f),
                 select = steady("select", 0.1f);

    Music() {
        rig.audio().setListenerVolume(1.0f);
        rig.load("Main Menu", [&](eng::Engine& e) {
            eng::Object& o = e.createObject("Music(Clone)");
            source = &o.addComponent<eng::AudioSource>();
            source->setLoop(true);
            source->setStreaming(true);  // as the music template has it
            player = &o.addComponent<MusicControl>();
            player->titleScreen = title;
            player->levelSelect = select;
            // Ten entries for each world: W1L1 and W1L2 use entries 0 and 1, and W2L3 falls among
            // the second ten. The later entries stay empty, as no test here goes to those levels.
            for (int l = 0; l < 10; ++l) player->levels[l] = world1;
            for (int l = 10; l < 20; ++l) player->levels[l] = world2;
        });
        // Gives the player its first step, so the title track has been chosen before a test looks
        // at it.
        rig.frames(1);
    }
    void go(const std::string& scene) {
        rig.e().registerScene(scene, [](eng::Engine&) {});  // an empty room under the level's name
        rig.e().loadScene(scene);
        rig.frames(2);  // loaded at the end of the first frame; its first physics step in the second
    }
    // The sound of the next `n` frames.
    float heard(int n = 5) {
        rig.audio().setListenerVolume(1.0f);  // a level's camera sets it from the stored main volume
        // Started only now, so that sound from earlier frames doesn't enter the mean. The default
        // 5 frames give 0.1 s of output.
        rig.audio().startCapture();
        rig.frames(n);
        return meanLeft(rig.audio().takeCapture());
    }
};

}  // namespace

TEST(MusicPlayer, PlaysEachScenesTrackAtItsVolumeAndStopsOutsideTheMainTrack) {
    Music m;
    EXPECT_EQ(m.source->clip(), m.title);
    EXPECT_TRUE(m.source->isPlaying());
    // The source does play in the menu, but at volume 0, so isPlaying alone doesn't tell whether
    // anything is heard.
    EXPECT_EQ(m.source->volume(), 0.0f);
    EXPECT_NEAR(m.heard(), 0.0f, 1e-4f) << "the title track is silent in the menu";

    m.go("W1L1");
    EXPECT_EQ(m.source->clip(), m.world1);
    // The clip's level times the player's starting volume: 0.2 * 0.5 = 0.1. In the second world
    // the same volume gives 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(m.heard(), 0.2f * 0.5f, 0.01f);

    // Set on the player and not on the source; the player hands it on in the next frame.
    m.player->volume = 0.25f;
    m.rig.frames(1);
    EXPECT_EQ(m.source->volume(), 0.25f);
    EXPECT_NEAR(m.heard(), 0.2f * 0.25f, 0.01f);
    // One value below 0 and one above 1, to show that neither the player nor the source clamps
    // them.
    for (float v : {-0.5f, 1.3f}) {
        m.player->volume = v;
        m.rig.frames(1);
        EXPECT_EQ(m.source->volume(), v) << "passed on unchanged";
    }
    // Back to the starting volume, which the expected level in the next world relies on.
    m.player->volume = 0.5f;

    m.go("W2L3");
    EXPECT_EQ(m.source->clip(), m.world2);
    EXPECT_NEAR(m.heard(), 0.4f * 0.5f, 0.01f);

    for (const char* other : {"LP1L4", "LP2L2", "Credits", "LP1 Credits", "LP2 Credits", "Game"}) {
        SCOPED_TRACE(other);
        m.go(other);
        EXPECT_FALSE(m.source->isPlaying());
        m.source->play();  // someone else starts it: the next step stops it again
        m.rig.frames(1);
        EXPECT_FALSE(m.source->isPlaying());
        EXPECT_NEAR(m.heard(2), 0.0f, 1e-4f);
    }
    // The source was stopped in the scenes before, so the player has to start it again as well as
    // change the clip.
    m.go("Main Menu");
    EXPECT_EQ(m.source->clip(), m.title);
    EXPECT_TRUE(m.source->isPlaying());
}

TEST(MusicPlayer, TheSameTrackPlaysOnAcrossLevelsAndAPausedOneStaysPaused) {
    Music m;
    // A rising clip: a restart would bring the level back down to its start.
    std::vector<float> rise(static_cast<size_t>(4 * kRate) * 2);
    // Rises from 0.1 to 0.9 over 4 seconds, so the level heard also tells the position in the
    // clip.
    for (size_t i = 0; i < rise.size(); ++i) rise[i] = 0.1f + 0.8f * static_cast<float>(i) / rise.size();
    eng::ClipRef ramp = eng::AudioClip::fromSamples("ramp", kRate, 2, rise);
    // Both levels hold the very same clip, which is what lets the player recognise that the track
    // doesn't change.
    m.player->levels[0] = m.player->levels[1] = ramp;
    m.go("W1L1");
    m.rig.frames(50);  // one second in
    float before = m.heard(2);
    int64_t at = m.source->playPosition();
    m.go("W1L2");
    // go() runs two frames of 0.02 s, so the position should move on by about 1920 sample frames,
    // give or take 240. After a restart it would be near the beginning, far below `at`.
    EXPECT_NEAR(double(m.source->playPosition() - at), 0.04 * kRate, 0.005 * kRate) << "on through the load";
    float after = m.heard(2);
    EXPECT_GT(after, before) << "no restart between two levels with the same track";
    // One second into the 4-second ramp the level is 0.1 + 0.8 * 0.25 = 0.3, which is 0.15 at
    // volume 0.5. By now playback is past that point, so the level must be higher.
    EXPECT_GT(after, 0.5f * (0.1f + 0.8f * 0.25f));

    m.source->pause();
    // The player runs its steps on the same track here and must not take the paused source for one
    // that needs starting.
    m.rig.frames(5);
    EXPECT_FALSE(m.source->isPlaying());
    EXPECT_TRUE(m.source->isPaused());
    EXPECT_NEAR(m.heard(2), 0.0f, 1e-4f);
}

TEST(MusicPlayer, TheLevelSelectClearsMuteOnlyWhenItSwitchesTrack) {
    Music m;
    // Set before the scene change, so the switch from the title track to the select track is what
    // has to clear it.
    m.rig.set("Mute", 1);
    m.go("Level Select");
    EXPECT_EQ(m.source->clip(), m.select);
    EXPECT_EQ(m.rig.settings().getInt("Mute"), 0);
    // The select track is already playing now, so the steps that follow switch nothing and must
    // leave the setting alone.
    m.rig.set("Mute", 1);
    m.rig.frames(3);
    EXPECT_EQ(m.rig.settings().getInt("Mute"), 1) << "not at later steps";
}

TEST(PackMusic, TheFirstCompanionPackCopyPlaysItsBandAndLaterCopiesGo) {
    LevelRig rig;
    eng::ClipRef s1 = steady("s1", 0.1f), s2 = steady("s2", 0.2f), s3 = steady("s3", 0.3f);
    // Runs at each load that is given it, so each of those scenes brings a fresh copy of the
    // object, as a level containing it would.
    auto pack = [&](eng::Engine& e) {
        eng::Object& o = e.createObject("Level Pack 1 Audio");
        auto& src = o.addComponent<eng::AudioSource>();
        src.setLoop(true);
        auto& p = o.addComponent<game::LevelPackAudio>();
        p.set1 = s1, p.set2 = s2, p.set3 = s3;
    };
    rig.load("LP1L12", pack);
    rig.frames(1);
    eng::Object* first = rig.find("Level Pack 1 Audio");
    ASSERT_NE(first, nullptr);
    auto* src = first->getComponent<eng::AudioSource>();
    // Level 12 picks the second of the three clips.
    EXPECT_EQ(src->clip(), s2);
    EXPECT_TRUE(src->isPlaying());
    // The negative pitch and the volume above 1 reach the source as they are.
    EXPECT_EQ(src->pitch(), -0.7f);
    EXPECT_EQ(src->volume(), 1.6f);

    rig.load("LP1L21", pack);
    rig.frames(1);
    EXPECT_EQ(rig.e().findAll("Level Pack 1 Audio").size(), 1u);
    // The count alone doesn't tell which copy stayed; comparing with `first` shows that it was the
    // older one. It also keeps the clip it chose at level 12 and doesn't choose again for level
    // 21.
    EXPECT_EQ(rig.find("Level Pack 1 Audio"), first);
    EXPECT_EQ(src->clip(), s2);
    EXPECT_TRUE(src->isPlaying());

    rig.load("Title Screen", [](eng::Engine&) {});
    rig.frames(1);
    EXPECT_EQ(rig.find("Level Pack 1 Audio"), nullptr);

    // Created this late so that it covers only the load of a level outside the pack, where the
    // object has to go without logging anything.
    testing_support::LogCapture log;
    rig.load("W3L3", pack);
    rig.frames(1);
    EXPECT_EQ(rig.find("Level Pack 1 Audio"), nullptr);
    EXPECT_EQ(log.lines.size(), 0u) << (log.lines.empty() ? "" : log.lines.front().second);
}

TEST(PackMusic, TheResetPackMusicPlaysOnThroughThePackAndGoesInTheMenu) {
    testing_support::LogCapture log;
    LevelRig rig;
    eng::ClipRef s1 = steady("s1", 0.1f);
    auto pack = [&](eng::Engine& e) {
        eng::Object& o = e.createObject("Level Pack 2 Audio");
        o.addComponent<eng::AudioSource>().setLoop(true);
        o.addComponent<game::LevelPack2Audio>().set1 = s1;
    };
    rig.load("LP2L10", pack);
    rig.frames(1);
    eng::Object* first = rig.find("Level Pack 2 Audio");
    ASSERT_NE(first, nullptr);
    // Goes back from level 10 to level 1 of the pack: the older object stays and plays on, and the
    // copy from this load goes.
    rig.load("LP2L1", pack);
    rig.frames(2);
    EXPECT_EQ(rig.e().findAll("Level Pack 2 Audio").size(), 1u);
    EXPECT_EQ(rig.find("Level Pack 2 Audio"), first);
    EXPECT_TRUE(first->getComponent<eng::AudioSource>()->isPlaying());
    rig.load("Main Menu", [](eng::Engine&) {});
    rig.frames(1);
    EXPECT_EQ(rig.find("Level Pack 2 Audio"), nullptr);
    // Going away in the menu is silent. The single "Nope" counted further down comes from a copy
    // that starts in a level outside the pack.
    EXPECT_EQ(log.count("Nope"), 0u);

    rig.load("W5L5", pack);
    rig.frames(1);
    EXPECT_EQ(rig.find("Level Pack 2 Audio"), nullptr);
    EXPECT_EQ(log.count("Nope"), 1u);
}

TEST(SoundObjects, KeepPlayingPlayOnContactAndGoWhenDone) {
    LevelRig rig;
    // At 0.05 s the clip lasts two and a half frames, so the six frames run further down (0.12 s)
    // outlast it.
    eng::ClipRef blip = steady("blip", 0.3f, 0.05f);
    eng::AudioSource *loop = nullptr, *once = nullptr, *bump = nullptr;
    eng::Object* sensor = nullptr;
    rig.load("W1L3", [&](eng::Engine& e) {
        eng::Object& a = e.createObject("Hum");
        loop = &a.addComponent<eng::AudioSource>();
        // Keeps the source from starting by itself, so that sound heard later must have been
        // started by the component under test. The other two sources are set up the same way.
        loop->setPlayOnCreate(false);
        loop->setClip(blip);
        a.addComponent<game::ContinousPlay>();
        eng::Object& b = e.createObject("Ding");
        once = &b.addComponent<eng::AudioSource>();
        once->setPlayOnCreate(false);
        once->setClip(blip);
        b.addComponent<game::LevelPackDestroyAudio>();
        sensor = &e.createObject("Gong");
        bump = &sensor->addComponent<eng::AudioSource>();
        bump->setPlayOnCreate(false);
        bump->setClip(blip);
        sensor->addComponent<game::AudioOnCollision>().collisionNeedsToBePlayer = true;
    });
    rig.frames(1);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(once->isPlaying());
    rig.frames(6);  // the 0.05 s clip has ended
    EXPECT_TRUE(loop->isPlaying()) << "started again in the frame after it ended";
    EXPECT_EQ(rig.find("Ding"), nullptr) << "the one-shot object went after its sound";

    // Calls the contact handler directly with a hand-made Collision, so no bodies or colliders are
    // needed. Only `otherObject` is filled in, and its tag is what decides.
    auto contact = [&](const char* tag) {
        eng::Object& other = rig.e().createObject("Other");
        other.setTag(tag);
        eng::Collision c;
        c.otherObject = &other;
        sensor->getComponent<game::AudioOnCollision>()->onContactBegin(c);
    };
    // The tag that must be ignored comes first; after the player's contact the source would be
    // playing already and the check would tell nothing.
    contact("Enemy");
    EXPECT_FALSE(bump->isPlaying());
    contact("Player");
    EXPECT_TRUE(bump->isPlaying());
}

TEST(MusicAssets, EveryTrackOfTheMusicTemplateResolvesAndEachWorldSoundsItsOwn) {
    LevelRig rig;
    rig.load("Main Menu", [](eng::Engine& e) { e.instantiate("Music"); });
    rig.frames(1);
    eng::Object* o = rig.find("Music(Clone)");
    ASSERT_NE(o, nullptr);
    auto* m = o->getComponent<MusicControl>();
    ASSERT_TRUE(m->titleScreen && m->levelSelect);
    std::set<const eng::AudioClip*> worlds;
    for (int n = 0; n < 90; ++n) {
        ASSERT_TRUE(m->levels[n]) << n;
        // Entries that open a world (0, 10, 20 and so on) are skipped, since the one before
        // belongs to another world, and so is 89, which is checked by itself after the loop.
        if (n % 10 && n != 89) {
            EXPECT_EQ(m->levels[n], m->levels[n - 1]) << "one track through a world";
        }
        // Collects clip addresses, so two entries count as one track only when they share the same
        // clip object.
        worlds.insert(m->levels[n].get());
    }
    EXPECT_NE(m->levels[89], m->levels[88]) << "the last level, the ending, has a song of its own";
    EXPECT_EQ(worlds.size(), 10u) << "nine worlds and the ending";
    game::LevelPackAudio* p1 = nullptr;
    game::LevelPack2Audio* p2 = nullptr;
    rig.load("LP1L1", [&](eng::Engine& e) {
        p1 = e.instantiate("Level Pack 1 Audio")->getComponent<game::LevelPackAudio>();
        p2 = e.instantiate("Level Pack 2 Audio")->getComponent<game::LevelPack2Audio>();
        // Checked inside the load callback, before a frame runs, because pack objects can remove
        // themselves once their steps begin. A failing ASSERT leaves only this lambda, not the
        // test.
        ASSERT_TRUE(p1 && p2);
        EXPECT_TRUE(p1->set1 && p1->set2 && p1->set3 && p2->set1);
        std::set<const eng::AudioClip*> packs{p1->set1.get(), p1->set2.get(), p1->set3.get(), p2->set1.get()};
        // Four different addresses mean that no two of the pack tracks share a clip.
        EXPECT_EQ(packs.size(), 4u);
    });
}

TEST(MusicPlayer, RegistersWithTheSettingsScreenAndDoesWithoutOne) {
    LevelRig rig;
    game::SettingsScreenScript* screen = nullptr;
    MusicControl* player = nullptr;
    rig.load("Main Menu", [&](eng::Engine& e) {
        eng::Object& s = e.createObject("Setting Screen");
        screen = &s.addComponent<game::SettingsScreenScript>();
        screen->setEnabled(false);  // its own start-up is not what this test is about
        eng::Object& o = e.createObject("Music(Clone)");
        o.addComponent<eng::AudioSource>();
        player = &o.addComponent<MusicControl>();
    });
    rig.frames(1);
    // The test never links the two objects; the player has to find the screen and enter itself
    // there during its start.
    EXPECT_EQ(screen->music.get(), player);

    // Without a settings screen the player starts as usual and says nothing.
    testing_support::LogCapture log;
    LevelRig bare;
    bare.load("Main Menu", [&](eng::Engine& e) {
        eng::Object& o = e.createObject("Music(Clone)");
        o.addComponent<eng::AudioSource>();
        player = &o.addComponent<MusicControl>();
        // Set inside the load callback, so the clip is there before the player's first step looks
        // for it.
        player->titleScreen = steady("title", 0.3f);
    });
    bare.frames(1);
    EXPECT_TRUE(player->a.get() && player->a->isPlaying());
    // The capture began before this rig was made, so messages from its set-up and scene load count
    // too.
    EXPECT_EQ(log.count(eng::LogKind::Error) + log.count(eng::LogKind::Warning), 0u);
}
