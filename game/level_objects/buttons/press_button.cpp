/*
 * Turns a qualifying contact into one press of a floor button. The contact callbacks in the header
 * only set `animate`; the next physics step sees it, starts the slide and performs the numbered
 * effect in that same step, so the effect doesn't wait for the slide to end. The effect finds its
 * target by name in the scene, and a name that isn't found is skipped without a message.
 */
#include "game/level_objects/buttons/press_button.h"

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/buttons/physical_button.h"
#include "game/level_objects/buttons/real_companion_button.h"
#include "game/shared/names.h"

namespace game {

// The values are compared exactly, so 1.5 qualifies nobody. Value 3 is for loose objects: it turns
// away static colliders as well as the player and the companion.
bool buttonQualifies(float interaction, const eng::Collision& c) {
    const bool player = c.otherTag == tags::kPlayer;
    const bool companion = c.otherTag == tags::kCompanion;
    if (interaction == 0.0f) return player || companion;
    if (interaction == 1.0f) return player;
    if (interaction == 2.0f) return companion;
    if (interaction == 3.0f) return !c.otherIsStatic && !player && !companion;
    return false;
}

std::array<std::string, 3> firewallEmitterNames(std::string_view firewall) {
    const std::string base(firewall);
    return {base + " Particles", base + " Particles Outline Orange", base + " Particles Outline White"};
}

void openFirewall(eng::Engine& e, std::string_view name) {
    if (eng::Object* wall = e.find(name)) {
        if (auto* box = wall->getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
        if (auto* audio = wall->getComponent<eng::AudioSource>()) audio->play();
    }
    std::array<eng::ParticleEmitter*, 3> emitters{};
    const std::array<std::string, 3> parts = firewallEmitterNames(name);
    for (size_t i = 0; i < parts.size(); ++i)
        if (eng::Object* o = e.find(parts[i])) emitters[i] = o->getComponent<eng::ParticleEmitter>();
    for (auto* em : emitters)
        if (em) em->playbackSpeed = 3.0f;
    for (auto* em : emitters)
        if (em) em->setEmissionEnabled(false);
}

// Numbers 2 and 7 share one wall. A fraction such as 2.5 matches no case and gives an empty
// result, which makes the press effect do nothing.
std::optional<ButtonTarget> buttonTarget(float n) {
    if (n == 0.0f) return ButtonTarget{names::kFirewall, true};
    if (n == 1.0f) return ButtonTarget{names::kFirewall1, true};
    if (n == 2.0f || n == 7.0f) return ButtonTarget{names::kWall1, false};
    if (n == 3.0f) return ButtonTarget{names::kWall2, false};
    if (n == 4.0f) return ButtonTarget{names::kFirewall2, true};
    if (n == 5.0f) return ButtonTarget{names::kFirewall3, true};
    if (n == 6.0f) return ButtonTarget{names::kFirewall4, true};
    if (n == 8.0f) return ButtonTarget{names::kEdgeCube, false};
    return std::nullopt;
}

namespace {

void removeNamed(eng::Engine& e, std::string_view name) {
    if (eng::Object* o = e.find(name)) e.destroy(*o);
}

}  // namespace

void buttonEffect(eng::Engine& e, float n) {
    const std::optional<ButtonTarget> target = buttonTarget(n);
    if (!target) return;
    if (target->firewall) openFirewall(e, target->name);
    else removeNamed(e, target->name);
}

// Tints the button by who may press it. For the companion the colour is copied from its sprite at
// start; without that sprite the button keeps its own colour.
template <class Self>
void PressButton<Self>::onStart() {
    eng::SpriteRenderer* sprite = this->object().template getComponentInChildren<eng::SpriteRenderer>();
    eng::Color color;
    if (interaction == 0.0f) {
        color = {0.0f, 0.0f, 1.0f, 1.0f};
    } else if (interaction == 1.0f) {
        color = eng::Color::white();
    } else if (interaction == 2.0f) {
        eng::Object* companion = engine().find(names::kCompanionSprite);
        auto* source = companion ? companion->getComponent<eng::SpriteRenderer>() : nullptr;
        if (!source) return;
        color = source->color;
    } else if (interaction == 3.0f) {
        color = {0.0f, 1.0f, 0.0f, 1.0f};
    } else {
        eng::log::error("Invalid interaction number!");
        return;
    }
    if (sprite) sprite->color = color;
}

template <class Self>
void PressButton<Self>::onStep() {
    // `buttonPressed` is never cleared here, so a button works once; setting it also stops later
    // contacts from arming it.
    if (buttonPressed || !animate) return;
    startSequence(Animate());
    buttonPressed = true;
    ButtonFunction(buttonNumber);
}

template <class Self>
eng::Sequence PressButton<Self>::Animate() {
    // Read once per slide: 100 steps of 0.01 move the button 1 unit, over at least about a second.
    const float d = Self::animateSpeed;
    for (int i = 0; i < kSteps; ++i) {
        eng::Vec3 p = transform().position();
        // The first set flag wins, and `animateDown` starts true, so another direction needs it
        // cleared.
        if (animateDown) p.y -= d;
        else if (animateUp) p.y += d;
        else if (animateLeft) p.x -= d;
        else if (animateRight) p.x += d;
        transform().setPosition(p);
        co_await eng::WaitSeconds{0.01f};
    }
}

// The member templates are defined in this .cpp, so each button class needs its instantiation here
// to link.
template class PressButton<PhysicalButton>;
template class PressButton<RealCompanionButton>;

}  // namespace game
