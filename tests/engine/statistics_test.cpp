// statistics_test.cpp: the statistics window's figures and its reset.
#include "fakes.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {
// Opens the window through the Main menu's gstat item and returns its form; the figures fill only
// when its timers fire, so callers still advance time.
tb::StatisticsForm& open_statistics(Bench& b) {
    b.e().menu("Main", "gstat");
    return b.e().statistics.form;
}
} // namespace

TEST(Statistics, ShowsThePercentageAndItsDifferenceInTheirTextForms) {
    struct Case {
        tb::Single percent;
        const char* pcent;
        const char* difference;
    } cases[] = {
        {81.234567f, " 81.23%", " +1.234"}, {80.0f, " 80%", " 0"},       {79.5f, " 79.5%", " -0.5"},
        {100.0f, " 100%", " +20"},          {7.25f, " 7.25%", " -72.7"},
    };
    for (const Case& c : cases) {
        Bench b;
        ASSERT_TRUE(b.start());
        // With nothing paid out yet the percentage stays as it is.
        b.e().m.total_paid = 0_gbp;
        b.e().m.payout_percent = c.percent;
        auto& f = open_statistics(b);
        b.e().advance(100);
        EXPECT_EQ(b.e().m.payout_percent, c.percent);
        EXPECT_EQ(f.pcent.text, c.pcent) << c.percent;
        EXPECT_EQ(f.difference.text, c.difference) << c.percent;
        EXPECT_EQ(f.hgh.text, "80%");
    }
}

TEST(Statistics, RefreshesTheMoneyFiguresEveryTenthOfASecond) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    auto& f = open_statistics(b);
    e.m.total_staked = 1234.5_gbp;
    e.m.total_paid = 1000.0_gbp;
    e.m.last_win = 2.4_gbp;
    e.m.cashbox = 125_gbp;
    e.m.cashbox_overflow = 0.75_gbp;
    e.m.pool4 = 0.04_gbp;
    e.m.pool16 = -0.6_gbp;
    // At 99 ms the refresh has not run yet; the boxes fill at exactly 100 ms.
    e.advance(99);
    EXPECT_NE(f.moneyin.text, " \xC2\xA3"
                              "1,234.50");
    e.advance(1);
    // Thousands take a comma, and a negative amount puts its minus sign before the currency sign.
    const std::pair<const tb::Control&, const char*> expected[] = {
        {f.moneyin, " \xC2\xA3"
                    "1,234.50"},
        {f.moneyout, " \xC2\xA3"
                     "1,000.00"},
        {f.text1, " \xC2\xA3"
                  "2.40"},
        {f.text2, " \xC2\xA3"
                  "125.00"},
        {f.text3, " \xC2\xA3"
                  "0.75"},
        {f.text5, " \xC2\xA3"
                  "0.04"},
        {f.text6, " -\xC2\xA3"
                  "0.60"},
    };
    for (const auto& [box, text] : expected)
        EXPECT_EQ(box.text, text) << box.name;
    // The refresh recomputes payout_percent as paid over staked times 100: 1000 / 1234.5 × 100 is
    // about 81.004, shown as 81.00%.
    EXPECT_FLOAT_EQ(e.m.payout_percent, 1000.0f / 1234.5f * 100);
    EXPECT_EQ(f.pcent.text, " 81.00%");
}

TEST(Statistics, ResetAnsweredNoChangesNothingAndYesRestoresTheStartingAccounts) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.m.total_staked = 500_gbp;
    e.m.total_paid = 300_gbp;
    e.m.cashbox = 12_gbp;
    e.m.cashbox_overflow = 3_gbp;
    e.m.pool16 = 4_gbp;
    e.m.pool4 = 5_gbp;
    e.m.pool5 = 6_gbp;
    e.m.last_win = 7_gbp;
    e.m.stat_spare = 8;
    auto& f = open_statistics(b);
    const tb::MachineState before = e.m;

    // answers feeds the fake dialog its replies in order; false answers No, so nothing may change.
    b.dialogs.answers = {false};
    e.mouse_down("Statistics", "Picture2");
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].title, "Reset Machine Statistics");
    EXPECT_EQ(b.dialogs.shown[0].text, "Are you sure?");
    EXPECT_EQ(e.m.total_staked, before.total_staked);
    EXPECT_EQ(e.m.cashbox, before.cashbox);

    b.dialogs.answers = {true};
    e.mouse_down("Statistics", "Picture2");
    EXPECT_EQ(e.m.total_staked, 100_gbp);
    EXPECT_EQ(e.m.total_paid, 80_gbp);
    EXPECT_EQ(e.m.cashbox, 125_gbp);
    EXPECT_EQ(e.m.cashbox_overflow, 0_gbp);
    EXPECT_EQ(e.m.pool16, 0_gbp);
    EXPECT_EQ(e.m.pool4, 0_gbp);
    // pool5, last_win and stat_spare lie outside the reset and keep their values.
    EXPECT_EQ(e.m.pool5, 6_gbp);
    EXPECT_EQ(e.m.last_win, 7_gbp);
    EXPECT_EQ(e.m.stat_spare, 8);
    // The next refresh gives 80 / 100 × 100 = 80, equal to the target, so the difference reads 0.
    e.advance(100);
    EXPECT_EQ(f.pcent.text, " 80%");
    EXPECT_EQ(f.difference.text, " 0");
}

TEST(Statistics, ClosesOnBackAndWhenThePlayerLeavesTheWindow) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    auto& f = open_statistics(b);
    ASSERT_TRUE(f.visible);
    // Picture1 is the back button; closing unloads the form and stops both of its timers.
    e.mouse_down("Statistics", "Picture1");
    EXPECT_FALSE(f.loaded);
    EXPECT_FALSE(e.statistics.timer1.enabled());
    EXPECT_FALSE(e.statistics.timer2.enabled());

    open_statistics(b);
    // Losing focus closes the window the same way.
    e.deactivated("Statistics");
    EXPECT_FALSE(f.loaded);
}

TEST(Statistics, StaysOpenWhileItsOwnResetQuestionHasTheFocus) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    auto& f = open_statistics(b);
    // while_asking runs while the question is up; focus passing to the window's own question must
    // not close it, and Yes still resets.
    b.dialogs.while_asking = [&] { e.deactivated("Statistics"); };
    b.dialogs.answers = {true};
    e.mouse_down("Statistics", "Picture2");
    EXPECT_TRUE(f.loaded);
    EXPECT_EQ(e.m.total_staked, 100_gbp);
}

TEST(Statistics, TheButtonsBlinkOutOfStep) {
    Bench b;
    ASSERT_TRUE(b.start());
    auto& f = open_statistics(b);
    const std::string back = f.picture1.picture, reset = f.picture2.picture;
    // After 200 ms both button pictures have changed, and after another 200 ms picture1 shows its
    // first picture again.
    b.e().advance(200);
    EXPECT_NE(f.picture1.picture, back);
    EXPECT_NE(f.picture2.picture, reset);
    b.e().advance(200);
    EXPECT_EQ(f.picture1.picture, back);
}
