/*
 * Plays queued requests one at a time, counted in frames. show() queues a request and sets up its
 * run only when nothing is ahead of it. poll() advances the front request and, when no frames
 * remain, reports its outcome.
 */
#include "engine/platform/ads_service.h"

#include "engine/core/engine.h"

namespace eng {

const char* adResultName(AdResult r) {
    switch (r) {
        case AdResult::Finished: return "Finished";
        case AdResult::Skipped: return "Skipped";
        case AdResult::Failed: return "Failed";
    }
    return "Failed";
}

void LocalAdsService::initialize(const std::string& appId, bool) {
    initializedWith = appId;
    ++initializeCalls;
}

void LocalAdsService::show(const std::string& placement, Result r) {
    shown.push_back(placement);
    queue_.push_back({placement, std::move(r)});
    // Not supported, or not initialised: nothing can show, and the answer still comes (Failed).
    if (queue_.size() == 1) {
        showing_ = supported && initializeCalls > 0;
        presented_ = false;
        framesLeft_ = showing_ ? showFrames : 0;
    }
}

void LocalAdsService::poll() {
    if (queue_.empty()) return;
    if (showing_ && !presented_) {
        presented_ = true;
        if (presenter) Engine::guardedCall("ads presenter", [&] { presenter(true, queue_.front().placement); });
    }
    // With showFrames at 2, two polls count down and the third answers; a request that cannot show
    // has 0 frames and is answered at the next poll.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    Request done = std::move(queue_.front());
    queue_.erase(queue_.begin());
    const bool wasShowing = showing_;
    const AdResult outcome = wasShowing ? result : AdResult::Failed;
    showing_ = false;
    if (wasShowing && presenter) Engine::guardedCall("ads presenter", [&] { presenter(false, done.placement); });
    // The next run is set up before the finished handler is called, so a show() made inside that
    // handler joins the queue without restarting the run.
    if (!queue_.empty()) {
        showing_ = supported && initializeCalls > 0;
        presented_ = false;
        framesLeft_ = showing_ ? showFrames : 0;
    }
    if (done.result) Engine::guardedCall("ads result", [&] { done.result(outcome); });
}

}  // namespace eng
