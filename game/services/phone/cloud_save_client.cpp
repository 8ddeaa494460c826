/*
 * Keeps the progress counters in step with one saved game in the cloud, one operation at a time. A
 * save or load opens the saved game, then commits or reads it in callbacks, and the end of each
 * operation starts the next waiting one. A load merges the cloud copy with the local file by
 * taking the higher counters, then queues a save of the result and reloads the scene. The busy
 * flag and the waiting queue are shared by all these steps, so a path that ends an operation must
 * call finish, or later requests would wait for good.
 */
#include "game/services/phone/cloud_save_client.h"

#include <ctime>
#include <stdexcept>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/flow/progress/save_progress.h"
#include "game/services/phone/android_save_data_writer.h"
#include "game/services/phone/google_play_log_in_button.h"
#include "game/shared/decimal_text.h"
#include "game/shared/names.h"
#include "game/shared/platform_access.h"

namespace game {

namespace {

void hideCloudWaitScreen() {
    // The screen reference can be empty, for example when no wait screen was set, so hiding it is
    // then a no-op.
    if (eng::Object* screen = GooglePlayLogInButton::GPGScloudLoadingScreen.get()) screen->setActive(false);
}

std::string localTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace

// Returns nullopt for text that is not a JSON object. A missing key leaves that counter at its
// default, but a key whose value is not a 32-bit integer rejects the whole text, so a half-read
// record is never merged.
std::optional<ProgressCounters> ProgressCounters::fromJson(const std::string& text) {
    eng::Json j;
    std::string problem;
    if (!eng::parseJsonText(text, j, problem) || !j.is_object()) return std::nullopt;
    ProgressCounters c;
    for (auto [key, member] : {std::pair{"levelUnlock", &ProgressCounters::levelUnlock},
                               std::pair{"levelUnlockCompanion", &ProgressCounters::levelUnlockCompanion},
                               std::pair{"levelUnlockReset", &ProgressCounters::levelUnlockReset}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        auto v = jsonInt32(*it);
        if (!v) return std::nullopt;
        c.*member = *v;
    }
    return c;
}

std::string ProgressCounters::toJson() const {
    return "{\"levelUnlock\":" + std::to_string(levelUnlock) + ",\"levelUnlockCompanion\":" +
           std::to_string(levelUnlockCompanion) + ",\"levelUnlockReset\":" + std::to_string(levelUnlockReset) + "}";
}

// Compares counter by counter, not record by record: {12, 3, 0} and {10, 5, 0} give {12, 5, 0}, so
// neither side loses progress.
ProgressCounters ProgressCounters::max(const ProgressCounters& a, const ProgressCounters& b) {
    return {std::max(a.levelUnlock, b.levelUnlock), std::max(a.levelUnlockCompanion, b.levelUnlockCompanion),
            std::max(a.levelUnlockReset, b.levelUnlockReset)};
}

// The listener captures this, so the destructor must remove it; otherwise a later scene change
// would call into a destroyed client.
CloudSaveClient::CloudSaveClient(eng::Engine& engine) : engine_(engine) {
    listener_ = engine.onActiveSceneChanged([this](const std::string& previous, const std::string& next) {
        AndroidSaveDataWriter::SaveCloud(engine_, previous, next);
    });
}

CloudSaveClient::~CloudSaveClient() { engine_.removeSceneChangedListener(listener_); }

// Makes the client on the first call and returns the same one afterwards. The loaded flag is
// static and would otherwise carry over from an earlier engine in the same process.
CloudSaveClient& CloudSaveClient::of(eng::Engine& engine) {
    if (auto* c = engine.module<CloudSaveClient>()) return *c;
    AndroidSaveDataWriter::loadedData = false;  // a new run
    return engine.addModule<CloudSaveClient>(engine);
}

eng::GamesService& CloudSaveClient::service() const { return platformOf(engine_).gamesService(); }

std::string CloudSaveClient::saveFilePath() const {
    return platformOf(engine_).persistentDataPath() + "/" + kSavedGameName;
}

bool CloudSaveClient::Authenticated() const { return service().authenticated(); }

// Counts a load that is waiting as well as one that is running.
bool CloudSaveClient::loadInFlight() const {
    if (busy_ && !currentIsSave_) return true;
    for (Purpose p : waiting_)
        if (p == Purpose::Load) return true;
    return false;
}

void CloudSaveClient::SaveToCloud() {
    if (!Authenticated()) return;
    eng::log::info("Saving progress to the cloud...");
    if (busy_) {
        // A save that is already running does not cover this request, since it may have read the
        // counters before they changed. A waiting one does, because it reads them only once its
        // open has succeeded.
        for (Purpose p : waiting_)
            if (p == Purpose::Save) return;  // one waiting save covers this one too
        waiting_.push_back(Purpose::Save);
        return;
    }
    start(Purpose::Save);
}

void CloudSaveClient::LoadFromCloud() {
    if (busy_) {
        // A second load adds nothing while one is running or waiting, so it is dropped.
        if (!loadInFlight()) waiting_.push_back(Purpose::Load);
        return;
    }
    start(Purpose::Load);
}

void CloudSaveClient::start(Purpose p) {
    // Both fields are set before the open call, so a callback that arrives during that call
    // already sees the right state.
    busy_ = true;
    currentIsSave_ = p == Purpose::Save;
        service().openSavedGame(kSavedGameName, [this, p](eng::SavedGameStatus status, const eng::SavedGameMetadata& game) {
        SavedGameOpened(p, status, game);
    });
}

void CloudSaveClient::finish() {
    // Must be cleared before the next operation starts, because start sets it again. Waiting
    // requests run in the order they came.
    busy_ = false;
    if (waiting_.empty()) return;
    Purpose next = waiting_.front();
    waiting_.pop_front();
    start(next);
}

void CloudSaveClient::SavedGameOpened(Purpose p, eng::SavedGameStatus status, const eng::SavedGameMetadata& game) {
    if (status != eng::SavedGameStatus::Success) {
        hideCloudWaitScreen();
        eng::log::warning(std::string("Error opening save game: ") + eng::savedGameStatusName(status));
        finish();
        return;
    }
        try {
        if (p == Purpose::Load) {
            service().readSavedGame(game, [this](eng::SavedGameStatus s, const eng::GamesService::Bytes& bytes) {
                SavedGameLoaded(s, bytes);
            });
            // The load is not over yet: SavedGameLoaded calls finish once the bytes have been
            // dealt with.
            return;
        }
        eng::log::info("Saving to " + game.toString());
        auto* record = findComponent<SaveProgress>(engine_, names::kSaveProgress);
        // Without a record there is nothing to write; the throw leads to the handler below, which
        // hides the wait screen and frees the queue.
        if (!record) throw std::runtime_error("no progress record");
        ProgressCounters now{record->levelUnlock, record->levelUnlockCompanion, record->levelUnlockReset};
        // The record in the scene may still hold the counters from before a merge. Taking the
        // higher values stops this save from putting lower ones back into the cloud.
        if (lastMerge_) now = ProgressCounters::max(now, *lastMerge_);
        const std::string text = now.toJson();
        eng::GamesService::Bytes bytes(text.begin(), text.end());
        service().commitSavedGame(game, 0.0, "Saved game at " + localTimeText(), bytes,
                                  [this](eng::SavedGameStatus s, const eng::SavedGameMetadata& written) {
                                      SavedGameWritten(s, written);
                                  });
    } catch (const std::exception&) {
        hideCloudWaitScreen();
        eng::log::warning("Fatal error opening save game.");
        finish();
    }
}

void CloudSaveClient::SavedGameLoaded(eng::SavedGameStatus status, const eng::GamesService::Bytes& bytes) {
    if (status == eng::SavedGameStatus::Success) {
        AndroidSaveDataWriter::loadedData = true;
        eng::log::info(std::string("SaveGameLoaded, success=") + eng::savedGameStatusName(status));
        ProcessCloudData(bytes);
    } else {
        hideCloudWaitScreen();
        eng::log::warning(std::string("Error reading game: ") + eng::savedGameStatusName(status));
    }
    // Comes after the merge, so the save that the merge queued starts here, once the load no
    // longer counts as busy.
    finish();
}

void CloudSaveClient::ProcessCloudData(const eng::GamesService::Bytes& bytes) {
    // An empty saved game is a normal first use: the local file stays untouched and no merge or
    // save follows.
    if (bytes.empty()) {
        eng::log::info("No data saved to the cloud yet...");
        hideCloudWaitScreen();
        return;
    }
    eng::log::info("Decoding cloud data from bytes.");
    try {
        const std::string text(bytes.begin(), bytes.end());
        eng::log::info("Cloud data string: " + eng::printable(text, 300));
        auto cloud = ProgressCounters::fromJson(text);
        if (!cloud) throw std::runtime_error("cloud copy unreadable");
        eng::log::info("Cloud save progress is: " + cloud->toJson());
        // Reads at most 1 << 20 bytes (1 MiB) and refuses links. An unreadable local file stops
        // the merge before anything is written.
        auto file = eng::files::readAllText(saveFilePath(), 1 << 20, eng::files::Links::Refuse);
        if (!file.ok()) throw std::runtime_error("save file unreadable");
        auto local = ProgressCounters::fromJson(file.text);
        if (!local) throw std::runtime_error("save file unreadable");
        eng::log::info("Local save progress is: " + local->toJson());
        eng::log::info("Merging with existing game progress.");
        // Local {34, 5, 0} and cloud {31, 8, 0} merge to {34, 8, 0}.
        const ProgressCounters merged = ProgressCounters::max(*local, *cloud);
        eng::log::info("Merge result is: " + merged.toJson());
        // A true result means failure. The throw skips the steps below, so lastMerge_ and the
        // cloud only receive counters that reached the local file.
        if (eng::files::writeAllTextAtomic(saveFilePath(), merged.toJson())) throw std::runtime_error("write failed");
        // Combined with the earlier merge, so the remembered counters never go down during a run.
        lastMerge_ = lastMerge_ ? ProgressCounters::max(*lastMerge_, merged) : merged;
        // The load is still marked busy at this point, so this save is queued and not started at
        // once.
        SaveToCloud();
        eng::log::info("Reloading main menu scene.");
        hideCloudWaitScreen();
        engine_.loadScene(engine_.activeSceneName());
    } catch (const std::exception&) {
        // A cloud copy or save file that cannot be merged is left as it is, without a log line.
        hideCloudWaitScreen();
    }
}

void CloudSaveClient::SavedGameWritten(eng::SavedGameStatus status, const eng::SavedGameMetadata& game) {
    if (status == eng::SavedGameStatus::Success)
        eng::log::info("Game " + game.description + " written");
    else
        eng::log::warning(std::string("Error saving game: ") + eng::savedGameStatusName(status));
    // Runs after a failed write too, so the waiting requests still get their turn; the failed save
    // itself is not repeated.
    finish();
}

}  // namespace game
