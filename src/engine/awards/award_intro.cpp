// award_intro.cpp: the shared award intro.
#include "awards/award_intro.h"

#include "engine.h"

namespace tb {

namespace {
constexpr const char* get_ready = "       * GET READY *";
constexpr int flash_from = 10;
constexpr int start_at = 20;
} // namespace

AwardIntro::AwardIntro(Engine& e, const std::string& timer_name, std::string taken_text,
                       std::function<void()> start_step)
    : timer(e.scheduler, timer_name, 150), taken_(std::move(taken_text)), start_step_(std::move(start_step)),
      e_(e) {
    timer.on_tick([this] { tick(); });
    e.award_hooks.provide(timer_name, [this] { timer.start(); });
}

// Each 150 ms tick reads award_step and then advances it. Step 1 shows the taken text and steps 2
// to 9 leave it up. Steps 10 to 19 alternate GET READY on even steps with a blank on odd ones. At
// step 20 the timer stops, the step is not advanced, and the award's own start step runs.
void AwardIntro::tick() {
    int& step = e_.feature.award_step;
    if (step == start_at) {
        timer.stop();
        start_step_();
        return;
    }
    if (step == 1)
        e_.board.show(taken_);
    else if (step >= flash_from && step < start_at)
        e_.board.show(step % 2 == 0 ? get_ready : " ");
    ++step;
}

} // namespace tb
