// measure.h: the game measuring itself: how late its clock runs while it
// plays, and how soon it is on screen.
#pragma once

#include <QElapsedTimer>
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

} // namespace tbapp
