// reel_guide.h: the window that shows the reel strip and where each reel stands.
#pragma once

#include "windows/controls.h"

#include <array>

namespace tb {

class Engine;

struct ReelguideForm : Form {
    ReelguideForm();

    Control& label1;
    Control& command1;                // "Back"
    std::array<Control*, 3> strips{}; // Image1 .. Image3
    std::array<Control*, 3> frames{}; // Shape1 .. Shape3, one per reel
    Control& shape4;
};

// The top, in twips, of a reel's frame for a stop 1..16; 0 for any other stop.
int reel_frame_top(int stop);

// Where the strips and frames sit, in twips: the strip picture must put each
// stop's symbol inside the frame placed for that stop.
constexpr int reel_strip_top = 120;
constexpr int reel_strip_height = 8115;
constexpr int reel_frame_height = 615;

class ReelGuide {
  public:
    explicit ReelGuide(Engine& e);

    // Loads the guide with the frames on the current stops, or brings the
    // open one to the front (its frames are not moved then).
    void show();

    ReelguideForm form;

  private:
    // findone, findtwo, findthree
    void find(int reel, int stop);
    Engine& e_;
};

} // namespace tb
