// board.cpp: the feature board's glass and pictures, in the cabinet's finish.
#include "art/board.h"

#include "art/art_kit.h"

#include <QRadialGradient>
#include <QtMath>

namespace tbapp::art {

namespace {

// Where the board window puts its controls (in logical pixels); the glass art
// keeps dark wells behind them.
namespace Layout {
// These are logical pixels of the board window. They must track where that window places its
// controls, or the wells will sit off them.
const QRectF SquareWell(146, 106, 461, 396);
const QRectF LadderWell(610, 74, 196, 436);
const QRectF DieWell(10, 98, 139, 158);
const QRectF PanelWell(10, 258, 139, 246);
const QRectF DisplayWell(146, 74, 461, 36);
} // namespace Layout

// A translucent dark fill with a 1.2 px gold edge.
void darkWell(QPainter& p, const QRectF& r, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(14, 4, 10, 235));
    g.setColorAt(1, QColor(30, 8, 18, 235));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 180, 60, 200), 1.2));
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// The pips of a face on a unit square: centres in the die's own coordinates 0..1.
QList<QPointF> pips(int face) {
    // l and r are the outer rows and columns of pips and m is the centre, in the die's unit
    // square.
    const qreal l = 0.27, m = 0.5, r = 0.73;
    switch (face) {
    case 1:
        return {{m, m}};
    case 2:
        return {{l, l}, {r, r}};
    case 3:
        return {{l, l}, {m, m}, {r, r}};
    case 4:
        return {{l, l}, {r, l}, {l, r}, {r, r}};
    case 5:
        return {{l, l}, {r, l}, {m, m}, {l, r}, {r, r}};
    // Face 6 and any value outside 1..5 draw six pips.
    default:
        return {{l, l}, {r, l}, {l, m}, {r, m}, {l, r}, {r, r}};
    }
}

// A rounded cube with corners 16% of its width. alpha fades the fill, outline and gloss together,
// which is how the ghost die is drawn.
void dieBody(QPainter& p, const QRectF& body, qreal alpha) {
    QPainterPath cube;
    cube.addRoundedRect(body, body.width() * 0.16, body.width() * 0.16);
    QLinearGradient ivory(body.topLeft(), body.bottomRight());
    ivory.setColorAt(0, QColor(255, 253, 240, int(255 * alpha)));
    ivory.setColorAt(0.7, QColor(235, 228, 205, int(255 * alpha)));
    ivory.setColorAt(1, QColor(190, 180, 150, int(255 * alpha)));
    fillOutlined(p, cube, ivory, QColor(40, 20, 10, int(255 * alpha)), 1.4);
    gloss(p, cube, 0.35 * alpha);
}

void dieFace(QPainter& p, const QRectF& body, int face, qreal alpha) {
    dieBody(p, body, alpha);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Face 1's single pip is larger and red; all other faces use dark pips.
    const qreal radius = body.width() * (face == 1 ? 0.11 : 0.085);
    for (const QPointF& u : pips(face)) {
        const QPointF c(body.left() + u.x() * body.width(), body.top() + u.y() * body.height());
        QRadialGradient pip(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
        const QColor ink = face == 1 ? QColor(210, 0, 20) : QColor(20, 10, 10);
        pip.setColorAt(0, ink.lighter(160));
        pip.setColorAt(1, ink);
        p.setBrush(pip);
        // The body fades through its colours' alpha, the pips through painter opacity; the restore
        // at the end resets the opacity.
        p.setOpacity(alpha);
        p.drawEllipse(c, radius, radius);
    }
    p.restore();
}

} // namespace

void paintBoardBack(QPainter& p) {
    // Covers the whole BoardBackSize; the wells use fixed coordinates in the same space.
    const QRectF all(QPointF(0, 0), QSizeF(BoardBackSize));
    QLinearGradient base(all.topLeft(), all.bottomLeft());
    base.setColorAt(0, QColor(110, 10, 40));
    base.setColorAt(0.5, QColor(70, 4, 30));
    base.setColorAt(1, QColor(36, 2, 18));
    p.fillRect(all, base);
    // A vignette centred on the square well, with a 560 px radius: clear out to 40%, then
    // darkening toward the edges.
    QRadialGradient vignette(Layout::SquareWell.center(), 560);
    vignette.setColorAt(0.4, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(all, vignette);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 3 px chrome strip at y 72, just above the display well, which starts at y 74.
    p.fillRect(QRectF(0, 72, all.width(), 3), chromeGradient(QPointF(0, 72), QPointF(0, 75)));
    p.restore();
    darkWell(p, Layout::DisplayWell, 6);
    darkWell(p, Layout::SquareWell, 10);
    darkWell(p, Layout::LadderWell, 10);
    darkWell(p, Layout::DieWell, 10);
    darkWell(p, Layout::PanelWell, 10);
    // Stars in the corners the controls leave free.
    for (const QPointF c : {QPointF(560, 140), QPointF(590, 128), QPointF(26, 492), QPointF(134, 270)}) {
        glow(p, c, 12, QColor(255, 210, 90, 70));
        fillOutlined(p, starPath(c, 5, 2.3, 5), goldGradient(c - QPointF(5, 5), c + QPointF(5, 5)),
                     QColor(70, 30, 0), 0.6);
    }
}

void paintJackpotSquare(QPainter& p, bool lit) {
    const QRectF r(QPointF(0, 0), QSizeF(JackpotSquareSize));
    // The lamp carries no label; the wording goes on separately as sign writing so it can use a
    // gold gradient.
    paintLamp(p, r.adjusted(1, 1, -1, -1), QString(), QColor(240, 30, 40), lit, QColor(30, 10, 0), 6);
    const QPainterPath text = lettering(QStringLiteral("JACKPOT  \u00A315"), r.center(), 24, r.width() * 0.8);
    const QRectF box = text.boundingRect();
    paintSignWriting(
        p, text, lit ? QBrush(goldGradient(box.topLeft(), box.bottomLeft())) : QBrush(QColor(120, 80, 30)),
        QColor(60, 0, 0), QColor(0, 0, 0), 1.6);
    // Two stars, each 22 px in from its end, on the vertical centre.
    for (const qreal x : {22.0, r.width() - 22}) {
        const QPointF c(x, r.center().y());
        if (lit)
            glow(p, c, 16, QColor(255, 230, 120, 140));
        fillOutlined(p, starPath(c, 11, 5, 5),
                     lit ? QBrush(goldGradient(c - QPointF(11, 11), c + QPointF(11, 11)))
                         : QBrush(QColor(110, 70, 20)),
                     QColor(60, 20, 0), 0.8);
    }
}

void paintDie(QPainter& p, int face) {
    const QRectF r(QPointF(0, 0), QSizeF(DieSize));
    // The frame sits 2 px inside the 97 px square and the die body 10 px inside, so the body is 77
    // px across.
    chromeFrame(p, r.adjusted(2, 2, -2, -2), 4, 12);
    dieFace(p, r.adjusted(10, 10, -10, -10), face, 1.0);
}

void paintSpinningDie(QPainter& p, int phase) {
    const QRectF r(QPointF(0, 0), QSizeF(DieSize));
    chromeFrame(p, r.adjusted(2, 2, -2, -2), 4, 12);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    // Each phase turns the die another 22.5°, so phases 1..4 run from 22.5° to 90°.
    p.rotate(22.5 * phase);
    const QRectF body(-34, -34, 68, 68);
    // A ghost of the last turn, then the die in the middle of this one.
    p.save();
    p.rotate(-18);
    // The ghost lags by 18° and shows a different face from the main die: for phases 1..4 the main
    // face is 2, 3, 4, 5 and the ghost's is 4, 5, 6, 1.
    dieFace(p, body, (phase + 2) % 6 + 1, 0.35);
    p.restore();
    dieFace(p, body, phase % 6 + 1, 0.9);
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 230, 150, 150), 2, Qt::SolidLine, Qt::RoundCap));
    // Three arcs, each inset 3 px more than the last. Qt counts angles in sixteenths of a degree.
    // Each arc spans 50°, the arcs sit 120° apart, and their start advances 90° per phase.
    for (int i = 0; i < 3; ++i)
        p.drawArc(r.adjusted(8 + i * 3, 8 + i * 3, -8 - i * 3, -8 - i * 3), (phase * 90 + i * 120) * 16,
                  50 * 16);
    p.restore();
}

void paintQuestionPanel(QPainter& p, bool lit) {
    const QRectF r(QPointF(0, 0), QSizeF(QuestionPanelSize));
    chromeFrame(p, r.adjusted(1, 1, -1, -1), 4, 10);
    const QRectF glass = r.adjusted(6, 6, -6, -6);
    paintLamp(p, glass, QString(), QColor(40, 120, 255), lit, QColor(0, 0, 30), 6);
    // The mark is raised 8 px to leave room for the words near the bottom of the glass.
    const QPainterPath mark =
        lettering(QStringLiteral("?"), glass.center() + QPointF(0, -8), 78, glass.width());
    const QRectF box = mark.boundingRect();
    if (lit)
        glow(p, box.center(), 60, QColor(255, 240, 150, 110));
    paintSignWriting(p, mark,
                     lit ? QBrush(goldGradient(box.topLeft(), box.bottomLeft())) : QBrush(QColor(90, 70, 40)),
                     QColor(20, 20, 60), QColor(0, 0, 0), 2.2);
    const QPainterPath words =
        lettering(QStringLiteral("DEEP WATER"), QPointF(glass.center().x(), glass.bottom() - 16), 10,
                  glass.width() * 0.86);
    // The words are filled plain, with no rim or shadow.
    p.fillPath(words, lit ? QColor(255, 255, 255) : QColor(150, 160, 190));
}

void paintExtraLife(QPainter& p) {
    const QRectF r(QPointF(0, 0), QSizeF(ExtraLifeSize));
    // Always painted lit; this picture has no switched-off form.
    paintLamp(p, r.adjusted(2, 2, -2, -2), QString(), QColor(255, 140, 0), true, QColor(30, 10, 0), 8);
    // A life ring.
    const QPointF c(22, r.center().y());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 250, 250), 7));
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(QColor(230, 20, 30), 7, Qt::SolidLine, Qt::FlatCap));
    // Four red bands of 40° each, starting at 20°, 110°, 200° and 290°, over the white ring.
    // FlatCap keeps their ends square.
    for (int q = 0; q < 4; ++q)
        p.drawArc(QRectF(c.x() - 12, c.y() - 12, 24, 24), (q * 90 + 20) * 16, 40 * 16);
    p.restore();
    // The wording is centred at x 78 and held to 86 px wide, to the right of the ring.
    p.fillPath(lettering(QStringLiteral("EXTRA LIFE"), QPointF(78, r.center().y()), 11, 86),
               QColor(40, 10, 0));
}

} // namespace tbapp::art
