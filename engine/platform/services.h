// Outside services the game may reach, each behind an interface with a local stand-in.
// Answers of the stand-ins arrive later, on the main thread, at the start of a frame.
#pragma once

#include <functional>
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

}  // namespace eng
