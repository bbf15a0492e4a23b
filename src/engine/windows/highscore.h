// highscore.h: the high-score table window and the name entry that feeds it.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"
#include "windows/controls.h"

#include <array>
#include <string>

namespace tb {

class Engine;

struct HighscoreForm : Form {
    HighscoreForm();

    Control& title;
    std::array<Control*, 10> rows{}; // one .. ten, best first
    Control& picture3;               // reset
    Control& picture1;               // exit, only while quitting
    Control& picture2;               // back
};

struct EnternamForm : Form {
    EnternamForm();

    Control& label1; // heading
    Control& label3; // "You Won ..."
    Control& text2;  // "Name"
    Control& text1;  // the name box
    Control& command1;
};

// A row of the table: its number label, the name, the score with two decimals.
std::string highscore_row(int row, const std::string& name, Integer score, char point = '.');

class Highscores {
  public:
    explicit Highscores(Engine& e);

    // Name entry, opened by save_and_exit when the bank is a high score.
    void enter_name();
    // Enter or the "Enter Name" button: the name goes into row 10 with the
    // pending score, then the table opens.
    void submit();
    // The high-score window's load: insertion of row 10, then the rows.
    void show();
    void exit_game();
    void back();
    void reset();

    HighscoreForm form;
    EnternamForm enternam;
    Timer flashscore;
    Timer timer2;
    int flash_row = 10; // 1..10
    int flash_phase = 1;
    int blink_phase = 1;

  private:
    void insert_last_entry();
    void draw_rows();
    void unload();
    Engine& e_;
};

} // namespace tb
