/*
 * Stands in for an achievement service by keeping reports in memory and answering them in the
 * order they were made, from poll() or, while answers are held, from an explicit deliverAnswers().
 */
#include "engine/platform/services.h"

#include "engine/core/engine.h"

#include <utility>

namespace eng {

void LocalAchievementService::reportProgress(const std::string& id, double percent, Answer answer) {
    reports.push_back({id, percent});
    // A report without an answer callback is still recorded but adds nothing to pendingAnswers().
    if (answer) pending_.push_back(std::move(answer));
}

void LocalAchievementService::poll() {
    if (!holdAnswers) deliverAnswers();
}

void LocalAchievementService::deliverAnswers() {
    // An answer may report again; those answers wait for the next delivery.
    auto due = std::exchange(pending_, {});
    for (auto& a : due) Engine::guardedCall("achievement report answer", [&] { a(succeed); });
}

std::vector<std::string> LocalAchievementService::reportedIds() const {
    std::vector<std::string> out;
    for (auto& r : reports) out.push_back(r.id);
    return out;
}

}  // namespace eng
