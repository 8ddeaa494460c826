/*
 * Takes the sign-in button from the press to loaded progress. At start it finds the logo, caption
 * and wait screens, hides the screens and shows the service's present state. A press asks the
 * games service to sign in, and the answer comes back through a callback. Success starts a
 * sequence that looks once a frame whether the class-wide loadedData flag is set and asks for the
 * cloud copy until it is.
 */
#include "game/services/phone/google_play_log_in_button.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "game/services/phone/android_save_data_writer.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

void GooglePlayLogInButton::onStart() {
    eng::Engine& e = engine();
    logInButton = findComponent<eng::ui::Image>(e, names::kSignInGooglePlayLogo);
    logInText = findComponent<eng::ui::Text>(e, names::kSignInGooglePlayText);
    // A missing logo or caption is reported here and then tolerated: show() tests both references
    // before it writes to them.
    if (!logInButton) reportMissing(*this, names::kSignInGooglePlayLogo, "Image");
    if (!logInText) reportMissing(*this, names::kSignInGooglePlayText, "Text");
    if (eng::ui::Text* t = logInText.get()) t->text = "Log in";
    GPGSloadingScreen = e.find(names::kGpgsLoadingScreen);
    GPGScloudLoadingScreen = e.find(names::kGpgsCloudLoadingScreen);
    if (!GPGSloadingScreen) reportMissing(*this, names::kGpgsLoadingScreen);
    if (!GPGScloudLoadingScreen) reportMissing(*this, names::kGpgsCloudLoadingScreen);
    if (eng::Object* s = GPGSloadingScreen.get()) s->setActive(false);
    if (eng::Object* s = GPGScloudLoadingScreen.get()) s->setActive(false);
    showCurrentState();
}

void GooglePlayLogInButton::showCurrentState() {
    eng::GamesService& service = platformOf(engine()).gamesService();
    if (!service.activated())
        show(State::Unavailable);
    else
        show(service.authenticated() ? State::SignedIn : State::SignedOut);
}

void GooglePlayLogInButton::show(State s) {
    static const eng::Color kWhite{1, 1, 1, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};
    std::string caption;
    eng::Color color = kWhite;
    switch (s) {
        case State::Unavailable: caption = "Could not activate Google Play Game Services"; break;
        case State::SignedOut: caption = "Log in"; break;
        case State::SignedIn:
            caption = platformOf(engine()).gamesService().userName();
            color = kGreen;
            break;
        case State::Failed:
            caption = "Login failed";
            color = kRed;
            break;
    }
    if (eng::ui::Image* logo = logInButton.get()) logo->color = color;
    if (eng::ui::Text* text = logInText.get()) text->text = caption;
}

void GooglePlayLogInButton::LogInGoogleGames() {
    eng::GamesService& service = platformOf(engine()).gamesService();
    // A player who is already signed in only has the caption and colour refreshed; no wait screen,
    // second catch-up or new cloud-load loop is started.
    if (service.authenticated()) {
        show(State::SignedIn);
        return;
    }
    if (eng::Object* s = GPGSloadingScreen.get()) s->setActive(true);
    // The answer comes later, when the button may be gone, so the callback holds a Ref and does
    // nothing once that is empty.
    eng::Ref<GooglePlayLogInButton> self = this;
    service.signIn(false, [self](bool success) {
        if (GooglePlayLogInButton* me = self.get()) me->SignInOutcome(success);
    });
}

void GooglePlayLogInButton::SignInOutcome(bool success) {
    // Hidden before the outcome is looked at, so the wait screen goes away on failure as well as
    // on success.
    if (eng::Object* s = GPGSloadingScreen.get()) s->setActive(false);
    if (!success) {
        show(State::Failed);
        return;
    }
    startSequence(CloudLoadLoop());
    show(State::SignedIn);
    if (achievementCheck.empty())
        eng::log::error("GooglePlayLogInButton on \"" + object().name() + "\" has no achievement catch-up template.");
    else
        engine().instantiate(achievementCheck);
}

eng::Sequence GooglePlayLogInButton::CloudLoadLoop() {
    if (eng::Object* s = GPGScloudLoadingScreen.get()) s->setActive(true);
    while (!AndroidSaveDataWriter::loadedData) {
        CloudSaveClient* client = AndroidSaveDataWriter::instance(engine());
        if (!client) {
            reportMissing(*this, "Save Data Writer", "AndroidSaveDataWriter");
            co_return;
        }
        // A load that stays in flight for 30 frames is not requested again in that time. One that
        // ends without setting loadedData is requested again on the next pass, which is how failed
        // reads are retried.
        if (!client->loadInFlight()) AndroidSaveDataWriter::LoadCloud(engine());
        // Gives the frame back to the engine; without this wait the loop would never let go of the
        // thread.
        co_await eng::EndOfFrame{};
    }
}

void GooglePlayLogInButton::describe(eng::TypeBuilder<GooglePlayLogInButton>& t) {
    t.field("achievementCheck", &GooglePlayLogInButton::achievementCheck);
    t.field("GPGSloadingScreen", &GooglePlayLogInButton::GPGSloadingScreen);
    t.method("LogInGoogleGames", &GooglePlayLogInButton::LogInGoogleGames);
}

}  // namespace game
