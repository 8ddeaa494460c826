/*
 * Resolves and creates the settings and data folders, then builds the settings store and a default
 * implementation of each outside service. Every frame starts by polling those services and the
 * HTTP transfers, which lets waiting answers out. The service pointers are filled in the
 * constructor and replaced only by non-null ones, so the accessors dereference them without a
 * check. A normal end of the run saves the settings only when something changed, an immediate end
 * saves them regardless.
 */
#include "engine/platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

namespace {

// A lone "/" stays, since emptying it would turn the root into a relative path; "/a/b//" gives
// "/a/b".
std::string withoutTrailingSeparators(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// $VAR when it is an absolute path, else $HOME + fallback, else a folder under the working one.
std::string userFolder(const char* var, const char* homeRelative) {
    // A relative value counts as unset. With HOME=/home/u and the variable missing, ".config"
    // gives "/home/u/.config".
    if (const char* v = std::getenv(var); v && v[0] == '/') return withoutTrailingSeparators(v);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return withoutTrailingSeparators(home) + "/" + homeRelative;
    return ".";
}

void ensureFolder(const std::string& path, const char* what) {
    // With an error_code a failure is reported instead of thrown, so it is logged and startup goes
    // on.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) log::error(std::string("Cannot create the ") + what + " folder \"" + path + "\": " + ec.message() + ".");
}

}  // namespace

std::string Platform::defaultConfigDir(const std::string& appFolder) {
    return userFolder("XDG_CONFIG_HOME", ".config") + "/" + appFolder;
}

std::string Platform::defaultDataDir(const std::string& appFolder) {
    return userFolder("XDG_DATA_HOME", ".local/share") + "/" + appFolder;
}

Platform::Platform(Engine& engine, PlatformOptions options) : engine_(engine), options_(std::move(options)) {
    // Reads options_ throughout, as the parameter has been moved from.
    options_.configDir = options_.configDir.empty() ? defaultConfigDir(options_.appFolder)
                                                    : withoutTrailingSeparators(options_.configDir);
    options_.dataDir = options_.dataDir.empty() ? defaultDataDir(options_.appFolder)
                                                : withoutTrailingSeparators(options_.dataDir);
    ensureFolder(options_.configDir, "settings");
    ensureFolder(options_.dataDir, "data");
    settings_ = std::make_unique<Settings>(options_.configDir + "/settings.json");
    achievements_ = std::make_shared<LocalAchievementService>();
    // Passed as a function because no address is set yet; setServiceAddress can supply one later.
    backend_ = std::make_shared<HttpGameBackend>(http_, [this] { return serviceAddress("backend"); });
    hostPage_ = std::make_shared<ScriptedHostPage>();
    auto games = std::make_shared<LocalGamesService>();
    if (options_.identity.isMobile()) {
        games->folder = options_.dataDir + "/cloud";
        ensureFolder(games->folder, "saved games");
    }
    gamesService_ = std::move(games);
    auto ads = std::make_shared<LocalAdsService>();
    ads->supported = options_.identity.isMobile();
    ads_ = std::move(ads);
}

void Platform::setAchievementService(std::shared_ptr<AchievementService> s) {
    if (s) achievements_ = std::move(s);
}

void Platform::setBackend(std::shared_ptr<GameBackend> b) {
    if (b) backend_ = std::move(b);
}

void Platform::setHostPage(std::shared_ptr<HostPage> p) {
    if (p) hostPage_ = std::move(p);
}

void Platform::setGamesService(std::shared_ptr<GamesService> s) {
    if (s) gamesService_ = std::move(s);
}

void Platform::setAdsService(std::shared_ptr<AdsService> s) {
    if (s) ads_ = std::move(s);
}

std::string Platform::serviceAddress(const std::string& name) const {
    auto it = serviceAddresses_.find(name);
    return it == serviceAddresses_.end() ? std::string() : it->second;
}

void Platform::setServiceAddress(const std::string& name, std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    serviceAddresses_[name] = std::move(address);
}

void Platform::frameStart() {
    achievements_->poll();
    http_.poll();
    hostPage_->poll();
    gamesService_->poll();
    ads_->poll();
}

void Platform::quitting() {
    if (settings_->unsaved()) settings_->save();
}

void Platform::endOwnProcess() {
    settings_->save();
    // A replaced ender may return, and then so does this call.
    if (processEnder_) {
        processEnder_(0);
        return;
    }
    log::info("Ending the process.");
    // _Exit runs no destructors or exit handlers and may drop buffered output, so all output
    // streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace eng
