// The runtime's formatting and conversions as a report run uses them: one Format per printed
// field, so their cost shows directly in the time of a long report.
#include "runtime/Conversion.h"
#include "runtime/Format.h"

#include <benchmark/benchmark.h>

using namespace talvex::com;
using namespace talvex::runtime;

static void FormatCurrencyGrouped(benchmark::State& state)
{
    const Variant amount(Currency::fromRaw(12345678900));
    const QString pattern = QStringLiteral("##,##0.00");
    for (auto _ : state) benchmark::DoNotOptimize(Format(amount, pattern));
}
BENCHMARK(FormatCurrencyGrouped);

static void FormatDoubleFixed(benchmark::State& state)
{
    const Variant amount(1234567.891);
    const QString pattern = QStringLiteral("Fixed");
    for (auto _ : state) benchmark::DoNotOptimize(Format(amount, pattern));
}
BENCHMARK(FormatDoubleFixed);

static void FormatDate(benchmark::State& state)
{
    const Variant date(Date::fromYmd(2024, 5, 31, 14, 5, 0));
    const QString pattern = QStringLiteral("dd/mm/yyyy hh:nn");
    for (auto _ : state) benchmark::DoNotOptimize(Format(date, pattern));
}
BENCHMARK(FormatDate);

static void StrAndValRoundTrip(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Val(Str(1234.5678)));
}
BENCHMARK(StrAndValRoundTrip);

BENCHMARK_MAIN();
