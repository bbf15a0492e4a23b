// measure.cpp: the lateness of the clock and the moments of start-up.
#include "measure.h"

#include "art/picture_store.h"
#include "game_app.h"
#include "self_play.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace tbapp {

namespace {

// Resident memory in megabytes (10^6 bytes), from the kernel's own count.
double residentMegabytes() {
    // Reads the VmRSS line, whose figure is in kibibytes, and turns it into megabytes of 10^6
    // bytes: "VmRSS:   2048 kB" gives 2048 × 1024 / 1e6 ≈ 2.1. The result is 0 when the file
    // cannot be opened or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    return 0;
}

// CPU time (user and system, in clock ticks) used so far by each of the
// program's threads, summed by thread name, from the kernel's own count.
std::map<std::string, long long> threadTicks() {
    // Threads that share a name are added into one entry, so the map has one entry per name, not
    // per thread.
    std::map<std::string, long long> ticks;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // the thread has just ended
        const QByteArray line = stat.read(4096);
        // The name is in brackets and may itself hold blanks or brackets.
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // Parsing starts after the closing bracket and its blank, so the first field here is the
        // state, the third of the whole line. At least 13 fields are needed to reach index 12.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        // utime and stime are the 14th and 15th fields of the whole line.
        ticks[line.mid(open + 1, close - open - 1).toStdString()] +=
            fields[11].toLongLong() + fields[12].toLongLong();
    }
    return ticks;
}

// A function-local static is built on first use, so noteStartup can record moments before anything
// else exists. The moments stay in the order they were noted.
std::vector<std::pair<const char*, qint64>>& startupMoments() {
    static std::vector<std::pair<const char*, qint64>> moments;
    return moments;
}

// Watches the windows' first paints and the banner going away. The banner
// ends with the clock's tick that loads the main window: the main window is
// built in that tick, before the banner is taken down.
class StartupProbe : public QObject {
  public:
    StartupProbe(GameApp& game, const QElapsedTimer& launch) : launch_(launch) {
        // This replaces any lateness probe set before. Each clock tick stores its time since
        // launch until the banner has ended; after that, lastTick_ keeps the last tick before the
        // banner went away.
        game.setLatenessProbe([this](double) {
            if (bannerEnd_ < 0)
                lastTick_ = launch_.nsecsElapsed();
        });
    }

  protected:
    // Installed on the whole application, this sees events for every object, and it always returns
    // false so that no event is stopped. Each of the three moments is taken only once, while its
    // field is still -1.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        const QString window = w->window()->objectName();
        if (event->type() == QEvent::Paint && window == QLatin1String("Software") && banner_ < 0)
            banner_ = launch_.nsecsElapsed();
        // The end of the banner is taken as the last clock tick before the window named Software
        // hides, not as the moment of hiding. If no tick has come yet, lastTick_ is still -1 and a
        // later hide can set it.
        if (event->type() == QEvent::Hide && w->isWindow() && window == QLatin1String("Software") &&
            bannerEnd_ < 0)
            bannerEnd_ = lastTick_;
        if (event->type() == QEvent::Paint && window == QLatin1String("Main") && main_ < 0) {
            main_ = launch_.nsecsElapsed();
            // The rest of this paint, then the report.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

  private:
    void report() {
        const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
        for (const auto& [moment, ns] : startupMoments())
            std::printf("%s: %.1f\n", moment, ms(ns));
        std::printf("banner_on_screen_ms: %.1f\n", ms(banner_));
        std::printf("banner_ended_ms: %.1f\n", ms(bannerEnd_));
        std::printf("main_window_ready_ms: %.1f\n", ms(main_));
        // When the banner never ended, -1.0 is printed instead of a difference against the -1
        // marker.
        std::printf("main_window_after_banner_ms: %.1f\n", bannerEnd_ >= 0 ? ms(main_ - bannerEnd_) : -1.0);
        // Prints the monotonic clock's reading at launch in milliseconds, so these figures can be
        // lined up with other timings taken on the same clock.
        std::printf("launch_monotonic_ms: %lld\n", static_cast<long long>(launch_.msecsSinceReference()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
    // A reference: the launch timer must outlive this probe.
    const QElapsedTimer& launch_;
    qint64 banner_ = -1, bannerEnd_ = -1, main_ = -1, lastTick_ = -1;
};

// How full the stores of drawn pictures and looks are.
void printCaches(GameApp& game) {
    const LookCache& pictures = game.pictures().pictures();
    const LookCache& looks = game.pictures().looks();
    std::printf("picture_cache: %d pictures, %.1f of %.1f MB, %lld let go\n", pictures.entries(),
                double(pictures.bytes()) / 1e6, double(pictures.budget()) / 1e6,
                static_cast<long long>(pictures.evictions()));
    std::printf("look_cache: %d looks, %.1f of %.1f MB, %lld let go\n", looks.entries(),
                double(looks.bytes()) / 1e6, double(looks.budget()) / 1e6,
                static_cast<long long>(looks.evictions()));
}

} // namespace

// Nearest rank: with 10 samples and p = 99, ceil(9.9) = 10 gives sorted[9]. With 4 samples and p =
// 50, rank 2 gives sorted[1]. When p = 0, rank 0 is clamped to 1, the smallest.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Negative lateness counts as 0. Up to 100 ms, bins are 0.01 ms wide and labelled by their upper
// edge, so 0 falls in bin 0 and 0.004 in bin 1. Past 100 ms, 100.5 goes to 10000 + ceil(0.5) =
// 10001, and anything beyond the range is capped at the last bin.
int LatenessHistogram::binOf(double ms) {
    ms = std::max(ms, 0.0);
    if (ms <= fine_ms)
        return int(std::ceil(ms / bin_ms));
    return int(std::min(double(fine_bins) + std::ceil((ms - fine_ms) / coarse_ms), double(bins - 1)));
}

double LatenessHistogram::upperEdge(int bin) {
    // This is the inverse of binOf: bin 1 ends at 0.01 ms, bin 10000 at 100 ms, and bin 10001 at
    // 101 ms.
    return bin <= fine_bins ? bin * bin_ms : fine_ms + (bin - fine_bins) * coarse_ms;
}

void LatenessHistogram::add(double ms) {
    ++counts_[std::size_t(binOf(ms))];
    ++count_;
    worst_ = std::max(worst_, ms);
}

// Walks the running count of the bins until it reaches the nearest rank. It reports that bin's
// upper edge, but never more than the worst sample, so a single sample of 0.004 ms gives 0.004,
// not 0.01. The open-ended last bin reports the worst itself.
double LatenessHistogram::percentile(double p) const {
    if (count_ == 0)
        return 0;
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(p / 100.0 * double(count_))), 1, count_);
    std::uint64_t seen = 0;
    for (int bin = 0; bin < bins; ++bin) {
        seen += counts_[std::size_t(bin)];
        if (seen >= rank)
            return bin == bins - 1 ? worst_ : std::min(upperEdge(bin), worst_);
    }
    return worst_;
}

void measureTimers(GameApp& game, int seconds) {
    // Shared ownership keeps the histogram alive inside both the probe and the report lambda after
    // this function returns.
    auto late = std::make_shared<LatenessHistogram>();
    game.setLatenessProbe([late](double ms) { late->add(ms); });
    auto* player = new SelfPlay(game, 1, &game);
    // The player starts once the main window is up.
    auto* waitForMain = new QTimer(&game);
    // Polls every 100 ms until the main form has loaded, then starts the player once and stops
    // polling.
    QObject::connect(waitForMain, &QTimer::timeout, &game, [&game, player, waitForMain] {
        if (game.engine().main_form.loaded) {
            waitForMain->stop();
            player->start();
        }
    });
    waitForMain->start(100);
    // The report is due `seconds` after this call, so the wait for the main window falls inside
    // that span. Ticks from before the player starts are counted too.
    QTimer::singleShot(seconds * 1000, &game, [&game, late, player] {
        std::printf("ticks: %llu\n", static_cast<unsigned long long>(late->count()));
        std::printf("presses: %d\n", player->presses());
        std::printf("median_late_ms: %.3f\n", late->percentile(50));
        std::printf("p99_late_ms: %.3f\n", late->percentile(99));
        std::printf("worst_late_ms: %.3f\n", late->worst());
        printCaches(game);
        std::printf("resident_mb: %.1f\n", residentMegabytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

void measureCpu(GameApp& game, int seconds, bool attract) {
    constexpr int warmUpMs = 10'000; // every look of every lamp drawn once, the tune's file read
    auto wakeUps = std::make_shared<long long>(0);
    game.setLatenessProbe([wakeUps](double) { ++*wakeUps; });
    auto* ready = new QTimer(&game);
    // Polls every 100 ms. Without `attract`, measuring starts as soon as the main form has loaded.
    // With it, polling goes on until the attract scroll timer runs, and credits and bank are
    // cleared and watch() is called only while either is non-zero.
    QObject::connect(ready, &QTimer::timeout, &game, [&game, ready, seconds, attract, wakeUps] {
        tb::Engine& e = game.engine();
        if (!e.main_form.loaded)
            return;
        if (attract && !e.attract.scrolltimer.enabled()) {
            // As if the player had spent the last of the money: an empty machine, watched.
            if (e.main.credits != tb::Pence{} || e.m.bank != tb::Pence{}) {
                e.main.credits = tb::Pence{};
                e.m.bank = tb::Pence{};
                e.display.show_bank_credits();
                e.attract.watch();
            }
            return;
        }
        ready->stop();
        QTimer::singleShot(warmUpMs, &game, [&game, seconds, wakeUps] {
            // Snapshots are taken after the warm-up, so only the following `seconds` are counted.
            const auto before = threadTicks();
            const long long wakeUpsBefore = *wakeUps;
            QElapsedTimer wall;
            wall.start();
            QTimer::singleShot(seconds * 1000, &game, [&game, before, wakeUpsBefore, wall, wakeUps] {
                const auto after = threadTicks();
                const double elapsed = double(wall.nsecsElapsed()) / 1e9;
                const double tick = double(sysconf(_SC_CLK_TCK));
                // CPU seconds are ticks divided by the ticks per second, taken as a share of wall
                // time. For example, 50 ticks at 100 per second over 10 s is 5%. With several
                // cores busy, the figure can pass 100.
                const auto percent = [&](long long ticks) { return double(ticks) / tick / elapsed * 100; };
                long long total = 0;
                std::map<std::string, long long> used;
                for (const auto& [name, ticks] : after) {
                    // A thread that started during the span has no earlier entry and counts from
                    // 0. One that ended during it is absent from `after`, so its time is not
                    // included.
                    const auto was = before.find(name);
                    used[name] = ticks - (was == before.end() ? 0 : was->second);
                    total += used[name];
                }
                std::printf("seconds: %.1f\n", elapsed);
                std::printf("cpu_percent: %.2f\n", percent(total));
                for (const auto& [name, ticks] : used)
                    if (ticks > 0)
                        std::printf("thread %s: %.2f\n", name.c_str(), percent(ticks));
                std::printf("clock_wake_ups_per_second: %.1f\n", double(*wakeUps - wakeUpsBefore) / elapsed);
                std::printf("attract_mode: %s\n", game.engine().attract.scrolltimer.enabled() ? "yes" : "no");
                printCaches(game);
                std::printf("resident_mb: %.1f\n", residentMegabytes());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    });
    ready->start(100);
}

void noteStartup(const char* moment, const QElapsedTimer& launch) {
    // Stores nanoseconds since launch. report() prints every note, in order, before its own
    // figures.
    startupMoments().emplace_back(moment, launch.nsecsElapsed());
}

void measureStartup(GameApp& game, const QElapsedTimer& launch) {
    // Parenting to the game deletes the probe with it. The filter is application-wide so that it
    // sees both windows' paints and the banner's hide.
    auto* probe = new StartupProbe(game, launch);
    probe->setParent(&game);
    qApp->installEventFilter(probe);
}

} // namespace tbapp
