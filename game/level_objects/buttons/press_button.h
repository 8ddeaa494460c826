// The floor button, shared by the two button classes (each keeps its own class-wide
// `animateSpeed`): pressed once by the party its `interaction` allows, it sinks or slides by one
// unit and performs the effect numbered `buttonNumber` (open a firewall, or remove a named wall).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/physics2d.h"

namespace game {

// Who may press a button, by `interaction`. An invalid number qualifies nobody.
bool buttonQualifies(float interaction, const eng::Collision& c);
// The press effect for `buttonNumber`, compared exactly with whole numbers.
void buttonEffect(eng::Engine& e, float buttonNumber);
// Opens the firewall of that name: collider off, sound, its three emitters sped up and stopped.
void openFirewall(eng::Engine& e, std::string_view name);
// The three emitter objects a firewall is opened through, named after it.
std::array<std::string, 3> firewallEmitterNames(std::string_view firewall);

// What the press effect numbered `buttonNumber` acts on: the object it looks up by name, and
// whether that object is a firewall (opened) or a wall (removed). Empty for a number without effect.
struct ButtonTarget {
    std::string_view name;
    bool firewall = false;
};
std::optional<ButtonTarget> buttonTarget(float buttonNumber);

template <class Self>
class PressButton : public eng::Behaviour {
public:
    bool buttonPressed = false;
    bool animate = false;
    bool animateDown = true;
    bool animateUp = false;
    bool animateLeft = false;
    bool animateRight = false;
    float buttonNumber = 0.0f;
    float interaction = 0.0f;

    static constexpr int kSteps = 100;  // steps of the press animation

    void ButtonFunction(float n) { buttonEffect(engine(), n); }
    eng::Sequence Animate();

    void onStart() override;
    void onStep() override;
    void onContactBegin(const eng::Collision& c) override { arm(c); }
    void onContactEnd(const eng::Collision& c) override { arm(c); }

    static void describeButton(eng::TypeBuilder<Self>& t) {
        t.field("buttonPressed", &Self::buttonPressed)
            .field("animate", &Self::animate)
            .field("animateDown", &Self::animateDown)
            .field("animateUp", &Self::animateUp)
            .field("animateLeft", &Self::animateLeft)
            .field("animateRight", &Self::animateRight)
            .field("buttonNumber", &Self::buttonNumber)
            .field("interaction", &Self::interaction)
            .method("ButtonFunction", &Self::ButtonFunction);
    }

private:
    void arm(const eng::Collision& c) {
        if (!buttonPressed && buttonQualifies(interaction, c)) animate = true;
    }
};

}  // namespace game
