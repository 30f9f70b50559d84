// One JSON object of many keys, as a hostile gateway frame may hold: the time per key must stay
// flat from 10,000 to 100,000 keys (an object builds in time linear in its keys). The fast reader
// reads the plain text; a bare -0 in it sends the same text to the reference reader.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/io/JsonText.h"

namespace {

std::string objectOf(int64_t keys, bool negativeZero) {
    std::string t = "{";
    for (int64_t i = 0; i < keys; ++i)
        t += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return t + "\"last\":" + (negativeZero ? "-0" : "0") + "}";
}

void BM_ObjectOfKeys(benchmark::State& state) {
    const std::string text = objectOf(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        auto j = rt::parseJson(text);
        if (!j) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(j);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(state.range(1) ? "reference reader" : "fast reader");
}

}  // namespace

BENCHMARK(BM_ObjectOfKeys)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
