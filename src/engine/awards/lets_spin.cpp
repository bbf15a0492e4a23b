// lets_spin.cpp: Let's Spin.
#include "awards/lets_spin.h"

#include "core/money.h"
#include "engine.h"
#include "reels/strip.h"

namespace tb {

LetsSpin::LetsSpin(Engine& e)
    : intro(e, "start_letsspin", "      TAKEN LET'S SPIN",
            [this] {
                e_.display.show("       * LET'S SPIN *");
                e_.display.show("      LET'S GO SPIN'EM");
                e_.money.set_win(Pence{});
                e_.feature.award_step = 0;
                e_.main_form.stopper.enabled = true;
                rollem.start();
                e_.board.unload();
                // Closing the board lights START when no win is left; the reels still roll.
                e_.main_form.start.enabled = false;
            }),
      rollem(e.scheduler, "rollem", 160), e_(e) {
    rollem.on_tick([this] { tick(); });
    e.award_hooks.provide_unload([this] { intro.timer.stop(); });
}

void LetsSpin::tick() {
    e_.sounds.play("dong");
    if (letsspin_position >= 1 && letsspin_position <= stops_per_reel) {
        // Position p shows stop 17 - p on every reel, so the reels roll forward.
        const StripStop& shown = strip_stop(stops_per_reel + 1 - letsspin_position);
        for (int n = 1; n <= 3; ++n) {
            e_.main_form.reel(n).picture = shown.window;
            e_.reels.line_symbol(n) = shown.line_symbol;
        }
        e_.money.set_win(Pence{letsspin_pence[static_cast<std::size_t>(letsspin_position - 1)]});
    }
    letsspin_position = static_cast<int>(letsspin_position >= stops_per_reel ? 1 : letsspin_position + 1);
}

bool LetsSpin::stop_pressed() {
    if (!rollem.enabled())
        return false;
    e_.money.wintobank.start();
    rollem.stop();
    return true;
}

} // namespace tb
