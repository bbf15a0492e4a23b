// led_display_test.cpp: the dot-matrix display shows whole lines in its colour.
#include "led_display.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Counts the pixels lit in a colour: each of its channels at least half on,
// the others under half.
int pixelsNear(const QImage& img, QColor c) {
    auto half = [](int pixel, int colour) { return colour > 0 ? pixel > colour / 2 : pixel < 128; };
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            n += half(p.red(), c.red()) && half(p.green(), c.green()) && half(p.blue(), c.blue());
        }
    return n;
}

QImage shot(tbapp::LedDisplay& d) {
    return d.grab().toImage();
}

} // namespace

TEST(LedDisplay, HoldsAtLeastTwentySixCellsAtTheCabinetSize) {
    tbapp::LedDisplay d;
    d.resize(422, 28);
    EXPECT_GE(d.cells(), tbapp::LedDisplay::minimumCells);
}

TEST(LedDisplay, LightsDotsInItsColourForTextAndNoneForABlankLine) {
    tbapp::LedDisplay d;
    d.resize(422, 28);
    d.setColour(QColor(0, 255, 255));
    d.setText("");
    const int blank = pixelsNear(shot(d), QColor(0, 255, 255));
    d.setText("     *** BAD HOLD ***");
    const int lit = pixelsNear(shot(d), QColor(0, 255, 255));
    EXPECT_EQ(blank, 0);
    EXPECT_GT(lit, 200);
}

TEST(LedDisplay, TheLastOfTwentySixCharactersIsShown) {
    tbapp::LedDisplay d;
    d.resize(422, 28);
    d.setColour(QColor(255, 0, 0));
    d.setText(QString(25, ' '));
    const int before = pixelsNear(shot(d), QColor(255, 0, 0));
    d.setText(QString(25, ' ') + "8");
    EXPECT_GT(pixelsNear(shot(d), QColor(255, 0, 0)), before);
}

TEST(LedDisplay, TheAlternateLookIsInverseVideo) {
    tbapp::LedDisplay d;
    d.resize(422, 28);
    d.setColour(QColor(255, 255, 0));
    d.setText("REEL SKILL");
    const QImage normal = shot(d);
    d.setAlternate(true);
    const QImage inverse = shot(d);
    // The field itself takes the display's colour family.
    EXPECT_GT(inverse.pixelColor(1, 1).red(), normal.pixelColor(1, 1).red() + 40);
}
