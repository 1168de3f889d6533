// Money texts: the formatter over 100,000 amounts spread over every step (cents to quintillions),
// in the short form and the rupiah form, measured against the 22.2 ms frame of 45 fps.
#include "engine/text/Culture.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAmounts = 100000;

// Amounts from 10^-4 to 10^21, evenly spread in magnitude, with uneven digits.
std::vector<double> Amounts() {
    std::vector<double> amounts;
    amounts.reserve(kAmounts);
    for (int i = 0; i < kAmounts; ++i)
        amounts.push_back(std::pow(10.0, -4.0 + 25.0 * i / kAmounts) * (1.0 + (i % 97) / 97.0));
    return amounts;
}

void FormatAll(benchmark::State& state, const char* currency) {
    engine::ScopedCulture invariant("");
    sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    sdk::FrameConst::loginInfo->accountDto.currency = currency;
    const auto amounts = Amounts();
    bench::FrameReport report(state);
    for (auto _ : state) {
        std::size_t characters = 0;
        for (double amount : amounts) characters += sdk::DoubleExtensions::ToCurrencyString(amount, true).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
    sdk::FrameConst::loginInfo.reset();
}

void BM_ToCurrencyString_100k(benchmark::State& state) { FormatAll(state, "USD"); }
void BM_ToCurrencyString_Rupiah_100k(benchmark::State& state) { FormatAll(state, "IDR"); }

BENCHMARK(BM_ToCurrencyString_100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCurrencyString_Rupiah_100k)->Unit(benchmark::kMillisecond);

} // namespace
