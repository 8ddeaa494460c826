// Game time, frame time, the fixed physics step and the time scale.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    // Longest frame the clocks advance by; a longer frame (a stall) counts as this long.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // Game time in seconds; inside physics step callbacks, the time of that step.
    float time() const { return static_cast<float>(inStep_ ? fixedTime_ : time_); }
    double timeExact() const { return inStep_ ? fixedTime_ : time_; }
    // Frame time times the time scale; inside step callbacks, the fixed step.
    float deltaTime() const { return inStep_ ? fixedDelta_ : static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return fixedDelta_; }
    void setFixedDeltaTime(float dt) {
        if (dt > 0.0001f) fixedDelta_ = dt;
    }
    float timeScale() const { return scale_; }
    void setTimeScale(float s) { scale_ = s > 0.0f ? s : 0.0f; }
    // Seconds of real time since the engine started (frame times before scaling).
    float realTime() const { return static_cast<float>(real_); }
    double realTimeExact() const { return real_; }
    // Frames since the application started; the first frame is 1.
    uint64_t frameCount() const { return frames_; }
    bool inStep() const { return inStep_; }
    // Game time of the current frame, whatever callback is running.
    double frameTimeExact() const { return time_; }

private:
    friend class Engine;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double real_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    float fixedDelta_ = 0.02f;
    float scale_ = 1.0f;
    uint64_t frames_ = 0;
    bool inStep_ = false;
};

}  // namespace eng
