// engine.h: the whole machine, without a screen.
//
// The engine owns the machine's state, every module of the game and the one
// scheduler that drives their timers. The front end builds one, starts it,
// feeds it time and the player's clicks, and draws its forms.
#pragma once

#include "awards/cash_features.h"
#include "awards/dash_features.h"
#include "awards/deep_water.h"
#include "awards/lets_spin.h"
#include "awards/money_belt.h"
#include "awards/reel_features.h"
#include "awards/reel_skill.h"
#include "awards/shots.h"
#include "board/award_hooks.h"
#include "board/board.h"
#include "board/board_controls.h"
#include "board/board_form.h"
#include "board/dice.h"
#include "board/gamble.h"
#include "core/display.h"
#include "core/lifecycle.h"
#include "core/money.h"
#include "core/options.h"
#include "core/sounds.h"
#include "core/state.h"
#include "features/attract.h"
#include "features/feature_start.h"
#include "features/nudges.h"
#include "features/repeat_chance.h"
#include "features/stoppers.h"
#include "features/trail.h"
#include "reels/holds.h"
#include "reels/pay_table.h"
#include "reels/reels.h"
#include "reels/spin.h"
#include "runtime/file_store.h"
#include "runtime/ports.h"
#include "runtime/random.h"
#include "runtime/replay.h"
#include "runtime/scheduler.h"
#include "windows/about.h"
#include "windows/highscore.h"
#include "windows/main_form.h"
#include "windows/reel_guide.h"
#include "windows/statistics.h"
#include "windows/update_check.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tb {

struct Platform {
    AudioPort& audio;
    DialogPort& dialogs;
    DesktopPort& desktop;
    FileStore& files;
};

class Engine {
    // The routing tables come first: modules register with them as they are built.
  private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::function<void()>> mouse_down_, click_, menu_;
    std::map<std::string, std::function<bool()>> close_;
    std::map<std::string, std::function<void()>> activate_, deactivate_, key_enter_;
    std::vector<Form*> forms_;

  public:
    Engine(Platform platform, Random& random);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The program's start: shows the start-up banner, which loads the main
    // window when it ends, 35 ticks later, as time is advanced. Always true:
    // a failure of the main window's load is reported then, and the program
    // is ended with status 1.
    bool start();
    // Start-up run to its end at once, for tests, screenshots and the
    // simulator: true when the main window has loaded.
    bool run_start_up();

    // Time, from the tests, the simulator or the front end's timer.
    void advance(Millis ms) { scheduler.advance(ms); }
    void advance_realtime(Millis ms) { scheduler.advance_realtime(ms); }
    // The virtual instant at which advancing next changes anything; nothing
    // while the machine waits only for the player. A front end sleeps until then.
    std::optional<Millis> next_due() const { return scheduler.next_event(); }

    // The player's input. Picture buttons act on mouse-down and only while
    // enabled; a click is the plain click of a control that is not a button
    // (a reel window).
    void mouse_down(const std::string& form, const std::string& control);
    void click(const std::string& form, const std::string& control);
    void menu(const std::string& form, const std::string& entry);
    // The player tries to close a window by its frame: true lets it close.
    bool close_requested(const std::string& form);
    void activated(const std::string& form);
    void deactivated(const std::string& form);
    // The player's typing in a text box: its whole text, UTF-8.
    void text_changed(const std::string& form, const std::string& control, const std::string& utf8);
    // Enter pressed anywhere in a window.
    void key_enter(const std::string& form);
    // One recorded input or step of time, as the front end and the
    // simulator play it: true when a window asked to close may go. Answers
    // and fetched pages are taken when the machine asks for them.
    bool play(const ReplayEvent& ev);

    // Every window the machine has, loaded or not, for the front end to draw.
    const std::vector<Form*>& forms() const { return forms_; }
    Form* form(const std::string& name);

    // Registration of handlers by the modules. A menu entry stays hidden until
    // something handles it.
    void on_mouse_down(const std::string& form, const std::string& control, std::function<void()> handler);
    void on_click(const std::string& form, const std::string& control, std::function<void()> handler);
    void on_menu(const std::string& form, const std::string& entry, std::function<void()> handler);
    void on_close(const std::string& form, std::function<bool()> handler);
    void on_activate(const std::string& form, std::function<void()> handler);
    void on_deactivate(const std::string& form, std::function<void()> handler);
    void on_key_enter(const std::string& form, std::function<void()> handler);
    void add_form(Form& form);

    std::string title() const { return "Tumblebrass"; }

    // The decimal separator of the player's regional settings, for money on
    // the displays; the front end sets it before start().
    char decimal_point = '.';

    // The platform and the machine's one source of chance.
    Platform platform;
    Random& random;
    Scheduler scheduler;

    MachineState m;
    MainState main;
    MainForm main_form;
    FeatureState feature;
    FeatureForm feature_form;

    // Modules, in the order their timers tick when due together.
    Sounds sounds;
    Display display;
    Options options;
    Reels reels;
    Lifecycle lifecycle;
    Money money;
    Spin spin;
    PayTable pay_table;
    Holds holds;
    Trail trail;
    Nudges nudges;
    Stoppers stoppers;
    FeatureStart feature_start;
    Board board;
    Gamble gamble;
    BoardControls board_controls;
    Dice dice;
    AwardHooks award_hooks;
    CashFeatures cash_features;
    DashFeatures dash_features;
    MoneyBelt money_belt;
    Shots shots;
    DeepWater deep_water;
    ReelFeatures reel_features;
    ReelSkill reel_skill;
    LetsSpin lets_spin;
    RepeatChance repeat_chance;
    Attract attract;
    Highscores highscores;
    Statistics statistics;
    ReelGuide reel_guide;
    UpdateCheck update_check;
    About about;
};

} // namespace tb
