/*
 * Plays the credits scene from start to menu. onStart finds the music and the texts, derives the
 * kind of credits from the scene name and starts two sequences side by side: the subtitle's
 * fade-in and Roll. Roll waits, fades the music, then plays the ending for that kind and loads the
 * main menu. Objects that are missing are skipped, while the fixed waits still run.
 */
#include "game/flow/credits/credits_script.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

// The views point at string literals, so they stay valid for the whole run.
const std::array<std::string_view, CreditsScript::kEpilogueLines>& CreditsScript::epilogue() {
    static const std::array<std::string_view, kEpilogueLines> lines{
        "Ten rooms, walked backwards, and the cat was small again.",
        "It kept nothing of the road\nbut the warmth of the ones who waited.",
        "The door was still there. It always had been.",
        "This time, the cat did not run.",
        "Goodbye, and thank you for every life you gave it.",
    };
    return lines;
}

void CreditsScript::describe(eng::TypeBuilder<CreditsScript>& t) {
    t.field("isMainGame", &CreditsScript::isMainGame).field("resetPack", &CreditsScript::resetPack);
}

void CreditsScript::onStart() {
    eng::Engine& e = engine();
    music = game::findComponent<eng::AudioSource>(e, names::kCanvas);
    // The setting is a percentage: 70 becomes a volume of 0.7.
    if (music)
        music->setVolume(static_cast<float>(game::platformOf(e).settings().getInt(keys::kMainVolumeSetting)) / 100.0f);
    else
        reportMissing(*this, names::kCanvas);
    thankYou = e.find(names::kThankYou);
    thankYouText = game::findComponent<eng::ui::Text>(e, names::kThankYou);
    if (!thankYouText) reportMissing(*this, names::kThankYou);
    subTitle = game::findComponent<eng::ui::Text>(e, names::kSubTitle);
    if (subTitle) {
        subTitle->color.a = 0.0f;
        startSequence(SubTitleIn());
    } else {
        reportMissing(*this, names::kSubTitle);
    }
    const std::string& scene = e.activeSceneName();
    // Overwrites any value the registered fields held, and must come before Roll starts, which
    // branches on both.
    isMainGame = scene == names::kCreditsScene;
    resetPack = scene == names::kLP2CreditsScene;
    if (isMainGame) {
        cute = e.find(names::kCute);
        cuteImage = game::findComponent<eng::ui::Image>(e, names::kCute);
        if (!cuteImage) reportMissing(*this, names::kCute);
    }
    startSequence(Roll());
}

// About 100 steps of 0.01 seconds, so roughly one second from clear to opaque.
eng::Sequence CreditsScript::SubTitleIn() {
    while (subTitle && subTitle->color.a < 1.0f) {
        subTitle->color.a += 0.01f;
        co_await eng::WaitSeconds{0.01f};
    }
}

eng::Sequence CreditsScript::ThankYouOut() {
    while (thankYouText && thankYouText->color.a > 0.0f) {
        thankYouText->color.a -= 0.01f;
        co_await eng::WaitSeconds{0.01f};
    }
}

eng::Sequence CreditsScript::Roll() {
    co_await eng::WaitSeconds{kRollSeconds};
    // From a volume of 0.7 this takes about 70 steps of 0.05 seconds, or 3.5 seconds.
    while (music && music->volume() > 0.0f) {
        music->setVolume(music->volume() - 0.01f);
        co_await eng::WaitSeconds{0.05f};
    }

    if (isMainGame) {
        // "Cute" rises a hundredth of the way at a time while the closing words fade.
        while (cute && cute->transform().localPosition().y < kCuteBound) {
            if (thankYouText) thankYouText->color.a -= 0.01f;
            eng::Vec3 p = cute->transform().localPosition();
            // Each step covers a share of what remains, so the target itself is not reached; the
            // loop relies on kCuteBound lying below it.
            p.y = p.y + (kCuteTarget - p.y) * 0.01f;
            cute->transform().setLocalPosition(p);
            co_await eng::WaitSeconds{0.01f};
        }
        while (cuteImage && cuteImage->color.a > 0.0f) {
            cuteImage->color.a -= 0.01f;
            co_await eng::WaitSeconds{0.01f};
        }
        eng::Settings& settings = game::platformOf(engine()).settings();
        // Written only when the key is absent, so seeing the credits again keeps whatever value is
        // stored.
        if (!settings.hasKey(keys::kShowUnlockMessage)) {
            settings.setInt(keys::kShowUnlockMessage, 1);
            settings.save();
        }
    } else {
        co_await ThankYouOut();
    }

    if (!resetPack) {
        co_await eng::WaitSeconds{1.0f};
        engine().loadScene(std::string(names::kMainMenuScene));
        co_return;
    }

    co_await eng::WaitSeconds{3.0f};
    for (int i = 0; i < kEpilogueLines; ++i) {
        // The text is changed while faded out: ThankYouOut has run before the first line and after
        // each later one.
        if (thankYouText) thankYouText->text = std::string(epilogue()[i]);
        while (thankYouText && thankYouText->color.a < 1.0f) {
            thankYouText->color.a += 0.01f;
            co_await eng::WaitSeconds{0.01f};
        }
        // The last line is held for four seconds, the others for two.
        co_await eng::WaitSeconds{i == kEpilogueLines - 1 ? 4.0f : 2.0f};
        co_await ThankYouOut();
        co_await eng::WaitSeconds{2.0f};
    }
    engine().loadScene(std::string(names::kMainMenuScene));
}

}  // namespace game
