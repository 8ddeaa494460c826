// The phone ads service: initialised once with the app's identifier, it shows an advert of a
// named placement and reports its end through a result handler. The handler is called exactly
// once for every show request, whatever happens: shown to the end, skipped, failed, or no advert
// to show at all, so a caller waiting for it never waits for ever.
//
// The stand-in, LocalAdsService, "shows" an advert for a set number of frames (while
// isShowing() is true; a presenter hook can draw something meanwhile) and then answers with a
// set result. It is supported only where its owner says so (phones and tablets).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class AdResult { Finished, Skipped, Failed };
const char* adResultName(AdResult r);

class AdsService {
public:
    using Result = std::function<void(AdResult)>;
    virtual ~AdsService() = default;
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& appId, bool testMode) = 0;
    virtual bool isShowing() const = 0;
    // Shows an advert of the placement; `result` is called exactly once, on the main thread at
    // the start of a later frame (never inside this call).
    virtual void show(const std::string& placement, Result result) = 0;
    // Called at the start of every frame on the main thread.
    virtual void poll() {}
};

class LocalAdsService : public AdsService {
public:
    bool supported = false;
    int showFrames = 180;  // how long an advert "shows"
    AdResult result = AdResult::Finished;
    // Called with true when an advert starts showing and false when it ends.
    std::function<void(bool showing, const std::string& placement)> presenter;

    std::vector<std::string> shown;  // placements asked for, in order
    std::string initializedWith;     // the app id given to initialize ("" before)
    int initializeCalls = 0;

    bool isSupported() const override { return supported; }
    void initialize(const std::string& appId, bool testMode) override;
    bool isShowing() const override { return showing_; }
    void show(const std::string& placement, Result result) override;
    void poll() override;

private:
    struct Request {
        std::string placement;
        Result result;
    };
    std::vector<Request> queue_;  // requests after the first wait their turn
    bool showing_ = false;
    bool presented_ = false;
    int framesLeft_ = 0;
};

}  // namespace eng
