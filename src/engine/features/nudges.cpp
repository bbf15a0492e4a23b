// nudges.cpp: nudge offers, selections, the adding animation and nudging.
#include "features/nudges.h"

#include "engine.h"

namespace tb {

Nudges::Nudges(Engine& e)
    : addnudges(e.scheduler, "addnudges", 350), nudgetimer(e.scheduler, "nudgetimer", 150),
      pseudo_nudges(e.scheduler, "pseudo_nudges", 120), skill_nudges(e.scheduler, "skill_nudges", 120),
      e_(e) {}

void Nudges::offer_nudges() {}

void Nudges::nudge_reel(int) {}

void Nudges::check_busy() {}

void Nudges::clear_nudge_lamps() {}

bool Nudges::selecting() const {
    return skill_nudges.enabled() || pseudo_nudges.enabled();
}

void Nudges::take_selection() {}

} // namespace tb
