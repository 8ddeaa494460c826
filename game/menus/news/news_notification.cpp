/*
 * Downloads a version text at start-up, compares it with the stored number and, when they differ,
 * downloads a JSON record and writes it into the panel. StartUp runs the check and hands over to
 * fetchNews, which ends in ShowNewsNotification(false); ShowNewsNotification(true) enters the same
 * path without the version check. Both downloads go through fetch, which lists its request in
 * inFlight_ so that onDestroy can cancel it. The focus is noted in focusBefore_ before the panel
 * becomes active, and DestroyNewsNotification uses it when the panel closes.
 */
#include "game/menus/news/news_notification.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/menus/news/clickable_web_link.h"
#include "game/shared/decimal_text.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"
#include "game/shared/report_missing.h"

namespace game {

namespace {

// A value of another type counts as missing: "title": 5 gives an empty title, not "5" and not an
// exception.
std::string textField(const eng::Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives a reference or throws, so callers need no null test; fetchNews catches the exception and
// logs its text.
eng::Object& child(eng::Object& parent, std::string_view name) {
    if (eng::Object* c = parent.findChild(name)) return *c;
    throw std::runtime_error("The news panel \"" + parent.name() + "\" has no child \"" + std::string(name) + "\".");
}

// The walk starts at the object itself, so the root counts as inside its own tree; a null object
// is inside nothing.
bool inside(const eng::Object* o, const eng::Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

eng::ui::Text& textOf(eng::Object& o) {
    if (auto* t = o.getComponent<eng::ui::Text>()) return *t;
    throw std::runtime_error("The news panel's \"" + o.name() + "\" has no Text.");
}

}  // namespace

// An empty object {} is a valid record with four empty texts, while [] or broken JSON throws. The
// values are listed in the order of News's fields, so reordering those fields would swap texts
// silently.
NewsNotification::News NewsNotification::News::fromJson(std::string_view text) {
    eng::Json j;
    std::string problem;
    if (!eng::parseJsonText(text, j, problem)) throw std::runtime_error("The news file could not be read: " + problem + ".");
    if (!j.is_object()) throw std::runtime_error("The news file does not hold a JSON object.");
    return News{textField(j, "title"), textField(j, "text"), textField(j, "link"), textField(j, "linkText")};
}

void NewsNotification::onStart() { startSequence(StartUp()); }

void NewsNotification::onDestroy() {
    if (auto* platform = engine().module<eng::Platform>())
        for (eng::HttpRequestId id : inFlight_) platform->http().cancel(id);
    inFlight_.clear();
}

eng::Sequence NewsNotification::fetch(std::string url, std::shared_ptr<std::optional<std::string>> body) {
    // Owned jointly by this sequence and the callback, so the record outlives whichever of them
    // ends first.
    auto pending = std::make_shared<Pending>();
    // The answer only fills the record: it never reaches this behaviour directly, so an answer
    // that comes after the menu has gone touches nothing.
    const eng::HttpRequestId id = platformOf(engine()).http().get(
        url,
        [pending](const eng::HttpResponse& r) {
            pending->response = r;
            pending->done = true;
        },
        eng::HttpOptions{kTimeoutSeconds, kMaxBytes});
    // Listed before the first wait, because onDestroy can only cancel requests it finds here.
    inFlight_.push_back(id);
    while (!pending->done) co_await eng::NextFrame{};
    // Taken off the list before the result is looked at, so a failed request does not stay listed
    // either.
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), id), inFlight_.end());
    // On failure the optional stays without a value, which lets callers tell a failed request from
    // an answer with an empty body.
    if (!pending->response.ok) {
        eng::log::error(pending->response.error);
        co_return;
    }
    *body = std::move(pending->response.body);
}

// Defaults fill only empty addresses, but a platform folder then replaces both addresses, even
// ones set beforehand. On Windows with the store marker in the scene the version comes from base +
// "/news/Windows/Steam/newsVersion.txt", without it from "/news/Windows/itch/newsVersion.txt". The
// editor, and mobile systems other than Android, have no folder and keep the addresses as they
// are.
bool NewsNotification::chooseAddresses() {
    eng::Platform& platform = platformOf(engine());
    const eng::PlatformIdentity& id = platform.identity();
    const std::string base = platform.serviceAddress(std::string(kService));
    if (newsVersionURL.empty()) newsVersionURL = base + "/news/newsVersion.txt";
    if (newsURL.empty()) newsURL = base + "/news/news.txt";
    if (id.webPlayer) return false;
    std::string folder;
    if (!id.editor && !id.isMobile()) {
        const char* os = id.os == eng::OperatingSystem::MacOS     ? "MacOS"
                         : id.os == eng::OperatingSystem::Windows ? "Windows"
                         : id.os == eng::OperatingSystem::Linux   ? "Linux"
                                                                  : nullptr;
        if (os) {
            const bool store = engine().find(names::kStoreEditionMarker) != nullptr;
            folder = std::string("/news/") + os + (store ? "/Steam" : "/itch");
        }
    } else if (!id.editor && id.os == eng::OperatingSystem::Android) {
        folder = "/news/Android";
    }
    if (!folder.empty()) {
        newsVersionURL = base + folder + "/newsVersion.txt";
        newsURL = base + folder + "/news.txt";
    }
    return true;
}

eng::Sequence NewsNotification::StartUp() {
    if (eng::Object* panel = newsParent.get()) panel->setActive(false);
    if (!chooseAddresses()) {
        hideNewsButton();
        engine().destroy(*this);
        co_return;
    }
    eng::Settings& settings = platformOf(engine()).settings();
    if (!settings.hasKey(keys::kNewsVersion)) settings.setInt(keys::kNewsVersion, 0);
    // Without a base address the default is only the path "/news/newsVersion.txt", so the start-up
    // goes on only if the address is a full web address by itself.
    if (platformOf(engine()).serviceAddress(std::string(kService)).empty() && !eng::isWebAddress(newsVersionURL)) {
        eng::log::info("No news server is set, so there is no news.");
        hideNewsButton();
        co_return;
    }
    auto answer = std::make_shared<std::optional<std::string>>();
    co_await fetch(newsVersionURL, answer);
    // The stored version is still the old one here, so after a failed request the next start asks
    // again.
    if (!*answer) co_return;
    auto version = parseInt32(**answer);
    if (!version) {
        eng::log::error("The news version \"" + eng::printable(**answer, 40) + "\" from " + eng::printable(newsVersionURL, 200) +
                        " is not a decimal integer.");
        co_return;
    }
    // A difference in either direction counts: stored 7 and received 5 also fetches the record. On
    // a first run the stored value is 0, so a received 0 shows nothing.
    if (*version == settings.getInt(keys::kNewsVersion)) co_return;
    settings.setInt(keys::kNewsVersion, *version);
    settings.save();
    startSequence(GetNews());
}

void NewsNotification::hideNewsButton() {
    if (eng::Object* button = engine().find(names::kNewsButton)) button->setActive(false);
}

eng::Sequence NewsNotification::GetNews() { return fetchNews(true); }

// With showFirst the panel opens before the record is parsed and stays open if parsing fails;
// without it a failure leaves a hidden panel hidden.
eng::Sequence NewsNotification::fetchNews(bool showFirst) {
    auto answer = std::make_shared<std::optional<std::string>>();
    co_await fetch(newsURL, answer);
    if (!*answer) co_return;
    try {
        eng::Object* panel = newsParent.get();
        if (!panel) throw std::runtime_error("The news panel (newsParent) is not set.");
        if (showFirst) {
            rememberFocus();
            panel->setActive(true);
        }
        News news = News::fromJson(**answer);
        // Every part of the panel is looked up before the first text is written, so a missing
        // child cannot leave new and earlier texts mixed.
        eng::ui::Text& title = textOf(child(*panel, "Title"));
        eng::ui::Text& body = textOf(child(*panel, "Text"));
        eng::Object& linkObject = child(*panel, "Link");
        eng::ui::Text& link = textOf(linkObject);
        auto* web = linkObject.getComponent<ClickableWebLink>();
        if (!web) throw std::runtime_error("The news panel's \"Link\" has no ClickableWebLink.");
        title.text = news.title;
        body.text = news.text;
        link.text = news.linkText;
        web->webAddress = news.link;
        hasNews_ = true;
        // False, since the record has just been written and true would start another fetch.
        ShowNewsNotification(false);
    } catch (const std::exception& failure) {
        eng::log::error("Couldn't update news. More info below.");
        eng::log::error(failure.what());
    }
}

void NewsNotification::select(std::string_view name) {
    eng::Object* target = engine().find(name);
    if (!target) {
        reportMissing(*this, name);
        return;
    }
    if (auto* es = eng::ui::EventSystem::find(engine())) es->setSelected(target);
}

void NewsNotification::ShowNewsNotification(bool getNews) {
    // With an earlier record the panel opens at once below with its old texts, and the fetch
    // replaces them when its answer comes.
    if (getNews) startSequence(fetchNews(hasNews_));
    // Nothing has come yet: the fetch opens the panel once its record is read.
    if (getNews && !hasNews_) return;
    eng::Object* panel = newsParent.get();
    if (!panel) {
        reportMissing(*this, "newsParent");
        return;
    }
    rememberFocus();
    panel->setActive(true);
    select(names::kNewsDoneButton);
}

void NewsNotification::rememberFocus() {
    eng::Object* panel = newsParent.get();
    // A panel already showing keeps the focus noted at its opening. This matters because fetchNews
    // calls here and then again through ShowNewsNotification, when the panel is already active.
    if (!panel || panel->activeSelf()) return;
    auto* es = eng::ui::EventSystem::find(engine());
    eng::Object* focus = es ? es->selected() : nullptr;
    focusBefore_ = focus && !inside(focus, *panel) ? focus : nullptr;
}

void NewsNotification::DestroyNewsNotification() {
    auto* input = engine().module<eng::Input>();
    const bool controller = input && !input->connectedControllers().empty();
    if (eng::Object* panel = newsParent.get()) panel->setActive(false);
    // Mobile platforms get no new selection; there the panel is just hidden.
    if (!platformOf(engine()).identity().isMobile()) {
        // Back to the menu: the control the panel took the focus from, unless that was the news
        // button (which no arrow leads away from) or it can no longer take the focus.
        eng::Object* before = focusBefore_.get();
        auto* control = before ? before->getComponent<eng::ui::Selectable>() : nullptr;
        if (!controller && control && control->canTakeFocus() && before->name() != names::kNewsButton) {
            control->select();
        } else {
            select(names::kStartButton);
        }
    }
    focusBefore_.reset();
}

void NewsNotification::describe(eng::TypeBuilder<NewsNotification>& t) {
    t.field("newsParent", &NewsNotification::newsParent);
    t.field("newsVersionURL", &NewsNotification::newsVersionURL);
    t.field("newsURL", &NewsNotification::newsURL);
    t.method("ShowNewsNotification", &NewsNotification::ShowNewsNotification);
    t.method("DestroyNewsNotification", &NewsNotification::DestroyNewsNotification);
}

}  // namespace game
