// holds.h: hold offers, the hold and cancel buttons, the lamp flashing of the
// button row, and the two games around the holds (LET 'EM SPIN and DONT HOLD
// ANY) that end in a free spin-in.
#pragma once

#include "runtime/scheduler.h"

#include <string>
#include <vector>

namespace tb {

class Engine;
struct MessagePlan;

// The frames of a letter-by-letter message: index 0 is frame 1.
const std::vector<std::string>& dontholdany_frames();
const std::vector<std::string>& letemspin_frames();

class Holds {
  public:
    explicit Holds(Engine& e);

    // The end-of-play offer: a die weighted by the payout percentage, and pairs on the line.
    void offer_holds();
    // A press on HOLD 1..3.
    void hold(int reel);
    void cancel();
    void darken_hold_lamps();
    // After a hold press: counts a held pair towards LET 'EM SPIN.
    void check_held_pair();
    // After a nudge: may offer holds, and may call DONT HOLD ANY over a pair.
    void call_dont_hold();
    // The START press that spins the missing symbol in for free.
    void begin_spin_in();
    void spin_in_pair();
    bool spin_in_under_way() const;
    bool reels_turning() const;
    // The end of a spin-in on reel n.
    void show_spun_in(int reel);

    Timer holdbuttontimer;
    Timer dontholdany;
    Timer letemspin;
    Timer start_spin_in;

  private:
    void lamp_tick();
    void message_tick(Timer& timer, const MessagePlan& plan);
    void advance_restart_sequence(int reel);
    void abandon_spin_in();
    bool paired(int reel) const;
    Engine& e_;
};

} // namespace tb
