// lifecycle.cpp: the main window's load, save_and_exit and new_game.
#include "core/lifecycle.h"

#include "core/default_files.h"
#include "core/money_format.h"
#include "core/state_files.h"
#include "engine.h"

namespace tb {

Lifecycle::Lifecycle(Engine& e) : e_(e) {
    e.on_menu("Main", "newgame", [this] { menu_new(); });
    e.on_menu("Main", "exitgame", [this] { save_and_exit(); });
}

bool Lifecycle::read_state_file(const std::string& name, const std::string& defaults, bool hscore) {
    FileStore& files = e_.platform.files;
    std::string error;
    // A first run has no state files yet: the ones the game ships seed them.
    if (!files.exists(name) && !files.write(name, defaults, error)) {
        e_.platform.dialogs.error(e_.title(), "Tumblebrass cannot create " + name + " in " +
                                                  files.location() + ":\n" + error);
        return false;
    }
    auto bytes = files.read(name, error);
    if (!bytes) {
        e_.platform.dialogs.error(e_.title(), "Tumblebrass cannot read " + name + " in " + files.location() +
                                                  ":\n" + error);
        return false;
    }
    auto damage = hscore ? decode_hscore(*bytes, e_.m) : decode_game(*bytes, e_.m);
    if (damage) {
        e_.platform.dialogs.error(e_.title(), "Tumblebrass cannot start: " + name + " in " +
                                                  files.location() + " is damaged.\nLine " +
                                                  std::to_string(damage->line) + ": " + damage->what +
                                                  ".\n\nThe file has been left as it is.");
        return false;
    }
    return true;
}

bool Lifecycle::load_main() {
    MainForm& f = e_.main_form;
    MainState& s = e_.main;
    f.toplogo.picture = "title2";
    f.nudgenow.picture = "nudgenowpicdark";
    f.picture1.picture = "nudge0";
    f.cancelbutton.picture = "cancelpicdark";
    for (int n = 1; n <= 3; ++n)
        f.hold(n).picture = "holdpicdark";
    f.stopper.picture = "stoppicdark";
    f.start.picture = "startpicdark";
    f.background = "back";
    s.addnudge_step = 1;
    // The version reads with a leading blank for its sign: "Tumblebrass v 2.03".
    f.caption = "Tumblebrass v " + single_plain_text(e_.m.app_version);

    FileStore& files = e_.platform.files;
    files.remove_stale_temporaries(game_file);
    files.remove_stale_temporaries(hscore_file);
    if (!read_state_file(game_file, defaults::game_dat, false) ||
        !read_state_file(hscore_file, defaults::hscore_dat, true)) {
        e_.platform.desktop.quit(1);
        return false;
    }
    files_read_ = true;
    // Better told now than at Exit, when the session's figures would be lost.
    if (std::string error; !files.can_write(error))
        e_.platform.dialogs.warn(e_.title(), "Tumblebrass cannot save in " + files.location() + ":\n" +
                                                 error +
                                                 "\n\nYou can play, but the statistics, options and high "
                                                 "scores of this session will not be kept.");
    e_.options.show_options();
    s.dont_hold_call = DontHoldCall::off;
    s.credits = money::starting_credit;
    e_.m.bank = Pence{};
    e_.m.win_amount = Pence{};
    e_.money.new_purse();
    s.scroll_step = 1;
    s.trail_flash_tick = 0;
    s.spin_in_due = false;
    s.pick_taken = false;
    s.pair_hold_count = 0;
    s.logo_phase = 0;
    s.trailskill_step = 1;
    s.climb_step = 1;
    s.pause_seconds = 1;
    s.repeat_answer = 1;
    e_.display.show_bank_credits();

    static constexpr int start_stops[3] = {1, 14, 12};
    for (int n = 1; n <= 3; ++n) {
        e_.reels.set_reel(n, start_stops[n - 1]);
        s.trail_value[static_cast<std::size_t>(n - 1)] = 0;
        s.hold_state(n) = false;
    }
    f.loaded = f.visible = true;
    e_.holds.holdbuttontimer.start();
    return true;
}

bool Lifecycle::save_files(const std::vector<std::string>& names) {
    // Before the files are read the machine holds nothing of the player's.
    if (!files_read_)
        return true;
    FileStore& files = e_.platform.files;
    std::string told;
    bool saved = true;
    for (const std::string& name : names) {
        const std::string bytes = name == hscore_file ? encode_hscore(e_.m) : encode_game(e_.m);
        std::string error;
        if (!told.empty())
            told += "\n\n";
        if (files.read_only(name)) {
            told += "Tumblebrass did not save " + name + " in " + files.location() +
                    ": the file is read-only, so it has been left as it is.";
        } else if (!files.write(name, bytes, error)) {
            told += "Tumblebrass could not save " + name + " in " + files.location() + ":\n" + error;
            saved = false;
        }
    }
    // Nothing was added after a save that went well.
    while (!told.empty() && told.back() == '\n')
        told.pop_back();
    if (!told.empty())
        e_.platform.dialogs.error(e_.title(), told);
    return saved;
}

void Lifecycle::save_and_exit() {
    if (e_.m.exiting == 1)
        return; // already on the way out (name entry is showing)
    e_.sounds.tune(TuneCommand::close);
    e_.m.exiting = 1;
    if (!files_read_) {
        // Still the banner: what the machine holds is not the player's yet,
        // and saving it would wipe their files.
        e_.platform.desktop.quit(0);
        return;
    }
    if (!save_files({game_file, hscore_file})) {
        e_.platform.desktop.quit(1);
        return;
    }
    if (e_.m.bank > pounds(e_.m.hs_scores[9]) && e_.m.bank >= pounds(1)) {
        e_.m.pending_score = e_.m.bank;
        e_.main.credits = Pence{};
        e_.m.bank = Pence{};
        e_.money.new_purse();
        e_.display.show_bank_credits();
        MainForm& f = e_.main_form;
        f.start.enabled = false;
        f.start.picture = "startpicdark";
        f.cancelbutton.enabled = false;
        f.cancelbutton.picture = "cancelpicdark";
        for (int n = 1; n <= 3; ++n) {
            f.hold(n).enabled = false;
            f.hold(n).picture = "holdpicdark";
        }
        e_.highscores.enter_name();
        return; // the high-score window ends the program
    }
    e_.platform.desktop.quit(0);
}

void Lifecycle::new_game() {
    MainForm& f = e_.main_form;
    e_.m.bank = Pence{};
    e_.m.win_amount = Pence{};
    e_.main.credits = money::starting_credit;
    e_.money.new_purse();
    e_.main.spin_in_due = false;
    e_.display.show_bank_credits();
    e_.holds.darken_hold_lamps();
    e_.trail.clear_trail();
    e_.nudges.clear_nudge_lamps();
    f.transfer.enabled = true;
    e_.attract.stop();
    e_.m.nudges = 0;
    f.toplogo.picture = "title2";
    f.trailheld.visible = false;
    for (int n = 1; n <= 3; ++n)
        e_.main.hold_state(n) = false;
    // During a spin the reels' stop offers holds and lights START: a hold
    // offered now could hold a reel still turning, which then never stops.
    // A feature lights START when it ends; a play now would wipe its win.
    const Spin& spin = e_.spin;
    if (spin.reelspin1.enabled() || spin.reelspin2.enabled() || spin.reelspin3.enabled() ||
        e_.holds.start_spin_in.enabled() || e_.attract.feature_under_way())
        return;
    e_.holds.offer_holds();
    f.start.enabled = true;
}

void Lifecycle::menu_new() {
    if (e_.main.credits > Pence{} || e_.m.bank > Pence{}) {
        if (!e_.platform.dialogs.ask_yes_no("Begin New Game", "Are you sure?"))
            return;
    }
    new_game();
}

} // namespace tb
