// report.cpp: the return and its confidence from the 10,000-game windows,
// the shares of the return, and the CSV files the charts are drawn from.
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tbsim {

namespace {

// Returns are taken as a share of games times this stake, so 1,000 games stake 25,000 pence.
constexpr double stake_pence = 25;

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string whole(long long v) {
    return std::to_string(v);
}

std::string pounds(long long pence) {
    return fixed(static_cast<double>(pence) / 100.0, 2);
}

// Zero games give 0 rather than a division by zero; 2,500 pence net over 1,000 games is 2,500 /
// 25,000 * 100 = 10 %.
double percent_of(long long pence, long games) {
    return games > 0 ? static_cast<double>(pence) / (static_cast<double>(games) * stake_pence) * 100 : 0.0;
}

// The 97.5 % point of Student's t with df degrees of freedom.
double t975(long df) {
    static const double table[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                   2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                                   2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    // Below one degree of freedom there is no interval, and 0 is returned.
    if (df < 1)
        return 0;
    // Degrees of freedom 1 to 30 read the table at df - 1, so df 1 takes the first entry.
    if (df <= 30)
        return table[df - 1];
    // Past 30 an approximation is used instead of the table: df 40 gives 1.960 + 2.46 / 40 =
    // 2.0215.
    return 1.960 + 2.46 / static_cast<double>(df);
}

struct Spread {
    double mean = 0;
    double sd = 0;
};

// Uses only the first n entries, so callers can pass a prefix of the windows; n must not exceed
// v.size().
Spread spread(const std::vector<double>& v, std::size_t n) {
    Spread s;
    if (n == 0)
        return s;
    for (std::size_t i = 0; i < n; ++i)
        s.mean += v[i];
    s.mean /= static_cast<double>(n);
    // With one value the mean stands but sd stays 0, since the sample deviation divides by n - 1.
    if (n < 2)
        return s;
    double sq = 0;
    for (std::size_t i = 0; i < n; ++i)
        sq += (v[i] - s.mean) * (v[i] - s.mean);
    s.sd = std::sqrt(sq / static_cast<double>(n - 1));
    return s;
}

// Half the width of the 95 % interval of a return over `games` games, from
// the spread of the first n windows.
double half_width(const std::vector<double>& windows, std::size_t n, long games) {
    // -1 means no interval can be drawn; convergence.csv turns it into empty cells.
    if (n < 2)
        return -1;
    // Batches count the games, not the windows used, and need not be whole: 52,000 games give 5.2.
    const double batches = static_cast<double>(games) / window_games;
    // With 5 windows over 50,000 games this is 2.776 times their sd over the square root of 5.
    return t975(static_cast<long>(n) - 1) * spread(windows, n).sd / std::sqrt(batches);
}

} // namespace

std::vector<double> window_returns(const Tally& t) {
    std::vector<double> out;
    // Ten blocks of 1,000 make a window; this relies on window_games being a multiple of
    // block_games.
    const std::size_t per_window = window_games / block_games;
    // Only whole windows count: 25,500 games give two windows, and the last 5,500 games are left
    // out.
    const std::size_t whole_windows = static_cast<std::size_t>(t.games / window_games);
    for (std::size_t w = 0; w < whole_windows; ++w) {
        long long net = 0;
        // The size check keeps a short block_net from being read past its end.
        for (std::size_t b = w * per_window; b < (w + 1) * per_window && b < t.block_net.size(); ++b)
            net += t.block_net[b];
        out.push_back(percent_of(net, window_games));
    }
    return out;
}

Figures figures(const Tally& t, const RunInfo& run) {
    Figures f;
    const auto add = [&f](std::string name, std::string value) {
        f.emplace_back(std::move(name), std::move(value));
    };
    const double games = static_cast<double>(t.games);
    const double wall = run.wall_seconds;
    const double staked = static_cast<double>(t.staked_pence);
    // The return comes from the player's money at start and end, while payout_percent below uses
    // what the bank paid over stakes.
    const long long net = t.money_pence;
    const double ret = percent_of(net, t.games);
    add("games", whole(t.games));
    add("seed", std::to_string(run.seed));
    add("player", run.player);
    add("jobs", std::to_string(run.jobs));
    add("wall_seconds", fixed(wall, 3));
    // A zero wall time gives rates of 0 rather than infinities.
    add("games_per_second", fixed(wall > 0 ? games / wall : 0.0, 0));
    add("virtual_seconds", fixed(t.virtual_seconds, 1));
    add("virtual_per_wall", fixed(wall > 0 ? t.virtual_seconds / wall : 0.0, 0));
    add("virtual_seconds_per_game", fixed(games > 0 ? t.virtual_seconds / games : 0.0, 2));
    add("ticks", whole(t.ticks));
    add("staked", pounds(t.staked_pence));
    add("paid", pounds(t.paid_pence));
    add("payout_percent", fixed(staked > 0 ? static_cast<double>(t.paid_pence) / staked * 100 : 0.0, 2));
    add("net_paid", pounds(net));
    add("return_percent", fixed(ret, 4));
    const std::vector<double> windows = window_returns(t);
    add("return_windows", std::to_string(windows.size()));
    // The interval and the lowest, median and highest windows are added only with two or more
    // windows; otherwise just their count appears.
    if (windows.size() >= 2) {
        const double half = half_width(windows, windows.size(), t.games);
        add("return_ci95_low", fixed(ret - half, 2));
        add("return_ci95_high", fixed(ret + half, 2));
        std::vector<double> sorted = windows;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        // An odd count takes the middle value; four windows average sorted[1] and sorted[2].
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        add("window_return_lowest", fixed(sorted.front(), 2));
        add("window_return_median", fixed(median, 2));
        add("window_return_highest", fixed(sorted.back(), 2));
    }
    add("hit_rate", fixed(games > 0 ? static_cast<double>(t.hits) / games : 0.0, 4));
    add("line_wins", whole(t.hits));
    add("longest_losing_run", whole(t.longest_losses));
    // Reads source_pence at every index below source_count(), so the vector must be at least that
    // long.
    for (int s = 0; s < source_count(); ++s)
        add("return_from_" + source_name(s),
            fixed(percent_of(t.source_pence[static_cast<std::size_t>(s)], t.games), 4));
    add("spin_ins", whole(t.spin_ins));
    add("spin_in_wins", whole(t.spin_in_wins));
    add("coins_inserted", whole(t.coins_inserted));
    add("new_games", whole(t.new_games));
    add("machine_payout_percent",
        fixed(t.machine_staked_pence > 0 ? static_cast<double>(t.machine_paid_pence) /
                                               static_cast<double>(t.machine_staked_pence) * 100
                                         : 0.0,
              2));
    add("nudges_offered", whole(t.nudges_offered));
    add("nudges_taken", whole(t.main_nudges_taken));
    add("trail_wins", whole(t.trail_wins));
    add("bonus_reached", whole(t.bonus_reached));
    // Average paid is in pounds per play: 1,250 pence over 5 plays gives 2.50.
    for (std::size_t k = 0; k < 6; ++k) {
        const long played = t.feature_played[k];
        add(std::string(feature_names[k]) + "_played", whole(played));
        add(std::string(feature_names[k]) + "_average_paid",
            fixed(played > 0 ? static_cast<double>(t.feature_paid[k]) / 100.0 / static_cast<double>(played)
                             : 0.0,
                  2));
    }
    const double visits = static_cast<double>(t.board_visits);
    const double calls = static_cast<double>(t.calls);
    add("board_visits", whole(t.board_visits));
    // Share of the board visits that were not full trails in which the win was gambled; 0 when
    // there are no such visits.
    add("wins_gambled_share",
        fixed(visits > static_cast<double>(t.full_trails)
                  ? static_cast<double>(t.wins_gambled) / (visits - static_cast<double>(t.full_trails))
                  : 0.0,
              4));
    add("calls", whole(t.calls));
    add("calls_won_share", fixed(calls > 0 ? static_cast<double>(t.calls_won) / calls : 0.0, 4));
    add("calls_lost_share", fixed(calls > 0 ? static_cast<double>(t.calls_lost) / calls : 0.0, 4));
    add("exchanges", whole(t.exchanges));
    add("board_rolls", whole(t.rolls));
    add("cash_taken", whole(t.cash_taken));
    add("board_nudges_taken", whole(t.nudges_taken));
    add("board_jackpots", whole(t.board_jackpots));
    add("reel_awards", whole(t.reel_awards));
    add("repeat_chances", whole(t.repeat_chances));
    add("award_stops", whole(t.award_stops));
    const auto& keys = award_keys();
    for (std::size_t a = 0; a < keys.size(); ++a) {
        const long played = t.award_played[a];
        // An award's paid total is its source entry, offset from src_award_first by its place in
        // award_keys().
        const long long paid = t.source_pence[static_cast<std::size_t>(src_award_first) + a];
        // The award named "other" is left out only when it was never played and paid nothing.
        if (played == 0 && paid == 0 && std::string(keys[a].name) == "other")
            continue;
        add(std::string("award_") + keys[a].name + "_played", whole(played));
        add(std::string("award_") + keys[a].name + "_average_paid",
            fixed(played > 0 ? static_cast<double>(paid) / 100.0 / static_cast<double>(played) : 0.0, 2));
    }
    return f;
}

bool write_csv(const std::string& dir, const Tally& t, const Figures& f, std::string& error) {
    std::error_code ec;
    // The directory is made first; if that fails, no file is attempted.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = dir + ": " + ec.message();
        return false;
    }
    bool ok = true;
    // Every file is written even after an earlier one fails; error keeps the last failing path
    // while ok stays false.
    const auto file = [&](const char* name, auto&& write) {
        const std::string path = dir + "/" + name;
        std::ofstream out(path);
        write(out);
        out.close();
        // Checked after close, so a failure to open, write or flush all show here.
        if (!out) {
            error = path + ": cannot be written";
            ok = false;
        }
    };
    file("summary.csv", [&](std::ostream& out) {
        out << "figure,value\n";
        for (const auto& [name, value] : f)
            out << name << ',' << value << '\n';
    });
    const std::vector<double> windows = window_returns(t);
    file("windows.csv", [&](std::ostream& out) {
        out << "window,first_game,last_game,return_percent\n";
        for (std::size_t w = 0; w < windows.size(); ++w)
            out << w + 1 << ',' << static_cast<long>(w) * window_games + 1 << ','
                << static_cast<long>(w + 1) * window_games << ',' << fixed(windows[w], 4) << '\n';
    });
    file("convergence.csv", [&](std::ostream& out) {
        // The return after every 1,000 games, and its interval from the windows so far.
        out << "games,return_percent,ci95_low,ci95_high\n";
        long long net = 0;
        for (std::size_t b = 0; b < t.block_net.size(); ++b) {
            net += t.block_net[b];
            // The last block may be partial, so games are capped at the total: with 25,500 games
            // block 26 reports 25,500.
            const long games = std::min<long>(static_cast<long>(b + 1) * block_games, t.games);
            const double ret = percent_of(net, games);
            // Only windows that lie wholly inside the games so far are used, so the interval first
            // appears at 20,000 games.
            const std::size_t n = std::min(windows.size(), static_cast<std::size_t>(games / window_games));
            const double half = half_width(windows, n, games);
            out << games << ',' << fixed(ret, 4) << ',';
            if (half >= 0)
                out << fixed(ret - half, 4) << ',' << fixed(ret + half, 4);
            else
                out << ',';
            out << '\n';
        }
    });
    file("sources.csv", [&](std::ostream& out) {
        out << "source,name,return_percent,net_paid\n";
        for (int s = 0; s < source_count(); ++s) {
            const long long p = t.source_pence[static_cast<std::size_t>(s)];
            out << source_name(s) << ',' << source_title(s) << ',' << fixed(percent_of(p, t.games), 4) << ','
                << pounds(p) << '\n';
        }
    });
    file("plays.csv", [&](std::ostream& out) {
        out << "name,played,average_paid\n";
        for (const auto& [name, value] : f) {
            const auto cut = name.rfind("_played");
            // Only names that end exactly in "_played" qualify; the length check rejects the
            // suffix appearing earlier in a name.
            if (cut == std::string::npos || cut + 7 != name.size())
                continue;
            const std::string base = name.substr(0, cut);
            std::string average;
            // The matching average is searched through all the figures; when none exists its cell
            // is left blank.
            for (const auto& [other, v] : f)
                if (other == base + "_average_paid")
                    average = v;
            out << base << ',' << value << ',' << average << '\n';
        }
    });
    return ok;
}

} // namespace tbsim
