// SPDX-License-Identifier: GPL-3.0-or-later
// What the practice round costs on the shipped tables, run by hand on a
// Release build:
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUENADOR_BENCH=ON
//   cmake --build build-rel --target practice_bench dictionary
//   build-rel/bench/practice_bench
//
// The letters' weights are counted once a run, when the first round begins
// (the five tables opened, every record's word read, the tables closed);
// each round then looks up every word of its letters and judges the word,
// with the forms table's records of the word for its reasons. Each round
// is timed over the classic set and over today's, in the subfolder
// actuales/.
#include <benchmark/benchmark.h>

#include <string>

#include "search/dictionary_folder.hpp"
#include "search/every_word.hpp"
#include "search/letter_counts.hpp"
#include "search/word_judgement.hpp"

namespace quenador {
namespace {

const std::string folder = std::string(QUENADOR_RUN_DIR) + "/";

void BM_CountLetters(benchmark::State& state) {
  for (auto _ : state) {
    OpenDictionaries open = open_dictionaries(folder);
    benchmark::DoNotOptimize(count_letters(tables_of(open)));
    close_dictionaries(open);
  }
}
BENCHMARK(BM_CountLetters)->Unit(benchmark::kMillisecond);

void judge_a_word(benchmark::State& state, TableSet set, const std::string& word,
                  const std::string& letters = "LAPICEROS") {
  const std::string prefix = set_prefix(folder, set);
  for (auto _ : state) {
    OpenDictionaries open = open_dictionaries(prefix);
    const EveryWord every = find_every_word(tables_of(open), letters);
    close_dictionaries(open);
    benchmark::DoNotOptimize(judge_word_with_forms(word, letters, every, prefix));
  }
}

void BM_JudgeAWord(benchmark::State& state) { judge_a_word(state, TableSet::classic, "escorial"); }
BENCHMARK(BM_JudgeAWord)->Unit(benchmark::kMillisecond);

void BM_JudgeAWordCurrentSet(benchmark::State& state) { judge_a_word(state, TableSet::current, "escorial"); }
BENCHMARK(BM_JudgeAWordCurrentSet)->Unit(benchmark::kMillisecond);

// A word the set lacks (of the list bench/classed-word-list makes): its
// reason is looked for in the forms table.
void BM_JudgeAWordLeftOut(benchmark::State& state) {
  judge_a_word(state, TableSet::classic, "abarramos", "ABARRAMOS");
}
BENCHMARK(BM_JudgeAWordLeftOut)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenador

BENCHMARK_MAIN();
