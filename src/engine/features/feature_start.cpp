// feature_start.cpp: the light show that hands a win over to the feature board.
#include "features/feature_start.h"

#include "engine.h"

namespace tb {

FeatureStart::FeatureStart(Engine& e) : feature_start(e.scheduler, "feature_start", 120), e_(e) {}

// Until the feature board exists, the win goes straight into the bank: the
// row goes dark as the light show would make it, and the payout lights START
// again when it ends. The payout keeps its own step counters: the first one of
// a run starts a tick later.
void FeatureStart::start() {
    MainForm& f = e_.main_form;
    f.start.enabled = false;
    f.start.picture = "startpicdark";
    e_.m.nudges = 0;
    e_.nudges.clear_nudge_lamps();
    e_.main.spin_in_due = "false";
    e_.pay_table.release_holds();
    e_.money.wintobank.start();
}

} // namespace tb
