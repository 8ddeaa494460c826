/*
 * Plays the intro as a chain of short steps that share the counter `cycles`. At start the poses
 * and colours set in the scene are saved as goals and replaced by starting values, and a 3 s timer
 * that loads the next scene begins. Animate then moves everything a fraction nearer its goal,
 * waits 0.01 s and starts the next step through AnimateAgain, with the counter deciding which
 * parts take part. The first step also starts the sound and the timer that later removes its
 * source.
 */
#include "game/menus/boot/intro_triangles.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

// Covers the fraction t of the gap that is left, so repeated calls ease out and come close to the
// goal without a fixed end: from 0 to 10 with t = 0.1 the values run 1, 1.9, 2.71.
eng::Color toward(eng::Color v, eng::Color target, float t) { return v + (target - v) * t; }
eng::Vec3 toward(eng::Vec3 v, eng::Vec3 target, float t) { return v + (target - v) * t; }

// Normalised linear interpolation along the shorter way.
eng::Quat nlerp(eng::Quat from, eng::Quat to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the
    // negated goal is the nearer one.
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    const float s = dot < 0.0f ? -1.0f : 1.0f;
    eng::Quat q{from.x + (s * to.x - from.x) * t, from.y + (s * to.y - from.y) * t,
                from.z + (s * to.z - from.z) * t, from.w + (s * to.w - from.w) * t};
    // A linear mix of two unit quaternions is shorter than 1, so it must be scaled back to be a
    // rotation.
    return q.normalized();
}

// A missing sprite is reported once here and comes back as null, which is why the users of these
// references test them again.
eng::SpriteRenderer* spriteOf(IntroTriangles& self, std::string_view name) {
    auto* s = findComponent<eng::SpriteRenderer>(self.engine(), name);
    if (!s) reportMissing(self, name);
    return s;
}

}  // namespace

void IntroTriangles::onStart() {
    eng::Transform& own = transform();
    // The goals must be read before the pose is reset below, or the group would have nowhere to
    // travel to.
    goToMainRotation = own.rotation();
    mainGoToPosition = own.position();
    own.setRotation(eng::Quat::identity());
    own.setPosition({0, 0, 0});
    a = object().getComponent<eng::AudioSource>();
    cover = engine().find(names::kCoverParent);
    if (eng::Object* c = cover.get()) {
        coverGoToPosition = c->transform().position();
        c->transform().setPosition({0, 0, 0});
    } else {
        reportMissing(*this, names::kCoverParent);
    }
    tri1Sprite = spriteOf(*this, names::kTriangle1);
    tri2Sprite = spriteOf(*this, names::kTriangle2);
    tri3Sprite = spriteOf(*this, names::kTriangle3);
    tri4Sprite = spriteOf(*this, names::kTriangleOrange);
    blanket = spriteOf(*this, names::kBlanket);
    if (auto* b = blanket.get()) b->color = {0, 0, 0, 0};
    // Read before the loop below overwrites the colours. Triangle 1 supplies the goal for
    // triangles 2 and 3 as well.
    if (auto* t1 = tri1Sprite.get()) triGoToColor = t1->color;
    if (auto* t4 = tri4Sprite.get()) tri4GoToColor = t4->color;
    // Each triangle starts clear, with green and blue exchanged, and fades to its colour.
    for (auto* tri : {tri1Sprite.get(), tri2Sprite.get(), tri3Sprite.get(), tri4Sprite.get()})
        if (tri) tri->color = {tri->color.r, tri->color.b, tri->color.g, 0.0f};
    loadingPanel = engine().find(names::kLoadingPanel);
    if (!loadingPanel) reportMissing(*this, names::kLoadingPanel);
    startSequence(LoadTheActualGame());
}

eng::Sequence IntroTriangles::LoadTheActualGame() {
    // This timer does not depend on the animation. Step 320 comes after 320 waits of 0.01 s, at
    // least 3.2 s, so the timer normally loads the scene first.
    co_await eng::WaitSeconds{3.0f};
    if (eng::Object* panel = loadingPanel.get()) panel->transform().setLocalScale({1, 1, 1});
    eng::log::info("Loading scene: " + gameSceneName);
    engine().loadScene(gameSceneName);
}

eng::Sequence IntroTriangles::Animate() {
    eng::Transform& own = transform();
    own.setRotation(nlerp(own.rotation(), goToMainRotation, 0.05f));
    if (cycles >= 1)
        if (auto* s = tri1Sprite.get()) s->color = toward(s->color, triGoToColor, 0.05f);
    // The counter is 0 in the first step alone, so the sound and its removal timer are started
    // once.
    if (cycles == 0)
        if (auto* source = a.get(); source && !source->isPlaying()) {
            source->play();
            startSequence(DestroyIntroAudio());
        }
    if (cycles >= 21)
        if (auto* s = tri2Sprite.get()) s->color = toward(s->color, triGoToColor, 0.05f);
    if (cycles >= 41)
        if (auto* s = tri3Sprite.get()) s->color = toward(s->color, triGoToColor, 0.05f);
    if (cycles >= 111)
        if (auto* s = tri4Sprite.get()) s->color = toward(s->color, tri4GoToColor, 0.1f);
    // From here the group and its cover slide together, at the same rate, from the origin to their
    // saved places.
    if (cycles >= 112) {
        own.setPosition(toward(own.position(), mainGoToPosition, 0.1f));
        if (eng::Object* c = cover.get())
            c->transform().setPosition(toward(c->transform().position(), coverGoToPosition, 0.1f));
    }
    if (cycles >= 201)
        if (auto* b = blanket.get()) b->color = toward(b->color, eng::Color::black(), 0.2f);
    if (cycles == 320) {
        if (eng::Object* panel = loadingPanel.get()) panel->transform().setLocalScale({1, 1, 1});
        engine().loadScene(gameSceneName);
    }
    // Counted before the wait, so the next step already sees the new number.
    ++cycles;
    co_await eng::WaitSeconds{0.01f};
    // The next step is a new sequence, and this one ends after starting it.
    AnimateAgain();
}

void IntroTriangles::AnimateAgain() { startSequence(Animate()); }

eng::Sequence IntroTriangles::DestroyIntroAudio() {
    co_await eng::WaitSeconds{4.8f};
    if (auto* source = a.get()) engine().destroy(*source);
}

void IntroTriangles::describe(eng::TypeBuilder<IntroTriangles>& t) {
    t.field("gameSceneName", &IntroTriangles::gameSceneName);
    t.method("AnimateAgain", &IntroTriangles::AnimateAgain);
}

}  // namespace game
