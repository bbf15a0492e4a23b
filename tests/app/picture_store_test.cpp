// picture_store_test.cpp: the picture store gives every picture the game asks for, crisp at any pixel ratio.
#include "art/cabinet.h"
#include "art/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

using tbapp::PictureStore;

// Every picture the main window, side windows and start-up banner show, at the size they are shown.
const struct {
    // The name, and the logical width and height that designSize must report for it.
    const char* name;
    int width, height;
} GamePictures[] = {
    {"back", 800, 561},
    {"title", 801, 81},
    {"title2", 801, 81},
    {"cbp", 145, 313},
    {"bps", 145, 313},
    {"psb", 145, 313},
    {"sbc", 145, 313},
    {"bcm", 145, 313},
    {"cmp", 145, 313},
    {"mps", 145, 313},
    {"psc", 145, 313},
    {"scp", 145, 313},
    {"cpb", 145, 313},
    {"pbs", 145, 313},
    {"bsm", 145, 313},
    {"sms", 145, 313},
    {"msp", 145, 313},
    {"spc", 145, 313},
    {"pcb", 145, 313},
    {"effect1", 145, 313},
    {"effect2", 145, 313},
    {"effect3", 145, 313},
    {"effect4", 145, 313},
    {"holdpiclight", 81, 57},
    {"holdpicdark", 81, 57},
    {"cancelpiclight", 81, 57},
    {"cancelpicdark", 81, 57},
    {"stoppiclight", 81, 57},
    {"stoppicdark", 81, 57},
    {"startpiclight", 88, 74},
    {"startpicdark", 88, 74},
    {"nudgenowpiclight", 112, 60},
    {"nudgenowpicdark", 112, 60},
    {"nudge0", 112, 184},
    {"nudge1", 112, 184},
    {"nudge12", 112, 184},
    {"nudge123", 112, 184},
    {"nudge1234", 112, 184},
    {"nudge12345", 112, 184},
    {"nudge2", 112, 184},
    {"nudge3", 112, 184},
    {"nudge4", 112, 184},
    {"nudge5", 112, 184},
    {"nudgepiclight", 81, 57},
    {"nudgepicdark", 81, 57},
    {"displayframe", 452, 52},
    {"qpanel1", 127, 175},
    {"qpanel2", 127, 175},
    {"qpanel3", 127, 175},
    {"qpanel4", 127, 175},
    {"qpanel5", 127, 175},
    {"transferpic", 17, 38},
    {"transferpicdark", 17, 38},
    {"trailheld", 76, 76},
    {"buttonpanel", 801, 97},
    {"backlight", 113, 41},
    {"backdark", 113, 41},
    {"exitlight", 113, 41},
    {"exitdark", 113, 41},
    {"resetlight", 113, 41},
    {"resetdark", 113, 41},
    {"banner", 464, 58},
    {"icon", 64, 64},
    {"reelstrip", 50, 541},
    // The feature board's.
    {"boardback", 800, 581},
    {"jpot", 385, 57},
    {"jpotlit", 385, 57},
    {"dice1pic", 97, 97},
    {"dice6pic", 97, 97},
    {"spineffect1", 97, 97},
    {"spineffect4", 97, 97},
    {"qpaneldark", 127, 175},
    {"qpanellight", 127, 175},
    {"el", 127, 44},
    {"hipiclight", 49, 49},
    {"lopicdark", 49, 49},
    {"collectpiclight", 81, 70},
    {"shotspicdark", 81, 70},
    {"cashpiclight", 81, 70},
    {"fnudgepicdark", 81, 70},
    {"exchangepiclight", 81, 70},
    {"fstoppicdark", 81, 70},
    {"fstartpiclight", 81, 70},
};

// Each stem names two pictures by appending "light" and "dark": "holdpic" gives "holdpiclight" and
// "holdpicdark", and "back" gives "backlight" and "backdark".
const char* const ButtonStems[] = {"holdpic",     "cancelpic",  "stoppic",  "startpic", "nudgenowpic",
                                   "nudgepic",    "back",       "exit",     "reset",    "hipic",
                                   "lopic",       "collectpic", "shotspic", "cashpic",  "fnudgepic",
                                   "exchangepic", "fstoppic",   "fstartpic"};

const char* const ReelWindows[] = {"cbp", "bps", "psb", "sbc", "bcm", "cmp", "mps", "psc",
                                   "scp", "cpb", "pbs", "bsm", "sms", "msp", "spc", "pcb"};

// The conversion to ARGB32 lets meanBrightness and opaqueShare read each scan line as QRgb values.
QImage render(PictureStore& store, const QString& name, qreal dpr = 1.0) {
    return store.pixmap(name, PictureStore::designSize(name), dpr)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Grey weighted by alpha and averaged over every pixel, from 0 to 255: an opaque white pixel adds
// 255, a half-transparent white one about 127.5, and a clear one 0, so empty space darkens the
// mean.
double meanBrightness(const QImage& img) {
    double sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit format, which is why callers convert first.
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            sum += qGray(row[x]) * qAlpha(row[x]) / 255.0;
    }
    return sum / (double(img.width()) * img.height());
}

// The share of pixels, from 0 to 1, whose alpha is over 200.
double opaqueShare(const QImage& img) {
    qint64 opaque = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            opaque += qAlpha(row[x]) > 200;
    }
    return double(opaque) / (double(img.width()) * img.height());
}

// Each table entry must be known to has, be listed by names and report its table size as its
// design size.
TEST(PictureStore, knowsEveryPictureTheGameShowsAtTheSizeItIsShown) {
    PictureStore store;
    for (const auto& pic : GamePictures) {
        const QString name = QString::fromLatin1(pic.name);
        EXPECT_TRUE(store.has(name)) << pic.name;
        EXPECT_TRUE(PictureStore::names().contains(name)) << pic.name;
        EXPECT_EQ(PictureStore::designSize(name), QSize(pic.width, pic.height)) << pic.name;
    }
}

// Every picture is checked at pixel ratios 1 and 2: at 2, "back" must be 1600 by 1122 pixels and
// carry the ratio 2.
TEST(PictureStore, everyPictureFillsExactlyItsLogicalSizeTimesThePixelRatio) {
    PictureStore store;
    for (qreal dpr : {1.0, 2.0}) {
        for (const QString& name : PictureStore::names()) {
            const QSize logical = PictureStore::designSize(name);
            const QPixmap pm = store.pixmap(name, logical, dpr);
            ASSERT_FALSE(pm.isNull()) << qPrintable(name) << " at " << dpr;
            EXPECT_EQ(pm.size(), logical * dpr) << qPrintable(name) << " at " << dpr;
            EXPECT_EQ(pm.devicePixelRatio(), dpr) << qPrintable(name);
            // Every picture is a solid face, not a few strokes on a transparent sheet.
            EXPECT_GT(opaqueShare(pm.toImage().convertToFormat(QImage::Format_ARGB32)), 0.5)
                << qPrintable(name);
        }
    }
}

// 256 by 256 at ratio 1.5 gives 384 by 384 pixels; the corner must be clear and the centre opaque.
TEST(PictureStore, anyRequestedSizeIsHonouredByScalingTheDrawing) {
    PictureStore store;
    const QPixmap big = store.pixmap(QStringLiteral("icon"), QSize(256, 256), 1.5);
    EXPECT_EQ(big.size(), QSize(384, 384));
    const QImage img = big.toImage();
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0) << "the coin's corner should stay clear";
    EXPECT_EQ(qAlpha(img.pixel(192, 192)), 255) << "the coin should fill the middle";
}

// An unknown name fails in all three ways, and a known name asked for at a zero size gives a null
// pixmap too.
TEST(PictureStore, unknownNamesAndEmptySizesGiveNullPixmaps) {
    PictureStore store;
    EXPECT_FALSE(store.has(QStringLiteral("nosuchpicture")));
    EXPECT_TRUE(store.pixmap(QStringLiteral("nosuchpicture"), QSize(10, 10)).isNull());
    EXPECT_FALSE(PictureStore::designSize(QStringLiteral("nosuchpicture")).isValid());
    EXPECT_TRUE(store.pixmap(QStringLiteral("back"), QSize(0, 0)).isNull());
}

// An equal cacheKey means the same pixmap data came back; a change of ratio, of size or of name
// must each give a different one.
TEST(PictureStore, aSecondRequestForTheSamePictureComesFromTheCache) {
    PictureStore store;
    const QSize size(145, 313);
    const QPixmap first = store.pixmap(QStringLiteral("cbp"), size, 2);
    EXPECT_EQ(store.pixmap(QStringLiteral("cbp"), size, 2).cacheKey(), first.cacheKey());
    EXPECT_NE(store.pixmap(QStringLiteral("cbp"), size, 1).cacheKey(), first.cacheKey());
    EXPECT_NE(store.pixmap(QStringLiteral("cbp"), QSize(72, 156), 2).cacheKey(), first.cacheKey());
    EXPECT_NE(store.pixmap(QStringLiteral("bps"), size, 2).cacheKey(), first.cacheKey());
}

// The lit face must be more than 30% brighter: if the dark one's mean is 50, the lit one's must
// exceed 65.
TEST(PictureStore, aLitButtonShinesBrighterThanTheSameButtonSwitchedOff) {
    PictureStore store;
    for (const char* stem : ButtonStems) {
        const double lit = meanBrightness(render(store, QString::fromLatin1(stem) + QStringLiteral("light")));
        const double dark = meanBrightness(render(store, QString::fromLatin1(stem) + QStringLiteral("dark")));
        EXPECT_GT(lit, dark * 1.3) << stem;
    }
}

TEST(PictureStore, eachExtraNudgeLightsAnotherLamp) {
    PictureStore store;
    // Starting at -1 lets the first picture pass with any brightness, so only the later steps are
    // compared.
    double previous = -1;
    for (const char* count : {"nudge0", "nudge1", "nudge12", "nudge123", "nudge1234", "nudge12345"}) {
        const double brightness = meanBrightness(render(store, QString::fromLatin1(count)));
        EXPECT_GT(brightness, previous) << count;
        previous = brightness;
    }
}

// Each single-lamp picture must fall between no lamps and two lamps, and must differ from every
// single drawn before it: 10 comparisons for the five.
TEST(PictureStore, aSelectionLightsOneLampOfThePanelEachAnother) {
    PictureStore store;
    const double dark = meanBrightness(render(store, QStringLiteral("nudge0")));
    const double two = meanBrightness(render(store, QStringLiteral("nudge12")));
    std::vector<QImage> singles;
    for (int lamp = 1; lamp <= 5; ++lamp) {
        const QImage img = render(store, QStringLiteral("nudge%1").arg(lamp));
        EXPECT_GT(meanBrightness(img), dark) << lamp;
        EXPECT_LT(meanBrightness(img), two) << lamp;
        for (const QImage& other : singles)
            EXPECT_NE(img, other) << lamp;
        singles.push_back(img);
    }
}

// The 16 reel windows and 4 spin frames make 20 pictures, compared in all 190 pairs.
TEST(PictureStore, everyReelWindowAndSpinFrameIsADifferentPicture) {
    PictureStore store;
    QStringList names;
    for (const char* w : ReelWindows)
        names << QString::fromLatin1(w);
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("effect%1").arg(i);
    std::vector<QImage> images;
    for (const QString& n : names)
        images.push_back(render(store, n));
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << qPrintable(names[a]) << " looks like " << qPrintable(names[b]);
}

TEST(PictureStore, theLitTitleFlashesAgainstItsDimFrame) {
    PictureStore store;
    EXPECT_GT(meanBrightness(render(store, QStringLiteral("title2"))),
              meanBrightness(render(store, QStringLiteral("title"))));
}

// The file is found from this source file's own folder, two levels up, and must equal iconSvg byte
// for byte; the failure message names the command that rewrites it.
TEST(PictureStore, theDesktopIconFileIsTheIconTheGameDraws) {
    const QString path =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../assets/tumblebrass.svg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    EXPECT_EQ(f.readAll(), tbapp::art::iconSvg())
        << "regenerate it with: tumblebrass-artsheet --icon-svg assets/tumblebrass.svg";
}

} // namespace
