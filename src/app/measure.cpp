// measure.cpp: the lateness of the clock and the moments of start-up.
#include "measure.h"

#include "game_app.h"
#include "self_play.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace tbapp {

namespace {

// Resident memory in megabytes (10^6 bytes), from the kernel's own count.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    return 0;
}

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
        game.setLatenessProbe([this](double) {
            if (bannerEnd_ < 0)
                lastTick_ = launch_.nsecsElapsed();
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        const QString window = w->window()->objectName();
        if (event->type() == QEvent::Paint && window == QLatin1String("Software") && banner_ < 0)
            banner_ = launch_.nsecsElapsed();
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
        std::printf("main_window_after_banner_ms: %.1f\n", bannerEnd_ >= 0 ? ms(main_ - bannerEnd_) : -1.0);
        std::printf("launch_monotonic_ms: %lld\n", static_cast<long long>(launch_.msecsSinceReference()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
    const QElapsedTimer& launch_;
    qint64 banner_ = -1, bannerEnd_ = -1, main_ = -1, lastTick_ = -1;
};

} // namespace

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void measureTimers(GameApp& game, int seconds) {
    auto samples = std::make_shared<std::vector<double>>();
    samples->reserve(std::size_t(seconds) * 200);
    game.setLatenessProbe([samples](double late) { samples->push_back(late); });
    auto* player = new SelfPlay(game, 1, &game);
    // The player starts once the main window is up.
    auto* waitForMain = new QTimer(&game);
    QObject::connect(waitForMain, &QTimer::timeout, &game, [&game, player, waitForMain] {
        if (game.engine().main_form.loaded) {
            waitForMain->stop();
            player->start();
        }
    });
    waitForMain->start(100);
    QTimer::singleShot(seconds * 1000, &game, [samples, player] {
        std::vector<double> sorted = *samples;
        std::sort(sorted.begin(), sorted.end());
        std::printf("ticks: %zu\n", sorted.size());
        std::printf("presses: %d\n", player->presses());
        std::printf("median_late_ms: %.3f\n", percentile(sorted, 50));
        std::printf("p99_late_ms: %.3f\n", percentile(sorted, 99));
        std::printf("worst_late_ms: %.3f\n", sorted.empty() ? 0.0 : sorted.back());
        std::printf("resident_mb: %.1f\n", residentMegabytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

void noteStartup(const char* moment, const QElapsedTimer& launch) {
    startupMoments().emplace_back(moment, launch.nsecsElapsed());
}

void measureStartup(GameApp& game, const QElapsedTimer& launch) {
    auto* probe = new StartupProbe(game, launch);
    probe->setParent(&game);
    qApp->installEventFilter(probe);
}

} // namespace tbapp
