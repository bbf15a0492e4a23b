// reel_guide.cpp: the reel guide's strips and stop frames.
#include "windows/reel_guide.h"

#include "engine.h"

namespace tb {

namespace {

// The frame tops for stops 1 to 16, indexed by stop - 1. Every value is nonzero, so reel_frame_top
// can use 0 to mean no frame. The last one, 7535 + 615 = 8150, stays above the strip's bottom at
// 120 + 8115 = 8235.
constexpr std::array<int, 16> frame_tops = {260,  750,  1240, 1720, 2220, 2730, 3200, 3680,
                                            4140, 4650, 5160, 5640, 6070, 6540, 7000, 7535};
constexpr std::array<int, 3> strip_lefts = {2640, 4200, 5520};
// Each frame starts 120 twips left of its strip, for example 2520 against 2640. At 975 twips wide
// it overhangs the 750-twip strip by 105 twips on the right.
constexpr std::array<int, 3> frame_lefts = {2520, 4080, 5400};
constexpr std::array<const char*, 3> strip_names = {"Image1", "Image2", "Image3"};
constexpr std::array<const char*, 3> frame_names = {"Shape1", "Shape2", "Shape3"};

Control outline(const char* name, Rect r, Rgb colour) {
    Control c{ControlKind::frame, name, r};
    c.fore = colour;
    return c;
}

} // namespace

int reel_frame_top(int stop) {
    // Stops outside 1 to 16 give 0 rather than an out-of-range index.
    if (stop < 1 || stop > 16)
        return 0;
    return frame_tops[static_cast<std::size_t>(stop - 1)];
}

ReelguideForm::ReelguideForm()
    : label1(add(Control{ControlKind::label, "Label1", {120, 120, 2160, 1560}})),
      command1(add(Control{ControlKind::button, "Command1", {240, 7680, 1935, 615}})),
      shape4(add(outline("Shape4", {2400, 0, 4335, 8415}, {0, 0, 0}))) {
    name = "Reelguide";
    caption = "Reel Guide";
    width = 6915;
    height = 8505;
    back_colour = side_window_colour;
    frame = FrameStyle::fixed;
    label1.text = "Reel Guide";
    label1.font = "Arial Black";
    label1.font_points = 28;
    label1.bold = true;
    label1.back = side_window_colour;
    command1.text = "Back";
    command1.font = "Arial Black";
    command1.font_points = 14;
    for (std::size_t i = 0; i < 3; ++i) {
        Control strip{
            ControlKind::picture, strip_names[i], {strip_lefts[i], reel_strip_top, 750, reel_strip_height}};
        strip.picture = "reelstrip";
        strips[i] = &add(strip);
    }
    // The stop frames are drawn over the strips.
    for (std::size_t i = 0; i < 3; ++i)
        frames[i] = &add(
            outline(frame_names[i], {frame_lefts[i], frame_tops[0], 975, reel_frame_height}, {255, 0, 0}));
}

ReelGuide::ReelGuide(Engine& e) : e_(e) {
    e.add_form(form);
    e.on_menu("Main", "rguidemenu", [this] { show(); });
    for (const char* reel : {"reel1", "reel2", "reel3"})
        e.on_click("Main", reel, [this] { show(); });
    e.on_click("Reelguide", "Command1", [this] { form.unload(); });
}

void ReelGuide::find(int reel, int stop) {
    // A 0 result fails the test, so an invalid stop leaves the frame where it was. reel must be 1
    // to 3, because it indexes frames unchecked.
    if (const int top = reel_frame_top(stop))
        form.frames[static_cast<std::size_t>(reel - 1)]->rect.y = top;
}

void ReelGuide::show() {
    // Frames are placed only on a fresh load; a guide that is already open keeps its frames and is
    // only brought to the front.
    if (!form.loaded) {
        find(1, e_.m.reel1_stop);
        find(2, e_.m.reel2_stop);
        find(3, e_.m.reel3_stop);
    }
    form.show();
}

} // namespace tb
