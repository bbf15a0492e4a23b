// accessible_names.cpp: names for screen readers.
#include "accessible_names.h"

#include <QHash>

namespace tbapp {

// Tries the names in this order: the fixed table, then trail lamps (both only on the "Main" form),
// then any display, then the control's own text unless it is a textbox, and last the control's
// name split before its digits.
QString accessibleName(const std::string& form, const tb::Control& c) {
    static const QHash<QString, QString> mainNames = {
        {"start", "START"},           {"hold1", "HOLD 1"},
        {"hold2", "HOLD 2"},          {"hold3", "HOLD 3"},
        {"cancelbutton", "CANCEL"},   {"stopper", "STOP"},
        {"nudgenow", "NUDGE NOW"},    {"transfer", "Move 1.00 from the bank into credit"},
        {"displayline", "Display"},   {"toplogo", "Tumblebrass"},
        {"Image1", "Display frame"},  {"picture1", "Nudges"},
        {"picture2", "Button panel"}, {"trailheld", "Trail held"},
        {"reel1", "Reel 1"},          {"reel2", "Reel 2"},
        {"reel3", "Reel 3"},
    };
    const QString name = QString::fromStdString(c.name);
    if (form == "Main") {
        // The table is consulted only for the "Main" form, so a control called "start" on another
        // form falls through to its text or its name.
        if (auto it = mainNames.find(name); it != mainNames.end())
            return *it;
        // Any label on Main that is not in the table counts as a trail lamp named by its text; for
        // example, text "7" reads "Trail lamp 7".
        if (c.kind == tb::ControlKind::label)
            return QStringLiteral("Trail lamp %1").arg(QString::fromStdString(c.text));
    }
    if (c.kind == tb::ControlKind::display)
        return QStringLiteral("Display");
    // simplified() folds runs of spaces and newlines into single spaces, so a caption on two lines
    // reads as one.
    if (!c.text.empty() && c.kind != tb::ControlKind::textbox)
        return QString::fromStdString(c.text).simplified();
    // A name in words: "square42" reads "square 42", "rollbutton" stays.
    QString words;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A space goes in only before the first digit of each run of digits, so "square42" becomes
        // "square 42", not "square 4 2".
        if (i > 0 && name[i].isDigit() && !name[i - 1].isDigit())
            words += ' ';
        words += name[i];
    }
    return words;
}

QString accessibleWindowName(const tb::Form& form) {
    // An empty caption falls back to the form's name.
    return QString::fromStdString(form.caption.empty() ? form.name : form.caption);
}

} // namespace tbapp
