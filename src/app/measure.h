// measure.h: the game measuring itself: how late its clock runs while it
// plays, and how soon it is on screen.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <vector>

class QApplication;

namespace tbapp {

class GameApp;

// Plays by itself for `seconds`, then prints how late the machine's ticks ran
// after their due time (median, 99th percentile, worst) and the resident
// memory, and ends the program.
void measureTimers(GameApp& game, int seconds);

// Waits until the machine sits idle with credit or, with `attract`, until it
// has been emptied and its attract mode plays; then measures for `seconds`
// how much of a core the whole program uses, and each of its threads, and
// how often the machine's clock wakes it; prints that and ends the program.
void measureCpu(GameApp& game, int seconds, bool attract);

// Prints when the start-up banner and then the main window first reached
// the screen, counted from `launch`, and ends the program once the main
// window is drawn.
void measureStartup(GameApp& game, const QElapsedTimer& launch);

// Notes a moment of start-up, as long after `launch` as now, for --measure-startup.
void noteStartup(const char* moment, const QElapsedTimer& launch);

// Nearest-rank percentile (0 to 100) of samples sorted ascending.
double percentile(const std::vector<double>& sorted, double p);

// Latenesses counted in bins, so that a run of any length holds the same
// memory: 10 microseconds wide up to 100 ms, then 1 ms wide up to 10 s.
// Percentiles are the upper edge of their bin; the worst is kept exactly.
class LatenessHistogram {
  public:
    static constexpr double bin_ms = 0.01;
    static constexpr double fine_ms = 100;         // fine bins up to here
    static constexpr double coarse_ms = 1;         // then coarse ones
    static constexpr int fine_bins = 10'000;       // fine_ms / bin_ms
    static constexpr int bins = fine_bins + 9'900; // to 10 s; anything later counts in the last bin
    LatenessHistogram() : counts_(bins, 0) {}
    void add(double ms);
    std::uint64_t count() const { return count_; }
    double percentile(double p) const; // 0 for none
    double worst() const { return worst_; }

  private:
    static int binOf(double ms);
    static double upperEdge(int bin);
    std::vector<std::uint32_t> counts_;
    std::uint64_t count_ = 0;
    double worst_ = 0;
};

} // namespace tbapp
