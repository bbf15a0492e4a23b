// help_page_test.cpp: the help page as it is installed: whole, offline, and
// saying what this build does.
#include "player_menus.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// If the file cannot be opened the test fails, and readAll gives an empty page, so the checks that
// follow fail as well.
QString helpPage() {
    QFile f(QStringLiteral(TB_HELP_DIR "/help.htm"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << TB_HELP_DIR;
    return QString::fromUtf8(f.readAll());
}

TEST(HelpPage, ShowsThePayTableWithPicturesThatOpenOffline) {
    const QString page = helpPage();
    int pictures = 0;
    QSet<QString> shown;
    // A source without a colon has no scheme or drive, so it names a file beside the page, and it
    // must load as an image.
    for (const auto& m : QRegularExpression(R"re(<img[^>]*src="([^"]+)")re").globalMatch(page)) {
        const QString src = m.captured(1);
        EXPECT_FALSE(src.contains(':')) << src.toStdString() << " is not beside the page";
        EXPECT_FALSE(QImage(QStringLiteral(TB_HELP_DIR "/") + src).isNull()) << src.toStdString();
        shown.insert(src);
        ++pictures;
    }
    // The pay table's eight lines of three symbols need at least 24 pictures.
    EXPECT_GE(pictures, 8 * 3) << "three symbols on every line of the pay table";
    for (const char* symbol : {"bell", "pound", "bseven", "rseven", "bar", "cherry", "melon"})
        EXPECT_TRUE(shown.contains(QStringLiteral("symbols/%1.png").arg(symbol))) << symbol;
    for (const char* win : {"15.00", "8.00", "6.00", "5.00", "4.00", "2.00", "1.00"})
        EXPECT_TRUE(page.contains(win)) << win;
    EXPECT_FALSE(page.contains("http:") || page.contains("https:")) << "everything on the page is local";
}

TEST(HelpPage, NamesEveryKeyAndFeatureAndTheMeasuredReturn) {
    const QString page = helpPage();
    // Every key in both key tables must be named in the page in a kbd element.
    for (const auto* keys : {&tbapp::mainKeys(), &tbapp::boardKeys()})
        for (const tbapp::MainKey& k : *keys)
            EXPECT_TRUE(page.contains(QStringLiteral("<kbd>%1</kbd>").arg(k.keyName))) << k.keyName;
    for (const char* key : {"F1", "F11", "Escape", "Ctrl+N", "Ctrl+Q"})
        EXPECT_TRUE(page.contains(QStringLiteral("<kbd>%1</kbd>").arg(key))) << key;
    for (const char* feature :
         {"Trail Skill",  "Selector",       "Trail Climber", "Respin",         "Bonus Numbers",
          "Cash Shot",    "Fast Cash",      "Cash Stoppa",   "Money Belt",     "Cash Dash",
          "Jackpot Dash", "All or Nothing", "Seven Spinner", "Pick a Win",     "Win Streak",
          "Win Spins",    "Reel Skill",     "Let's Spin",    "Super Repeater", "Deep Water"})
        EXPECT_TRUE(page.contains(QStringLiteral("<b>%1</b>").arg(feature))) << feature;
    // An '@' left in the page is taken as a figure not filled in.
    EXPECT_FALSE(page.contains('@')) << "every figure filled in";
    // The figure follows "returned", in bold with two decimals, a non-breaking space and a percent
    // sign.
    const auto measured = QRegularExpression(R"re(returned\s*<b>(\d+\.\d\d)&nbsp;%)re").match(page);
    ASSERT_TRUE(measured.hasMatch());
    const double percent = measured.captured(1).toDouble();
    // The bounds are wide: the check is that a plausible figure was written, not which one.
    EXPECT_GT(percent, 10.0);
    EXPECT_LT(percent, 150.0);
    // Parsing the HTML means "Pay table" must be in the text a reader sees, not only in the
    // markup.
    QTextDocument doc;
    doc.setHtml(page);
    EXPECT_TRUE(doc.toPlainText().contains("Pay table"));
}

} // namespace
