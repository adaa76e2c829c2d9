#pragma once
// The game's fixed-step arithmetic: elapsed frame time goes into an accumulator
// capped at 2 draw intervals less 1 ms, and each whole step in it is one update.

namespace engine {

class FixedStepClock {
public:
    FixedStepClock(int update_rate, int draw_rate) {
        step_ms_ = 1000.0 / update_rate;
        max_accumulation_ = 2000.0 / draw_rate - 1;
        if (max_accumulation_ < step_ms_) max_accumulation_ = step_ms_;
        accumulator_ = step_ms_;  // the first frame always runs a step
    }

    // Adds a frame's elapsed time; returns how many update steps to run now.
    int advance(double elapsed_ms) {
        accumulator_ += elapsed_ms;
        if (accumulator_ > max_accumulation_) accumulator_ = max_accumulation_;
        int steps = 0;
        while (accumulator_ >= step_ms_) {
            accumulator_ -= step_ms_;
            ++steps;
        }
        return steps;
    }

    double step_ms() const { return step_ms_; }
    double step_seconds() const { return step_ms_ / 1000.0; }
    double max_accumulation() const { return max_accumulation_; }
    double accumulator() const { return accumulator_; }

private:
    double step_ms_;
    double max_accumulation_;
    double accumulator_;
};

}  // namespace engine
