// picture_store.cpp: the catalogue of pictures, each a painter routine addressed by the picture's name.
#include "art/picture_store.h"

#include "art/board.h"
#include "art/buttons.h"
#include "art/cabinet.h"
#include "art/deep_water.h"
#include "art/reels.h"

#include <QPainter>
#include <functional>
#include <vector>

namespace tbapp {

namespace {

using namespace art;

// A catalogue entry: the name it is looked up by, its design size, and a routine that paints in
// that size's coordinates.
struct Picture {
    QString name;
    QSize size;
    std::function<void(QPainter&)> paint;
};

// Each reel window is named after its top, middle and bottom symbols.
constexpr struct {
    const char* name;
    // The reel stop handed to paintReelWindow for this window.
    int stop;
} ReelWindows[] = {{"cbp", 1},  {"bps", 2},  {"psb", 3},  {"sbc", 4},  {"bcm", 5},  {"cmp", 6},
                   {"mps", 7},  {"psc", 8},  {"scp", 9},  {"cpb", 10}, {"pbs", 11}, {"bsm", 12},
                   {"sms", 13}, {"msp", 14}, {"spc", 15}, {"pcb", 16}};

// How many "effectN" frames of a spinning reel window exist.
constexpr int SpinPhases = 4;

// Buttons come in pairs: the name's stem plus "light" for the lit face and "dark" for the unlit one.
const struct {
    const char* stem;
    const char* label;
    QColor colour;
    QSize size;
} Buttons[] = {
    {"holdpic", "HOLD", ButtonColour::Hold, {81, 57}},
    {"cancelpic", "CANCEL", ButtonColour::Cancel, {81, 57}},
    {"stoppic", "STOP", ButtonColour::Stop, {81, 57}},
    {"startpic", "START", ButtonColour::Start, {88, 74}},
    {"nudgenowpic", "NUDGE\nNOW", ButtonColour::NudgeNow, {112, 60}},
    {"nudgepic", "NUDGE", ButtonColour::Nudge, {81, 57}},
    {"back", "BACK", ButtonColour::Back, {113, 41}},
    {"exit", "EXIT", ButtonColour::Exit, {113, 41}},
    {"reset", "RESET", ButtonColour::Reset, {113, 41}},
    // The feature board's.
    {"hipic", "HI", ButtonColour::Higher, {49, 49}},
    {"lopic", "LO", ButtonColour::Lower, {49, 49}},
    {"collectpic", "COLLECT", ButtonColour::Collect, {81, 70}},
    {"shotspic", "SHOTS", ButtonColour::Shots, {81, 70}},
    {"cashpic", "CASH", ButtonColour::Cash, {81, 70}},
    {"fnudgepic", "NUDGE", ButtonColour::Nudge, {81, 70}},
    {"exchangepic", "EXCHANGE", ButtonColour::Exchange, {81, 70}},
    {"fstoppic", "STOP", ButtonColour::Stop, {81, 70}},
    {"fstartpic", "START", ButtonColour::Start, {81, 70}},
};

constexpr QSize NudgePanelSize(112, 184);

// A rectangle at the origin covering a design size, for the routines that take a rectangle to
// paint into.
QRectF whole(QSize size) {
    return QRectF(QPointF(0, 0), QSizeF(size));
}

// The order of these push_backs is the order in which names() lists the pictures.
std::vector<Picture> buildCatalogue() {
    std::vector<Picture> all;
    all.push_back({QStringLiteral("back"), BackSize, paintBack});
    // "title2" is the fully lit logo strip and "title" is its flash frame.
    all.push_back({QStringLiteral("title2"), TitleSize, [](QPainter& p) { paintTitle(p, true); }});
    all.push_back({QStringLiteral("title"), TitleSize, [](QPainter& p) { paintTitle(p, false); }});
    for (const auto& w : ReelWindows)
        all.push_back({QString::fromLatin1(w.name), ReelWindowSize,
                       [stop = w.stop](QPainter& p) { paintReelWindow(p, stop); }});
    for (int phase = 1; phase <= SpinPhases; ++phase)
        all.push_back({QStringLiteral("effect%1").arg(phase), ReelWindowSize,
                       [phase](QPainter& p) { paintSpinningReel(p, phase); }});
    for (const auto& b : Buttons) {
        for (bool lit : {true, false}) {
            // The lambda can capture b by reference because b is an element of the namespace-scope
            // Buttons array, which outlives the catalogue.
            all.push_back(
                {QString::fromLatin1(b.stem) + (lit ? QStringLiteral("light") : QStringLiteral("dark")),
                 b.size, [&b, lit](QPainter& p) {
                     paintPushButton(p, whole(b.size), QString::fromLatin1(b.label), b.colour, lit);
                 }});
        }
    }
    // The panel dark, a count of nudges ("nudge12" lights lamps 1 and 2) and the single lamp of a
    // selection ("nudge4"); "nudge1" is both a count and a single lamp.
    const auto nudgePanel = [&all](const QString& name, unsigned litLamps) {
        // The helper captures all by reference and is only called while the catalogue is being
        // built.
        all.push_back({name, NudgePanelSize,
                       [litLamps](QPainter& p) { paintNudgePanel(p, whole(NudgePanelSize), litLamps); }});
    };
    nudgePanel(QStringLiteral("nudge0"), 0);
    // count accumulates lamp digits, for example "123" after lamp 3.
    QString count;
    for (int lamp = 1; lamp <= NudgeLamps; ++lamp) {
        count += QString::number(lamp);
        // This sets the low `lamp` bits; for lamp 3, (1 << 3) − 1 = 7 lights lamps 1 to 3.
        nudgePanel(QStringLiteral("nudge") + count, (1U << lamp) - 1);
        // Lamp 1 is skipped because "nudge1" has already been added as a count with mask 1, which
        // is also its single-lamp mask.
        if (lamp > 1)
            nudgePanel(QStringLiteral("nudge%1").arg(lamp), 1U << (lamp - 1));
    }
    all.push_back({QStringLiteral("displayframe"), DisplayFrameSize, paintDisplayFrame});
    for (int outcome = 1; outcome <= DeepWaterOutcomes; ++outcome)
        all.push_back({QStringLiteral("qpanel%1").arg(outcome), OutcomePanelSize,
                       [outcome](QPainter& p) { paintDeepWaterOutcome(p, outcome); }});
    // The bank's button, lit while a press moves money into credit.
    for (bool lit : {true, false})
        all.push_back({lit ? QStringLiteral("transferpic") : QStringLiteral("transferpicdark"), QSize(17, 38),
                       [lit](QPainter& p) { paintTransferButton(p, whole(QSize(17, 38)), lit); }});
    all.push_back({QStringLiteral("trailheld"), QSize(76, 76),
                   [](QPainter& p) { paintTrailHeld(p, whole(QSize(76, 76))); }});
    all.push_back({QStringLiteral("buttonpanel"), ButtonPanelSize, paintButtonPanel});
    all.push_back({QStringLiteral("banner"), BannerSize, paintBanner});
    all.push_back({QStringLiteral("icon"), IconSize, paintIcon});
    all.push_back({QStringLiteral("reelstrip"), ReelStripSize, paintReelStrip});
    all.push_back({QStringLiteral("boardback"), BoardBackSize, paintBoardBack});
    for (bool lit : {false, true})
        all.push_back({lit ? QStringLiteral("jpotlit") : QStringLiteral("jpot"), JackpotSquareSize,
                       [lit](QPainter& p) { paintJackpotSquare(p, lit); }});
    for (int face = 1; face <= 6; ++face)
        all.push_back(
            {QStringLiteral("dice%1pic").arg(face), DieSize, [face](QPainter& p) { paintDie(p, face); }});
    for (int phase = 1; phase <= DieSpinPhases; ++phase)
        all.push_back({QStringLiteral("spineffect%1").arg(phase), DieSize,
                       [phase](QPainter& p) { paintSpinningDie(p, phase); }});
    for (bool lit : {false, true})
        all.push_back({lit ? QStringLiteral("qpanellight") : QStringLiteral("qpaneldark"), QuestionPanelSize,
                       [lit](QPainter& p) { paintQuestionPanel(p, lit); }});
    all.push_back({QStringLiteral("el"), ExtraLifeSize, paintExtraLife});
    return all;
}

const std::vector<Picture>& catalogue() {
    // The catalogue is built once, on the first call; a function-local static is initialised only
    // once, even across threads.
    static const std::vector<Picture> all = buildCatalogue();
    return all;
}

const Picture* find(const QString& name) {
    // The index holds pointers into the static vector, which never changes after it is built, so
    // the pointers stay valid. If two entries shared a name, the later one would replace the
    // earlier.
    static const QHash<QString, const Picture*> index = [] {
        QHash<QString, const Picture*> byName;
        for (const Picture& p : catalogue())
            byName.insert(p.name, &p);
        return byName;
    }();
    return index.value(name, nullptr);
}

} // namespace

QPixmap PictureStore::pixmap(const QString& name, QSize logical, qreal dpr) {
    const Picture* picture = find(name);
    // An unknown name, an empty logical size or a non-positive ratio yields a null pixmap, and
    // none of these cases is cached.
    if (!picture || logical.isEmpty() || dpr <= 0)
        return QPixmap();
    // The key separates each name, logical size and ratio, for example "nudge12@112x184@2".
    const QString key =
        QStringLiteral("%1@%2x%3@%4").arg(name).arg(logical.width()).arg(logical.height()).arg(dpr);
    if (const QPixmap* hit = cache_.find(nullptr, key))
        return *hit;

    // Device pixels are the logical size times the ratio, rounded; 112×184 at 1.5 becomes 168×276.
    const QSize device(qRound(logical.width() * dpr), qRound(logical.height() * dpr));
    QPixmap pm(device);
    // The pixmap is filled with transparency so that areas the routine does not paint stay
    // see-through.
    pm.fill(Qt::transparent);
    {
        // The painter is scoped to this block so that it finishes with the pixmap before the
        // pixmap's ratio is set and it is moved into the cache.
        QPainter p(&pm);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        // Each axis is scaled from the design size to the device size separately, so a logical
        // size with a different aspect ratio stretches the picture; a design of 127×175 drawn at
        // 254×350 is scaled by 2 on both axes.
        p.scale(qreal(device.width()) / picture->size.width(),
                qreal(device.height()) / picture->size.height());
        picture->paint(p);
    }
    // With the ratio set, the pixmap reports the logical size to whatever draws it.
    pm.setDevicePixelRatio(dpr);
    return cache_.insert(nullptr, key, std::move(pm));
}

bool PictureStore::has(const QString& name) const {
    return find(name) != nullptr;
}

QStringList PictureStore::names() {
    QStringList out;
    for (const Picture& p : catalogue())
        out << p.name;
    return out;
}

// Returns an empty QSize for a name not in the catalogue.
QSize PictureStore::designSize(const QString& name) {
    const Picture* picture = find(name);
    return picture ? picture->size : QSize();
}

} // namespace tbapp
