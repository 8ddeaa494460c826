// The ability cinematics of "W2L1", "W4L1", "W6L1" (steam, the companion and the switch, the bomb
// granted) and "W7L1", "W8L1", "W9L1" (each taken away again). On a trigger in the level: a body of
// the cat entering it hides the HUD, brings in the letterbox, lowers the level music for the
// cinematic's tune, glides the cat (and the companion) to fixed points, then gives the HUD and
// movement back, changes one ability and raises the music again. Once per load of the level.
#pragma once

#include <string_view>

#include "engine/core/engine.h"

namespace eng {
class Collider;
}

namespace game {

class UniversalControls;

class Cinematic final : public eng::Behaviour {
public:
    bool playingCinematic = false;  // a sequence of this trigger is running
    bool movePlayer = false;
    eng::Vec3 playerMoveToPosition{};
    bool moveCompanion = false;
    eng::Vec3 companionMoveToPosition{};
    bool spamSwitchAllowed = false;  // after "W4L1": the switch is forced on every frame
    eng::Ref<eng::Object> canvas;    // "Canvas", found at start

    static inline float playerMoveSpeed = 0.01f;     // share of the remaining distance per step
    static inline float companionMoveSpeed = 0.01f;
    static inline float stayPutSeconds = 14.0f;      // the second leg of each sequence
    static void resetClassWide();

    static void describe(eng::TypeBuilder<Cinematic>& t);
    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onDisable() override;
    void onDestroy() override;
    void onTriggerBegin(eng::Collider& other) override;
    void entered(eng::Object& other);

    void DisableMovement();
    void EnableMovement();
    void StartCinematic();
    eng::Sequence PlayMusic();
    eng::Sequence SteamCinematic();
    eng::Sequence CompanionCinematic();
    eng::Sequence SummonCinematic();
    eng::Sequence RemoveSteamCinematic();
    eng::Sequence RemoveCompanionCinematic();
    eng::Sequence RemoveSummonCinematic();

    // The sequence of a scene's cinematic; empty for a scene without one.
    eng::Sequence sequenceFor(std::string_view scene);

private:
    enum class Change { GrantSteam, GrantSummon, TakeSteam, TakeSwitch, TakeSummon };
    struct Shape {
        bool summonOpening;  // playingCinematic first, and the switch cleared once more
        eng::Vec3 first, second;
        Change change;
    };
    eng::Sequence sharedShape(Shape shape);
    eng::Sequence MusicFadeIn();
    void showHud(bool on);
    void playEdges(std::string_view clip);
    void setLeadConstraints(bool frozen);
    void removeOwnBoxCollider();
    UniversalControls* controls();
    void giveMusicBack();

    // The music volume this cinematic has lowered and not yet raised again; given back in full
    // when the cinematic is cut short (a restart, an exit, a death).
    bool musicOwed_ = false;
    float musicStartVolume_ = 0.0f;
};

}  // namespace game
