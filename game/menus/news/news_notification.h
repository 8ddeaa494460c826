// The main menu's news panel. When the menu starts it asks the news server for the current news
// version; a version other than the one last seen here (the stored "NewsVersion") is stored at
// once, the news record is fetched, and the panel shows its title, text and link over the menu
// until the player closes it. Each platform (and on desktops each edition) reads its own folder
// of the server; the web edition shows no news. Requests never hold up a frame, and those still
// running when the panel's object goes are cancelled.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/platform/http.h"

namespace game {

class NewsNotification final : public eng::Behaviour {
public:
    // The news file's record; a field missing from the file, or not a text, stays empty.
    struct News {
        std::string title, text, link, linkText;
        // Throws std::runtime_error with a description when the text is not one JSON object.
        static News fromJson(std::string_view text);
    };

    // The name of the news server's base address among the platform's service addresses.
    static constexpr std::string_view kService = "news";
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr size_t kMaxBytes = 64 * 1024;

    eng::Ref<eng::Object> newsParent;  // the panel; children "Title", "Text" and "Link"
    std::string newsVersionURL;        // empty: the base address + "/news/newsVersion.txt"
    std::string newsURL;               // empty: the base address + "/news/news.txt"

    void onStart() override;
    void onDestroy() override;

    // Shows the panel and selects its done button; with getNews, fetches the news first (not
    // waiting for it). Until a news record has been shown the panel has nothing to show: it then
    // opens only when the fetched record arrives.
    void ShowNewsNotification(bool getNews);
    // Hides the panel. On desktops the focus goes back to the menu: with a controller to the
    // start button, else to the control that had it before the panel opened.
    void DestroyNewsNotification();
    // Fetches the news record and shows it in the panel.
    eng::Sequence GetNews();

    static void describe(eng::TypeBuilder<NewsNotification>& t);

private:
    struct Pending {
        bool done = false;
        eng::HttpResponse response;
    };
    eng::Sequence StartUp();
    // GetNews; `showFirst`: the panel shows before the answer is read (with its earlier texts
    // when the answer cannot be read).
    eng::Sequence fetchNews(bool showFirst);
    // The menu's button that opens the panel goes where there is no news to show.
    void hideNewsButton();
    // Keeps the selected control (outside the panel) before the hidden panel shows.
    void rememberFocus();
    // Sends a GET and waits for its answer; the body lands in `body`, or a failure is logged and
    // `body` stays empty.
    eng::Sequence fetch(std::string url, std::shared_ptr<std::optional<std::string>> body);
    // Sets the addresses by platform; false on the web player (no news there).
    bool chooseAddresses();
    void select(std::string_view name);

    std::vector<eng::HttpRequestId> inFlight_;
    bool hasNews_ = false;            // a news record has been shown in the panel
    eng::Ref<eng::Object> focusBefore_;  // the selected control when the panel opened
};

}  // namespace game
