// player_menus.cpp: volume steps and the key list.
#include "player_menus.h"

#include "form_window.h"
#include "settings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

namespace tbapp {

const std::vector<MainKey>& mainKeys() {
    // Built once, on first call. Each entry holds a key, the control it works, the key's shown
    // name and the button's label. Space, Return and Enter all work "start".
    static const std::vector<MainKey> keys = {
        {Qt::Key_Space, "start", "Space", "START"},
        {Qt::Key_Return, "start", "Return", "START"},
        {Qt::Key_Enter, "start", "Enter", "START"},
        {Qt::Key_1, "hold1", "1", "HOLD 1"},
        {Qt::Key_2, "hold2", "2", "HOLD 2"},
        {Qt::Key_3, "hold3", "3", "HOLD 3"},
        {Qt::Key_C, "cancelbutton", "C", "CANCEL"},
        {Qt::Key_S, "stopper", "S", "STOP"},
        {Qt::Key_T, "transfer", "T", "move 1.00 from the bank into credit"},
    };
    return keys;
}

// QHash::insert replaces an earlier entry for the same key, so a key listed twice keeps its last
// control; this table has no key listed twice.
QHash<int, std::string> mainKeyMap() {
    QHash<int, std::string> map;
    for (const MainKey& k : mainKeys())
        map.insert(k.key, k.control);
    return map;
}

const std::vector<MainKey>& boardKeys() {
    // C and S appear in the machine's table as well, with other controls.
    static const std::vector<MainKey> keys = {
        {Qt::Key_H, "hibutton", "H", "HI"},
        {Qt::Key_L, "lobutton", "L", "LO"},
        {Qt::Key_C, "featurecollect", "C", "COLLECT"},
        {Qt::Key_E, "exchangebutton", "E", "EXCHANGE"},
        {Qt::Key_Space, "startbutton", "Space", "START (throw the die)"},
        {Qt::Key_Return, "startbutton", "Return", "START (throw the die)"},
        {Qt::Key_Enter, "startbutton", "Enter", "START (throw the die)"},
        {Qt::Key_S, "stopfeature", "S", "STOP"},
        {Qt::Key_A, "cashbutton", "A", "CASH"},
        {Qt::Key_O, "shotbutton", "O", "SHOTS"},
        {Qt::Key_N, "nudgebutton", "N", "NUDGE"},
    };
    return keys;
}

QHash<int, std::string> boardKeyMap() {
    QHash<int, std::string> map;
    for (const MainKey& k : boardKeys())
        if (k.key != Qt::Key_S)
            map.insert(k.key, k.control);
    return map;
}

QHash<int, std::string> boardClickKeyMap() {
    return {{Qt::Key_S, "stopfeature"}};
}

QString keysTable() {
    // Gives one row per entry, so Space, Return and Enter each get a row of their own.
    const auto rowsOf = [](const std::vector<MainKey>& keys) {
        QString rows;
        for (const MainKey& k : keys)
            rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(k.keyName, k.button);
        return rows;
    };
    QString window;
    // These rows are text only: they list the window keys but set no shortcut.
    const QString windowKeys[][2] = {{"Ctrl+N", "a new game"},
                                     {"Ctrl+Q", "exit"},
                                     {"F1", "this list of keys"},
                                     {"F11", "full screen on or off"},
                                     {"Escape", "leave full screen; close a side window"},
                                     {"Return", "in a side window: its default button"}};
    for (const auto& w : windowKeys)
        window += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(w[0], w[1]);
    const QString table =
        QStringLiteral("<p><b>%1</b></p><table cellspacing=\"0\" cellpadding=\"3\">%2</table>");
    return QStringLiteral("<p>A key works like its button, and only while the button is lit.</p>") +
           table.arg(QStringLiteral("The machine"), rowsOf(mainKeys())) +
           table.arg(QStringLiteral("The feature board"), rowsOf(boardKeys())) +
           table.arg(QStringLiteral("The windows"), window);
}

PlayerMenus::PlayerMenus(Settings& settings, std::function<void(double, double)> volumesChanged,
                         QObject* parent)
    : QObject(parent), settings_(settings), volumesChanged_(std::move(volumesChanged)) {
    // Called at once, so the callback gets the saved volumes as soon as the menus are built.
    applyVolumes();
}

void PlayerMenus::applyVolumes() {
    if (volumesChanged_)
        volumesChanged_(volumeGain(settings_.effectVolume()), volumeGain(settings_.musicVolume()));
}

QMenu* PlayerMenus::volumeMenu(const QString& title, int current, std::function<void(int)> chosen,
                               QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    // A QActionGroup is exclusive by default, so checking one step unchecks the rest. When
    // `current` is not one of the steps, no entry starts checked.
    auto* group = new QActionGroup(menu);
    for (int percent : Settings::volume_steps) {
        QAction* a = menu->addAction(percent ? tr("%1 %").arg(percent) : tr("Off"));
        a->setCheckable(true);
        a->setChecked(percent == current);
        group->addAction(a);
        // The setting is stored first, and then both gains are pushed, so the callback always sees
        // the value just chosen.
        connect(a, &QAction::triggered, this, [this, chosen, percent] {
            chosen(percent);
            applyVolumes();
        });
    }
    return menu;
}

void PlayerMenus::attachMain(FormWindow* main) {
    main_ = main;
    QMenu* game = nullptr;
    QMenu* options = nullptr;
    QMenu* help = nullptr;
    // Menus are found by their exact text; a menu that is missing or renamed skips its part below.
    for (QAction* m : main->menuBar()->actions()) {
        if (m->text() == QLatin1String("Game"))
            game = m->menu();
        if (m->text() == QLatin1String("Options"))
            options = m->menu();
        if (m->text() == QLatin1String("Help"))
            help = m->menu();
    }
    if (options) {
        // The volumes go under Sound On and Sound Off.
        QAction* before = nullptr;
        const QList<QAction*> entries = options->actions();
        // `before` becomes the entry after "Sound Off". When "Sound Off" is last or absent it
        // stays null, and insertMenu() then adds the submenus at the end.
        for (int i = 0; i + 1 < entries.size(); ++i)
            if (entries[i]->text() == QLatin1String("Sound Off"))
                before = entries[i + 1];
        QMenu* effects = volumeMenu(
            tr("Effects Volume"), settings_.effectVolume(), [this](int p) { settings_.setEffectVolume(p); },
            main);
        QMenu* music = volumeMenu(
            tr("Music Volume"), settings_.musicVolume(), [this](int p) { settings_.setMusicVolume(p); },
            main);
        options->insertMenu(before, effects);
        options->insertMenu(before, music);
    }
    // The entry is added only when a `showReturn` handler is set, just after "Statistics" or at
    // the end of the menu.
    if (game && showReturn) {
        // Beside the machine's own statistics.
        QAction* before = nullptr;
        const QList<QAction*> entries = game->actions();
        for (int i = 0; i + 1 < entries.size(); ++i)
            if (entries[i]->text() == QLatin1String("Statistics"))
                before = entries[i + 1];
        auto* entry = new QAction(tr("Return to Player..."), game);
        connect(entry, &QAction::triggered, this, [this] { showReturn(); });
        game->insertAction(before, entry);
    }
    // The desktop's keys for a new game and for leaving.
    if (QAction* a = main->menuAction("newgame"))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    if (QAction* a = main->menuAction("exitgame"))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // T is the bank's button itself (it acts only while the button is lit):
    // the entry shows the key, and takes it only while its menu is open.
    if (QAction* a = main->menuAction("insertcoin")) {
        // As a widget shortcut, T is taken only while the menu holding the entry has focus, and
        // otherwise reaches the game as its bank key.
        a->setShortcut(Qt::Key_T);
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    // One choice of each group at a time: radio entries.
    for (const std::vector<const char*>& ids :
         {std::vector<const char*>{"fastspin", "slowspin", "randomspin"},
          {"soundon", "soundoff"},
          {"red", "purple", "pink", "blue", "yellow", "green"},
          {"flashon", "flashoff"}}) {
        // Each group gets its own exclusive QActionGroup owned by the window. An id with no menu
        // entry is skipped, leaving a smaller group.
        auto* group = new QActionGroup(main);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (const char* id : ids)
            if (QAction* a = main->menuAction(id)) {
                a->setCheckable(true);
                group->addAction(a);
            }
    }
    auto* keys = new QAction(tr("Keys"), main);
    keys->setShortcut(Qt::Key_F1);
    keys->setShortcutContext(Qt::ApplicationShortcut); // from the side windows too
    connect(keys, &QAction::triggered, this, &PlayerMenus::showKeys);
    if (help)
        help->insertAction(help->actions().value(0), keys);
    else
        main->addAction(keys);
}

void PlayerMenus::showKeys() {
    QPointer<QMessageBox>& box = keysBox_;
    // The box is kept in a QPointer and deleted when closed, so the pointer turns null and the
    // next call builds a fresh box; while it is open, F1 only raises it. Being modeless, it leaves
    // the game behind it usable.
    if (!box) {
        box = new QMessageBox(QMessageBox::NoIcon, tr("Keys"), keysTable(), QMessageBox::Close, main_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName("keys");
        box->setAccessibleName(tr("Keys"));
        box->setModal(false);
    }
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace tbapp
