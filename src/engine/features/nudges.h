// nudges.h: nudge offers after a losing play (plain, random and skill), the
// adding animation, and the nudging phase in which the hold buttons nudge.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

namespace tb {

class Engine;

// The nudge panel's face for a count of 1..5 nudges ("nudge1" .. "nudge12345"),
// and for the single lamp 1..5 of a selection ("nudge1" .. "nudge5").
const char* nudge_counter_picture(int count);
const char* nudge_lamp_picture(int lamp);

class Nudges {
  public:
    explicit Nudges(Engine& e);

    // The end-of-play offer, after the hold offer.
    void offer_nudges();
    // A press on HOLD n while nudges are held: reel n down one stop.
    void nudge_reel(int reel);
    // feature_busy: set while a trail feature timer runs.
    void check_busy();
    // The NUDGE NOW lamp and the nudge panel dark.
    void clear_nudge_lamps();
    // True while the random or skill selection runs.
    bool selecting() const;
    // The stop button during a selection: the lamp lit now is the award.
    void take_selection();

    // Figures for the simulator: offers made (a plain offer of none counts) and nudges used.
    long offered() const { return offered_; }
    long taken() const { return taken_; }

    Timer addnudges;
    Timer nudgetimer;
    Timer pseudo_nudges;
    Timer skill_nudges;

  private:
    void keep_stop_lit();
    void add_tick();
    void nudge_tick();
    void random_tick();
    void skill_tick();
    void end_nudging(bool trail_climbing);
    void hold_faces(const char* picture);
    // A reel turns or the bonus game runs: the reels are not the player's.
    bool reels_taken() const;
    int nudge_roll_ = 0;
    int nudge_message_step_ = 1;
    long offered_ = 0;
    long taken_ = 0;
    Engine& e_;
};

} // namespace tb
