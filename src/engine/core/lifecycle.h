// lifecycle.h: start-up, shut-down and New game.
#pragma once

#include <string>
#include <vector>

namespace tb {

class Engine;

class Lifecycle {
  public:
    explicit Lifecycle(Engine& e);

    // Loads the main window: pictures, caption, both state files, options,
    // credit and reels. False when a state file is missing and cannot be
    // seeded, or is damaged: the player has been told and the program ends.
    bool load_main();
    // Writes both state files, then ends the program or, with a high score,
    // hands over to name entry. Before the main window has read the files
    // nothing is written: the program just ends.
    void save_and_exit();
    // Saves each of the state files `names` from the machine's state, every
    // one that can be saved; a file the player made read-only is left as it
    // is. Tells the player in one message what was not saved and why; false
    // when a save failed (not for a read-only file). Before the files have
    // been read it saves nothing.
    bool save_files(const std::vector<std::string>& names);
    // Whether this run has read the state files: only then may it save them.
    bool files_read() const { return files_read_; }
    // Resets credit, bank and win and the panel; statistics are kept.
    void new_game();
    // The "New" menu entry: asks first when there is money to lose.
    void menu_new();

  private:
    bool read_state_file(const std::string& name, const std::string& defaults, bool hscore);
    Engine& e_;
    bool files_read_ = false;
};

} // namespace tb
