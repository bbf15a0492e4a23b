// self_play.cpp: pressing lit buttons, and a coin when nothing is lit.
#include "self_play.h"

#include "form_window.h"
#include "game_app.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <vector>

namespace tbapp {

namespace {

// A whole click, as the mouse gives it: down, then up over the button.
void clickWidget(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

QAction* menuEntry(FormWindow* w, const QString& caption) {
    for (QAction* m : w->menuBar()->actions())
        if (m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == caption && a->isVisible() && a->isEnabled())
                    return a;
    return nullptr;
}

} // namespace

SelfPlay::SelfPlay(GameApp& game, std::uint64_t seed, QObject* parent)
    : QObject(parent), game_(game), chance_(seed) {
    connect(&pace_, &QTimer::timeout, this, &SelfPlay::step);
}

void SelfPlay::start() {
    pace_.start(350);
}

void SelfPlay::step() {
    // The bank's button is lit while it has money to move into credit.
    const tb::Engine& e = game_.engine();
    const bool coins =
        tb::money::transfer_lamp(e.m, e.main, e.main_form.transfer.enabled) != tb::money::TransferLamp::dark;
    // The machine's own windows say which buttons are lit; the board goes
    // first. The bank's button is pressed only with money to move.
    std::vector<std::pair<std::string, std::string>> lit;
    for (const char* form : {"Feature", "Main"}) {
        const tb::Form* f = game_.engine().form(form);
        FormWindow* w = game_.window(form);
        if (!f || !f->loaded || !f->visible || !w || !w->isVisible())
            continue;
        for (const tb::Control& c : f->controls)
            if (c.clickable && c.enabled && c.visible && (c.name != "transfer" || coins))
                lit.emplace_back(form, c.name);
        if (!lit.empty())
            break;
    }
    if (lit.empty()) {
        // Nothing lit for a few seconds: the credit has run out. The bank,
        // if its display shows money that can go into credit, goes in; with
        // nothing to move, a new game.
        ++idleSteps_;
        FormWindow* main = game_.window("Main");
        const tb::Engine& e = game_.engine();
        const bool coins = tb::money::transferable(e.m.bank) > tb::Pence{} &&
                           e.main.credits < tb::money::transfer_credit_below;
        const char* entry = idleSteps_ == 12 && coins ? "Insert Coin" : idleSteps_ >= 24 ? "New" : nullptr;
        if (main && entry)
            if (QAction* a = menuEntry(main, QString::fromLatin1(entry)))
                a->trigger();
        if (idleSteps_ >= 24)
            idleSteps_ = 0;
        return;
    }
    idleSteps_ = 0;
    const auto& [form, control] = lit[std::uniform_int_distribution<std::size_t>(0, lit.size() - 1)(chance_)];
    if (FormWindow* w = game_.window(form))
        if (QWidget* button = w->findChild<QWidget*>(QString::fromStdString(control))) {
            clickWidget(button);
            ++presses_;
        }
}

} // namespace tbapp
