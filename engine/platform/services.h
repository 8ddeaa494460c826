// Outside services the game may reach, each behind an interface with a local stand-in.
// Answers of the stand-ins arrive later, on the main thread, at the start of a frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

// The phone games service's achievement reports.
class AchievementService {
public:
    using Answer = std::function<void(bool success)>;
    virtual ~AchievementService() = default;
    // Reports progress (0..100 percent) for the service's achievement id; `answer` is called
    // later on the main thread with the outcome (never from inside this call).
    virtual void reportProgress(const std::string& id, double percent, Answer answer) = 0;
    // Called at the start of every frame on the main thread; delivers answers that arrived.
    virtual void poll() {}
};

// Records every report and answers each one at the next poll with `succeed`.
class LocalAchievementService : public AchievementService {
public:
    struct Report {
        std::string id;
        double percent;
    };
    std::vector<Report> reports;
    bool succeed = true;
    bool holdAnswers = false;  // keep answers queued until deliverAnswers()

    void reportProgress(const std::string& id, double percent, Answer answer) override;
    void poll() override;
    void deliverAnswers();
    size_t pendingAnswers() const { return pending_.size(); }
    std::vector<std::string> reportedIds() const;

private:
    std::vector<Answer> pending_;
};

// The game backend's user data of the signed-in player, as last read.
class BackendUserData {
public:
    virtual ~BackendUserData() = default;
    // The text value of that key, or "empty" when the last read has not completed, brought no
    // data or holds no such key.
    virtual std::string getDataValueForKey(const std::string& key) = 0;
};

// Answers from a map set by its owner; "empty" for every key that is not in it.
class LocalBackendUserData : public BackendUserData {
public:
    std::map<std::string, std::string> values;
    std::vector<std::string> asked;  // every key asked for, in order
    std::string getDataValueForKey(const std::string& key) override;
};

}  // namespace eng
