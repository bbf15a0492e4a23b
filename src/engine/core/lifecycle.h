// lifecycle.h: start-up, shut-down and New game.
#pragma once

#include <string>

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
    // hands over to name entry.
    void save_and_exit();
    // Resets credit, bank and win and the panel; statistics are kept.
    void new_game();
    // The "New" menu entry: asks first when there is money to lose.
    void menu_new();

  private:
    bool read_state_file(const std::string& name, const std::string& defaults, bool hscore);
    bool write_state_files();
    Engine& e_;
};

} // namespace tb
