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

QHash<int, std::string> mainKeyMap() {
    QHash<int, std::string> map;
    for (const MainKey& k : mainKeys())
        map.insert(k.key, k.control);
    return map;
}

QString keysTable() {
    QString rows;
    for (const MainKey& k : mainKeys())
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(k.keyName, k.button);
    const QString window[][2] = {{"F1", "this list of keys"},
                                 {"F11", "full screen on or off"},
                                 {"Escape", "leave full screen; close a side window"},
                                 {"Return", "in a side window: its default button"}};
    for (const auto& w : window)
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(w[0], w[1]);
    return QStringLiteral("<p>A key works like its button, and only while the button is lit.</p>"
                          "<table cellspacing=\"0\" cellpadding=\"3\">%1</table>")
        .arg(rows);
}

PlayerMenus::PlayerMenus(Settings& settings, std::function<void(double, double)> volumesChanged,
                         QObject* parent)
    : QObject(parent), settings_(settings), volumesChanged_(std::move(volumesChanged)) {
    applyVolumes();
}

void PlayerMenus::applyVolumes() {
    if (volumesChanged_)
        volumesChanged_(volumeGain(settings_.effectVolume()), volumeGain(settings_.musicVolume()));
}

QMenu* PlayerMenus::volumeMenu(const QString& title, int current, std::function<void(int)> chosen,
                               QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    auto* group = new QActionGroup(menu);
    for (int percent : Settings::volume_steps) {
        QAction* a = menu->addAction(percent ? tr("%1 %").arg(percent) : tr("Off"));
        a->setCheckable(true);
        a->setChecked(percent == current);
        group->addAction(a);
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
