// The platform layer as an engine module: identity, stored settings, the persistent data
// folder, quitting and the outside services. Reached through engine.module<eng::Platform>().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/ads_service.h"
#include "engine/platform/game_backend.h"
#include "engine/platform/games_service.h"
#include "engine/platform/host_page.h"
#include "engine/platform/http.h"
#include "engine/platform/identity.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"

namespace eng {

struct PlatformOptions {
    PlatformIdentity identity;
    std::string configDir;  // empty: the user's config folder + "/" + appFolder
    std::string dataDir;    // empty: the user's data folder + "/" + appFolder
    std::string appFolder = "game";
};

class Platform : public Module {
public:
    Platform(Engine& engine, PlatformOptions options);

    const PlatformIdentity& identity() const { return options_.identity; }
    PlatformIdentity& identity() { return options_.identity; }

    Settings& settings() { return *settings_; }
    // Folder of the stored settings file.
    const std::string& configPath() const { return options_.configDir; }
    // Folder for the game's own files, without a trailing separator: path + "/name" joins.
    const std::string& persistentDataPath() const { return options_.dataDir; }

    // Ends the application after the current frame.
    void quit() { engine_.quit(); }
    // Ends the process at once with status 0, without quit callbacks; the stored settings are
    // saved first, so nothing the player changed is lost. The ender is replaceable (tests).
    void endOwnProcess();
    // At the end of the run (a closed window included): settings written since the last save
    // are saved, as the store would be at a normal exit.
    void quitting() override;
    using ProcessEnder = std::function<void(int status)>;
    void setProcessEnder(ProcessEnder ender) { processEnder_ = std::move(ender); }

    // The phone games service's achievements; a local stand-in unless replaced.
    AchievementService& achievements() { return *achievements_; }
    void setAchievementService(std::shared_ptr<AchievementService> s);
    // The game backend, over HTTP at serviceAddress("backend") unless replaced.
    GameBackend& backend() { return *backend_; }
    void setBackend(std::shared_ptr<GameBackend> b);
    // The page hosting the web edition: a scripted stand-in (no messages unless given a script).
    HostPage& hostPage() { return *hostPage_; }
    void setHostPage(std::shared_ptr<HostPage> p);
    // The phone games service (sign-in, saved games): a local stand-in unless replaced; on phones
    // and tablets it keeps its saved games in persistentDataPath() + "/cloud".
    GamesService& gamesService() { return *gamesService_; }
    void setGamesService(std::shared_ptr<GamesService> s);
    // The phone ads service: a local stand-in, supported on phones and tablets.
    AdsService& ads() { return *ads_; }
    void setAdsService(std::shared_ptr<AdsService> s);

    // The base address of an optional outside service by name ("news", "backend"), without a
    // trailing "/"; "" when it has none (the service is off).
    std::string serviceAddress(const std::string& name) const;
    void setServiceAddress(const std::string& name, std::string address);

    // HTTP GET of small texts; answers arrive at the start of a frame.
    Http& http() { return http_; }
    // Opens an http or https address in the browser; anything else is refused with an error line.
    bool openUrl(const std::string& url) { return eng::openUrl(url, urlOpener_); }
    // Replaces the browser (tests record the addresses instead).
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

    void frameStart() override;

    static std::string defaultConfigDir(const std::string& appFolder);
    static std::string defaultDataDir(const std::string& appFolder);

private:
    Engine& engine_;
    PlatformOptions options_;
    std::unique_ptr<Settings> settings_;
    std::shared_ptr<AchievementService> achievements_;
    Http http_;
    std::shared_ptr<GameBackend> backend_;
    std::shared_ptr<HostPage> hostPage_;
    std::shared_ptr<GamesService> gamesService_;
    std::shared_ptr<AdsService> ads_;
    UrlOpener urlOpener_;
    std::map<std::string, std::string> serviceAddresses_;
    ProcessEnder processEnder_;
};

}  // namespace eng
