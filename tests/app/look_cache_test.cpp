// look_cache_test.cpp: the stores of drawn pictures and looks stay within
// their budgets however long the game runs and however many looks it shows.
#include "app_fixture.h"
#include "art/picture_store.h"
#include "engine.h"
#include "look_cache.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using tbapp::LookCache;

namespace {

QPixmap filled(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::red);
    return pm;
}

} // namespace

TEST(LookCache, KeepsWithinItsBudgetForgettingTheLeastRecentlyShown) {
    const qint64 one = LookCache::bytes_of(filled(10, 10));
    ASSERT_GT(one, 0);
    LookCache cache(one * 4);
    const int a = 0, b = 0; // two owners
    for (int i = 0; i < 4; ++i)
        cache.insert(&a, QString::number(i), filled(10, 10));
    EXPECT_EQ(cache.entries(), 4);
    EXPECT_EQ(cache.bytes(), one * 4);
    // "0" shown again is kept; "1", now the least recently shown, goes.
    ASSERT_NE(cache.find(&a, "0"), nullptr);
    cache.insert(&b, "0", filled(10, 10));
    EXPECT_EQ(cache.entries(), 4);
    EXPECT_NE(cache.find(&a, "0"), nullptr);
    EXPECT_EQ(cache.find(&a, "1"), nullptr);
    EXPECT_NE(cache.find(&b, "0"), nullptr) << "owners keep equal names apart";
    EXPECT_EQ(cache.evictions(), 1);
    // A thousand looks later it holds no more than its budget.
    for (int i = 0; i < 1000; ++i)
        cache.insert(&a, QString::number(i + 100), filled(10, 10));
    EXPECT_EQ(cache.entries(), 4);
    EXPECT_EQ(cache.bytes(), one * 4);
    EXPECT_NE(cache.find(&a, "1099"), nullptr);
}

TEST(LookCache, ALookKeptAgainReplacesTheOldAndAnOwnerForgetsItsOwn) {
    const qint64 one = LookCache::bytes_of(filled(10, 10));
    LookCache cache(one * 10);
    const int a = 0, b = 0;
    cache.insert(&a, "x", filled(10, 10));
    cache.insert(&a, "x", filled(20, 10));
    EXPECT_EQ(cache.entries(), 1);
    EXPECT_EQ(cache.bytes(), one * 2);
    EXPECT_EQ(cache.find(&a, "x")->width(), 20);
    cache.insert(&a, "y", filled(10, 10));
    cache.insert(&b, "x", filled(10, 10));
    cache.forget(&a);
    EXPECT_EQ(cache.entries(), 1);
    EXPECT_EQ(cache.bytes(), one);
    EXPECT_EQ(cache.find(&a, "x"), nullptr);
    EXPECT_NE(cache.find(&b, "x"), nullptr);
    // One look larger than the whole budget is kept alone.
    cache.insert(&b, "huge", filled(100, 100));
    EXPECT_EQ(cache.entries(), 1);
    cache.insert(&b, "small", filled(10, 10));
    EXPECT_EQ(cache.entries(), 1);
    EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(PictureStore, EveryPictureAtManySizesStaysWithinThePicturesBudget) {
    tbapp::PictureStore store;
    int asked = 0;
    for (int size = 40; size <= 200; size += 40)
        for (const QString& name : tbapp::PictureStore::names()) {
            ASSERT_FALSE(store.pixmap(name, QSize(size, size * 3 / 2)).isNull()) << name.toStdString();
            ++asked;
            ASSERT_LE(store.pictures().bytes(), tbapp::PictureStore::picture_budget);
        }
    EXPECT_GT(store.pictures().evictions(), 0) << "the test asks for more than the budget holds";
    EXPECT_LT(store.pictures().entries(), asked);
}

// The game as played all day: every look the windows show is kept only
// while the shared store has room, and a window that goes takes its looks along.
TEST(LookCache, AGameShowingThousandsOfLooksKeepsOnlyWhatItsBudgetHolds) {
    tbtest::App app;
    tbapp::FormWindow* w = app.main();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    tb::Engine& e = app.game->engine();
    const LookCache& looks = app.game->pictures().looks();
    // A lamp of the trail, drawn over the cabinet by itself.
    tb::Control* label = nullptr;
    QWidget* lamp = nullptr;
    for (tb::Control& c : e.main_form.controls) {
        QWidget* widget = app.control("Main", c.name.c_str());
        if (!label && c.kind == tb::ControlKind::label && c.visible && widget &&
            widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
            label = &c;
            lamp = widget;
        }
    }
    ASSERT_NE(label, nullptr);
    // Until the store has had to let five hundred looks go.
    int shown = 0;
    for (int i = 0; looks.evictions() < 500 && i < 100'000; ++i) {
        label->text = std::to_string(i);
        label->back = tb::Rgb{std::uint8_t(i % 256), std::uint8_t(i / 256), 7};
        app.game->syncWindows();
        lamp->repaint();
        ++shown;
        ASSERT_LE(looks.bytes(), tbapp::PictureStore::look_budget) << "after " << shown << " looks";
    }
    EXPECT_EQ(looks.evictions(), 500);
    EXPECT_LT(looks.entries(), shown - 400);
}

// A reel shows one of many pictures over its patch of cabinet: each symbol
// is kept once in the picture store, however many reels show it, and no
// finished look of it is kept besides.
TEST(LookCache, PicturesOverPicturesAreCopiedFromThePictureStoreNotKeptAsLooks) {
    tbtest::App app;
    tbapp::FormWindow* w = app.main();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    tb::Engine& e = app.game->engine();
    const LookCache& looks = app.game->pictures().looks();
    const LookCache& pictures = app.game->pictures().pictures();
    std::vector<tb::Control*> reels;
    for (tb::Control& c : e.main_form.controls)
        if (c.name == "reel1" || c.name == "reel2" || c.name == "reel3")
            reels.push_back(&c);
    ASSERT_EQ(reels.size(), 3u);
    const int looksBefore = looks.entries();
    const int picturesBefore = pictures.entries();
    const QStringList symbols = {"bcm", "bps", "bsm", "cbp", "cmp", "cpb", "msp", "mps"};
    for (const QString& symbol : symbols)
        for (tb::Control* reel : reels) {
            reel->picture = symbol.toStdString();
            app.game->syncWindows();
            app.control("Main", reel->name.c_str())->repaint();
        }
    EXPECT_EQ(looks.entries(), looksBefore);
    EXPECT_LE(pictures.entries(), picturesBefore + int(symbols.size()));
    EXPECT_GE(pictures.entries(), int(symbols.size()));
}
