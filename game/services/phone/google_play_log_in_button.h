// The phone main menu's sign-in button for the games service, with its two wait screens. A
// successful sign-in makes one achievement catch-up (its template `achievementCheck`) and starts
// the cloud-load loop: the cloud copy of the progress is requested, one request at a time, until
// a read succeeds. The button shows the state by the logo's colour and the caption.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class GooglePlayLogInButton final : public eng::Behaviour {
public:
    // Class-wide: the cloud writer hides it when a load ends.
    static inline eng::Ref<eng::Object> GPGScloudLoadingScreen;

    std::string achievementCheck;  // template of the achievement catch-up
    eng::Ref<eng::Object> GPGSloadingScreen;
    eng::Ref<eng::ui::Image> logInButton;
    eng::Ref<eng::ui::Text> logInText;

    void onStart() override;
    // Bound to the button's press.
    void LogInGoogleGames();

    static void resetClassWide() { GPGScloudLoadingScreen = nullptr; }
    static void describe(eng::TypeBuilder<GooglePlayLogInButton>& t);

private:
    enum class State { Unavailable, SignedOut, SignedIn, Failed };
    void show(State s);
    void showCurrentState();
    void SignInOutcome(bool success);
    eng::Sequence CloudLoadLoop();
};

}  // namespace game
