// main.cpp: tumblebrass-artsheet, a look at the picture store: a contact sheet of every picture, a mock of
// the main window, or the icon as SVG.
#include "art/cabinet.h"
#include "art/picture_store.h"
#include "art/symbols.h"
#include "led_font.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// SheetWidth is the contact sheet's width in design pixels, Gap the margin around and between
// cells, and Caption the height of the text strip under each picture.
constexpr int SheetWidth = 1700;
constexpr int Gap = 14;
constexpr int Caption = 16;

// Prints every form of the command and returns 2, which main returns as the exit status.
int usage() {
    std::fprintf(stderr, "usage: tumblebrass-artsheet OUT.png [--scale N] [--crop X,Y,W,H]\n"
                         "       tumblebrass-artsheet --mock OUT.png [--scale N] [--crop X,Y,W,H]\n"
                         "       tumblebrass-artsheet --icon-svg OUT.svg\n"
                         "       tumblebrass-artsheet --help-pictures DIR\n"
                         "       tumblebrass-artsheet --web DIR\n"
                         "       tumblebrass-artsheet --time [--scale N]\n");
    return 2;
}

// Works in two passes. The first flows the pictures left to right and wraps when the next cell
// plus a trailing Gap would pass SheetWidth; each cell is at least 90 wide so its caption fits,
// and each row is as tall as its tallest picture. The second pass draws everything. For example,
// at x = 14 a 200-wide picture fits because 14 + 200 + 14 ≤ 1700.
QImage contactSheet(tbapp::PictureStore& store, qreal scale) {
    struct Placed {
        QString name;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = Gap, y = Gap, rowHeight = 0;
    for (const QString& name : tbapp::PictureStore::names()) {
        const QSize s = tbapp::PictureStore::designSize(name);
        const int w = qMax(s.width(), 90);
        if (x + w + Gap > SheetWidth) {
            x = Gap;
            y += rowHeight + Caption + Gap;
            rowHeight = 0;
        }
        placed.push_back({name, QPoint(x, y)});
        x += w + Gap;
        rowHeight = qMax(rowHeight, s.height());
    }
    // The final height closes the last row, which the loop never wraps past.
    const int height = y + rowHeight + Caption + Gap;
    // The image holds scale times the design size in pixels. The device pixel ratio lets every
    // coordinate below stay in design pixels.
    QImage sheet(QSize(SheetWidth, height) * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(QColor(72, 74, 80));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    for (const Placed& item : placed) {
        const QSize s = tbapp::PictureStore::designSize(item.name);
        p.drawPixmap(item.at, store.pixmap(item.name, s, scale));
        p.setPen(QColor(235, 235, 235));
        // The caption sits 2 px below its picture, in a box as wide as the cell (at least 90).
        p.drawText(QRect(item.at.x(), item.at.y() + s.height() + 2, qMax(s.width(), 90), Caption),
                   Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1  %2x%3").arg(item.name).arg(s.width()).arg(s.height()));
    }
    return sheet;
}

// The main window as the player sees it at the start of a game.
QImage mock(tbapp::PictureStore& store, qreal scale) {
    // 801×561 is the window's size in design pixels.
    QImage out(QSize(801, 561) * scale, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(scale);
    out.fill(Qt::black);
    QPainter p(&out);
    auto put = [&](const char* name, int x, int y) {
        const QString n = QString::fromLatin1(name);
        p.drawPixmap(x, y, store.pixmap(n, tbapp::PictureStore::designSize(n), scale));
    };
    // Later pictures are drawn over earlier ones, so the background must come first.
    put("back", 0, 0);
    put("title2", 0, 0);
    put("displayframe", 136, 88);
    QFont led(QStringLiteral("DejaVu Sans Mono"));
    led.setBold(true);
    led.setPixelSize(22);
    p.setFont(led);
    // The display text is drawn in a black box inside displayframe rather than taken from a
    // picture.
    p.fillRect(QRect(154, 104, 422, 28), Qt::black);
    p.setPen(QColor(255, 40, 20));
    p.drawText(QRect(154, 104, 422, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral(" 0.00                10.00"));
    put("transferpic", 600, 96);
    put("cbp", 136, 144);
    put("msp", 288, 144);
    put("bsm", 440, 144);
    put("nudge0", 16, 144);
    put("nudgenowpicdark", 16, 336);
    // Box i sits at y = 80 + (8 − i)·43, so "1" is at the bottom (y = 424) and "START" at the top
    // (y = 80). Each box is 38 tall on a 43 pitch, leaving 5 px between boxes.
    const char* const Trail[] = {"1", "2", "3", "BONUS", "5", "6", "7", "8", "START"};
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setBold(true);
    label.setPixelSize(15);
    p.setFont(label);
    for (int i = 0; i < 9; ++i) {
        const QRect r(680, 80 + (8 - i) * 43, 121, 38);
        p.fillRect(r, QColor(90, 0, 0));
        p.setPen(QColor(40, 0, 0));
        // Shrinking by one pixel keeps the outline inside r.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QColor(200, 120, 110));
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(Trail[i]));
    }
    put("buttonpanel", 0, 464);
    put("cancelpicdark", 32, 480);
    put("holdpicdark", 168, 480);
    put("holdpicdark", 320, 480);
    put("holdpicdark", 472, 480);
    put("stoppicdark", 600, 480);
    put("startpiclight", 704, 472);
    return out;
}

// One picture per symbol for the help page, named by the symbol's key, drawn
// at twice the size the page shows it so that it stays sharp when zoomed.
int helpPictures(const QString& dir) {
    using tbapp::art::Symbol;
    // Each key becomes the name of its output file.
    const std::pair<const char*, Symbol> symbols[] = {
        {"bell", Symbol::Bell},       {"pound", Symbol::Pound}, {"bseven", Symbol::BlueSeven},
        {"rseven", Symbol::RedSeven}, {"bar", Symbol::Bar},     {"cherry", Symbol::Cherry},
        {"melon", Symbol::Melon},
    };
    for (const auto& [key, symbol] : symbols) {
        // The 96 px image is twice the size the page shows; the symbol fills an 88 px square with
        // a 4 px margin.
        QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            tbapp::art::paintSymbol(p, symbol, QRectF(4, 4, 88, 88));
        }
        const QString file = dir + QLatin1Char('/') + QLatin1String(key) + QStringLiteral(".png");
        // Stops at the first file that cannot be written and returns 1; files already written
        // stay.
        if (!image.save(file)) {
            std::fprintf(stderr, "tumblebrass-artsheet: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

// The web page's art: every picture at twice its design size in DIR/pictures
// and at its design size in DIR/pictures/1x (for a page drawn at its design
// size or smaller), their design sizes in DIR/pictures.json and the LED
// display's dots in DIR/ledfont.json, so the page draws what the desktop draws.
int webAssets(tbapp::PictureStore& store, const QString& dir) {
    // Creates both DIR/pictures and DIR/pictures/1x. The result is not checked; a missing folder
    // shows up as a failed save below.
    QDir().mkpath(dir + QStringLiteral("/pictures/1x"));
    QJsonObject sizes;
    for (const QString& name : tbapp::PictureStore::names()) {
        const QSize s = tbapp::PictureStore::designSize(name);
        // Each picture is written twice: scale 2 into pictures/ and scale 1 into pictures/1x/,
        // both asked for at the design size.
        for (const auto& [folder, scale] : {std::pair{QStringLiteral("/pictures/"), 2.0},
                                            std::pair{QStringLiteral("/pictures/1x/"), 1.0}}) {
            const QString file = dir + folder + name + QStringLiteral(".png");
            if (!store.pixmap(name, s, scale).save(file)) {
                std::fprintf(stderr, "tumblebrass-artsheet: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        // pictures.json maps each name to [width, height] in design pixels.
        sizes.insert(name, QJsonArray{s.width(), s.height()});
    }
    QJsonObject font;
    QString chars;
    // The candidate characters are printable ASCII (32 to 126) plus the pound sign, U+00A3.
    for (char16_t c = 32; c < 127; ++c)
        chars += QChar(c);
    chars += QChar(0x00A3);
    for (QChar c : chars)
        if (const auto* rows = tbapp::ledGlyph(c)) {
            QJsonArray dots;
            for (quint8 r : *rows)
                dots.append(int(r));
            font.insert(QString(c), dots);
        }
    const std::pair<QString, QJsonObject> files[] = {{QStringLiteral("/pictures.json"), sizes},
                                                     {QStringLiteral("/ledfont.json"), font}};
    for (const auto& [name, object] : files) {
        QFile f(dir + name);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0) {
            std::fprintf(stderr, "tumblebrass-artsheet: cannot write %s\n", qPrintable(dir + name));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Draws offscreen unless the environment chooses a platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    qreal scale = 1;
    // --scale may appear anywhere; it and its value are removed so the remaining arguments can be
    // matched to a mode. A value that is not a number reads as 0 and is refused along with
    // negative values.
    if (const qsizetype i = args.indexOf(QStringLiteral("--scale")); i >= 0) {
        if (i + 1 >= args.size())
            return usage();
        scale = args[i + 1].toDouble();
        args.remove(i, 2);
        if (scale <= 0)
            return usage();
    }
    QRect crop;
    if (const qsizetype i = args.indexOf(QStringLiteral("--crop")); i >= 0) {
        // --crop needs exactly four comma-separated values; a field that is not a number reads as
        // 0.
        const QStringList v = i + 1 < args.size() ? args[i + 1].split(QLatin1Char(',')) : QStringList();
        if (v.size() != 4)
            return usage();
        crop = QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        args.remove(i, 2);
    }
    tbapp::PictureStore store;
    // The mode is chosen by the number of remaining arguments and the first of them. --icon-svg,
    // --help-pictures and --web never use crop, and only the image modes and --time use scale.
    if (args.size() == 2 && args[0] == QStringLiteral("--icon-svg")) {
        QFile f(args[1]);
        if (!f.open(QIODevice::WriteOnly) || f.write(tbapp::art::iconSvg()) < 0)
            return 1;
        return 0;
    }
    if (args.size() == 2 && args[0] == QStringLiteral("--help-pictures"))
        return helpPictures(args[1]);
    if (args.size() == 2 && args[0] == QStringLiteral("--web"))
        return webAssets(store, args[1]);
    // Renders each picture once at the chosen scale and records its cost in microseconds, then
    // prints the total in milliseconds and the six slowest pictures.
    if (args.size() == 1 && args[0] == QStringLiteral("--time")) {
        QElapsedTimer clock, each;
        clock.start();
        std::vector<std::pair<qint64, QString>> costs;
        for (const QString& name : tbapp::PictureStore::names()) {
            each.start();
            store.pixmap(name, tbapp::PictureStore::designSize(name), scale);
            costs.emplace_back(each.nsecsElapsed() / 1000, name);
        }
        std::printf("%d pictures at scale %g in %lld ms; the slowest:\n",
                    int(tbapp::PictureStore::names().size()), scale, clock.elapsed());
        // Sorting through reverse iterators puts the costs in descending order; equal costs fall
        // back to descending name.
        std::sort(costs.rbegin(), costs.rend());
        for (size_t i = 0; i < costs.size() && i < 6; ++i)
            std::printf("  %-18s %6.1f ms\n", qPrintable(costs[i].second), costs[i].first / 1000.0);
        return 0;
    }
    QImage image;
    QString out;
    if (args.size() == 2 && args[0] == QStringLiteral("--mock")) {
        image = mock(store, scale);
        out = args[1];
    } else if (args.size() == 1 && !args[0].startsWith(QLatin1String("--"))) {
        image = contactSheet(store, scale);
        out = args[0];
    } else {
        return usage();
    }
    // The crop is given in design pixels and scaled to image pixels. An unset crop, or one with
    // zero or negative width or height, is not valid and leaves the whole image.
    if (crop.isValid())
        image = image.copy(QRectF(crop.topLeft() * scale, crop.size() * scale).toRect());
    if (!image.save(out)) {
        std::fprintf(stderr, "tumblebrass-artsheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
