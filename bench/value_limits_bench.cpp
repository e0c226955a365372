// A configuration value's check against its limits, passing and failing, for
// a double and a string record, beside the same range comparison written
// inline (goal: a pass within 3x of the inline comparison; a failure may
// cost one sentence).
#include <benchmark/benchmark.h>

#include <string>

#include "config/limits/value_limits.h"

namespace {

using veltrin::config::ValueLimits;

ValueLimits<double> rate_limits() {
  ValueLimits<double> limits;
  limits.set_label("application rate").set_units(1.12087f, "lbs/acre", "kg/hectare").set_decimals(1);
  limits.add_range(0.0, 15.0);
  return limits;
}

ValueLimits<std::string> name_limits() {
  ValueLimits<std::string> limits;
  limits.set_label("hybrid name").add_range("A", "zzzzzzzzzzzzzzzz");
  return limits;
}

void BM_InlineRangeDouble(benchmark::State& state) {
  double low = 0.0;
  double high = 15.0;
  double value = 7.5;
  benchmark::DoNotOptimize(low);
  benchmark::DoNotOptimize(high);
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    bool ok = low <= value && value <= high;
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_InlineRangeDouble);

void BM_ValidateDouble(benchmark::State& state) {
  const ValueLimits<double> limits = rate_limits();
  double value = state.range(0) != 0 ? 7.5 : 20.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    auto result = limits.validate(value);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ValidateDouble)->ArgName("passing")->Arg(1)->Arg(0);

void BM_InlineRangeString(benchmark::State& state) {
  const std::string low = "A";
  const std::string high = "zzzzzzzzzzzzzzzz";
  const std::string value = "Hybrid 1234 RR long name";
  for (auto _ : state) {
    bool ok = low <= value && value <= high;
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_InlineRangeString);

void BM_ValidateString(benchmark::State& state) {
  const ValueLimits<std::string> limits = name_limits();
  const std::string value = state.range(0) != 0 ? "Hybrid 1234 RR long name" : "0 below the range";
  for (auto _ : state) {
    auto result = limits.validate(value);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ValidateString)->ArgName("passing")->Arg(1)->Arg(0);

}  // namespace
