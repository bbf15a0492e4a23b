// complete_games.cpp: complete games (reels, trail, features, the board, its
// awards and repeat chances) played by the plain player on one core, the
// figure behind "games a second" in docs/PERFORMANCE.md.
#include "play.h"

#include <benchmark/benchmark.h>

namespace {

void complete_games(benchmark::State& state) {
    tbsim::Policy plain;
    tbsim::policy_named("plain", plain);
    const long games = state.range(0);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const tbsim::Tally t =
            tbsim::play_chunk({plain, "", tbsim::chunk_seed(1, static_cast<long>(seed++)), games});
        if (!t.error.empty())
            state.SkipWithError(t.error.c_str());
        benchmark::DoNotOptimize(t.money_pence);
    }
    state.SetItemsProcessed(state.iterations() * games);
}
BENCHMARK(complete_games)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
