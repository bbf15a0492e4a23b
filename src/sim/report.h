// report.h: the figures of a run, printed one a line and written as CSV.
#pragma once

#include "play.h"

#include <string>
#include <utility>
#include <vector>

namespace tbsim {

constexpr long window_games = 10000;

struct RunInfo {
    std::uint64_t seed = 1;
    std::string player;
    int jobs = 1;
    double wall_seconds = 0;
};

// Every figure as "name", "value", in the order they are printed.
using Figures = std::vector<std::pair<std::string, std::string>>;
Figures figures(const Tally& t, const RunInfo& run);

// The return of each whole 10,000-game window, in percent of its stakes.
std::vector<double> window_returns(const Tally& t);

// Writes summary.csv, windows.csv, convergence.csv, sources.csv and
// plays.csv into dir (made if missing); false with error set when it cannot.
bool write_csv(const std::string& dir, const Tally& t, const Figures& f, std::string& error);

} // namespace tbsim
