// nudges.h: nudge offers after a losing play (plain, random and skill), the
// adding animation, and the nudging phase in which the hold buttons nudge.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Nudges {
  public:
    explicit Nudges(Engine& e);

    // The end-of-play offer, after the hold offer.
    void offer_nudges();
    // A press on HOLD n while nudges are held: reel n down one stop.
    void nudge_reel(int reel);
    // feature_busy: "yes" while a trail feature timer runs.
    void check_busy();
    // The NUDGE NOW lamp and the nudge panel dark.
    void clear_nudge_lamps();
    // True while the random or skill selection runs.
    bool selecting() const;
    // The stop button during a selection: the lamp lit now is the award.
    void take_selection();

    Timer addnudges;
    Timer nudgetimer;
    Timer pseudo_nudges;
    Timer skill_nudges;

  private:
    Engine& e_;
};

} // namespace tb
