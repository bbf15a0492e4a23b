// measure_test.cpp: the game measuring its own clock and start-up, run as
// the player would run it; the figures themselves are the machine's business.
#include "measure.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The value of a `key: value` line, if the output has one with a number.
std::optional<double> figure(const QByteArray& out, const char* key) {
    const QRegularExpression line(QStringLiteral("(?:^|\\n)%1: (-?[0-9]+(?:\\.[0-9]+)?)\\n").arg(key));
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(out));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// The game run with `args`, to its end.
struct Outcome {
    int status = -1;
    QByteArray out, err;
};
Outcome run(const QStringList& args, int timeout_ms = 60000) {
    QProcess p;
    p.start(TB_APP_BINARY, args);
    Outcome r;
    if (!p.waitForFinished(timeout_ms)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not end in time";
        return r;
    }
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// A measurement that ran to its end, and saved nothing in `dir`.
QByteArray measured(const QStringList& args, const QTemporaryDir& dir, int timeout_ms = 60000) {
    const Outcome r = run(args + QStringList{"--data-dir", dir.path()}, timeout_ms);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a measurement saves nothing";
    return r.out;
}

} // namespace

TEST(MeasureTimers, PlaysForTheGivenSecondsThenPrintsTheMedianThe99thPercentileAndTheWorstLateness) {
    QTemporaryDir dir;
    const QByteArray out = measured({"--measure-timers", "3"}, dir);
    const auto ticks = figure(out, "ticks"), median = figure(out, "median_late_ms"),
               p99 = figure(out, "p99_late_ms"), worst = figure(out, "worst_late_ms");
    ASSERT_TRUE(ticks && median && p99 && worst) << out.toStdString();
    EXPECT_GT(*ticks, 0) << "the banner alone ticks 35 times";
    EXPECT_LE(*median, *p99);
    EXPECT_LE(*p99, *worst);
    EXPECT_TRUE(figure(out, "resident_mb")) << out.toStdString();
}

TEST(MeasureTimers, RefusesATimeThatIsNotAWholeNumberOfSecondsInRange) {
    for (const char* option : {"--measure-timers", "--measure-idle", "--measure-attract"})
        for (const char* bad : {"0", "-5", "2.5", "ten", "86401"}) {
            const Outcome r = run({option, bad});
            EXPECT_EQ(r.status, 2) << option << bad;
            EXPECT_TRUE(r.err.contains(QByteArray(option) + " takes whole seconds")) << option << bad;
        }
    const Outcome both = run({"--measure-idle", "5", "--measure-timers", "5"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.err.contains("measure one thing at a time"));
}

// The machine is emptied, its attract mode runs, and the share of a core is
// measured once the lamps have all been drawn.
TEST(MeasureCpu, EmptiesTheMachineAndMeasuresItsAttractMode) {
    QTemporaryDir dir;
    const QByteArray out = measured({"--measure-attract", "1"}, dir, 90000);
    EXPECT_TRUE(out.contains("\nattract_mode: yes\n")) << out.toStdString();
    const auto cpu = figure(out, "cpu_percent"), seconds = figure(out, "seconds");
    ASSERT_TRUE(cpu && seconds) << out.toStdString();
    EXPECT_GE(*cpu, 0);
    EXPECT_NEAR(*seconds, 1, 0.5);
    EXPECT_TRUE(out.contains("\nthread tumblebrass: ") || *cpu == 0) << out.toStdString();
    EXPECT_GT(figure(out, "clock_wake_ups_per_second").value_or(0), 5) << "the lamps chase";
}

TEST(MeasureStartup, PrintsWhenTheBannerAndThenTheMainWindowReachedTheScreen) {
    QTemporaryDir dir;
    const QByteArray out = measured({"--measure-startup"}, dir);
    const auto banner = figure(out, "banner_on_screen_ms"), ended = figure(out, "banner_ended_ms"),
               main = figure(out, "main_window_ready_ms"), after = figure(out, "main_window_after_banner_ms");
    ASSERT_TRUE(banner && ended && main && after) << out.toStdString();
    EXPECT_GT(*banner, 0);
    EXPECT_LT(*banner, *ended) << "the banner is seen before it ends";
    EXPECT_LE(*ended, *main);
    EXPECT_NEAR(*after, *main - *ended, 0.2);
}

TEST(Percentile, IsTheNearestRankOfTheSortedSamples) {
    const std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        double p, expected;
    };
    for (const Case c : {Case{50, 5}, Case{99, 10}, Case{90, 9}, Case{10, 1}, Case{0, 1}, Case{100, 10}})
        EXPECT_EQ(tbapp::percentile(ten, c.p), c.expected) << "p" << c.p;
    EXPECT_EQ(tbapp::percentile({}, 50), 0);
}

// A run of any length keeps its latenesses in the same bins: the
// percentiles agree with the exact ones to a bin's width.
TEST(LatenessHistogram, GivesThePercentilesOfTheSamplesToTheWidthOfABin) {
    tbapp::LatenessHistogram late;
    EXPECT_EQ(late.percentile(50), 0);
    std::vector<double> samples;
    for (int i = 0; i < 10'000; ++i)
        samples.push_back(std::fmod(i * 0.7919, 6.0) + (i % 97 == 0 ? 40.0 : 0.0) +
                          (i % 89 == 0 ? 900.5 : 0.0));
    samples.push_back(12'000.0); // past the last bin
    for (double s : samples)
        late.add(s);
    std::sort(samples.begin(), samples.end());
    EXPECT_EQ(late.count(), samples.size());
    EXPECT_EQ(late.worst(), 12'000.0);
    for (double p : {0.0, 10.0, 50.0, 90.0, 98.0, 99.0, 99.5, 99.9}) {
        const double exact = tbapp::percentile(samples, p);
        const double width = exact <= tbapp::LatenessHistogram::fine_ms ? tbapp::LatenessHistogram::bin_ms
                                                                        : tbapp::LatenessHistogram::coarse_ms;
        EXPECT_GE(late.percentile(p), exact - 1e-9) << "p" << p;
        EXPECT_LE(late.percentile(p), exact + width) << "p" << p;
    }
    EXPECT_EQ(late.percentile(100), 12'000.0);
    late.add(-0.5); // a wake-up a hair early counts as on time
    EXPECT_EQ(late.percentile(0), 0);
}
