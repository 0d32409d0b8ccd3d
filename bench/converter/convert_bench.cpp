// Conversion cost in the largest category (Volume, 27 units): the document's Convert with its
// two name look-ups over the whole array, and the catalogue's arithmetic alone for comparison.
#include "converter/core/qoren_doc.h"

#include <benchmark/benchmark.h>

namespace {

// From the first unit to the last one and from the last to the first: the look-up loops never
// stop early, so every case scans the whole array for both names.
void BM_DocumentConvertVolume(benchmark::State& state) {
    CQorenDoc doc;
    doc.OnCmdMsg(ID_UNITS_VOLUME, CN_COMMAND, nullptr, nullptr);
    const INT_PTR n = doc.m_arrUnitNames.GetSize();
    doc.m_strInputUnit = doc.m_arrUnitNames[state.range(0) ? n - 1 : 0];
    doc.m_strOutputUnit = doc.m_arrUnitNames[state.range(0) ? 0 : n - 1];
    double x = 1.0;
    for (auto _ : state) {
        doc.m_dInputValue = x;
        benchmark::DoNotOptimize(doc.Convert());
        x += 1.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DocumentConvertVolume)->Arg(0)->Arg(1);

void BM_CatalogueConvertVolume(benchmark::State& state) {
    double x = 1.0;
    double result = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnitCatalogue::Convert(UNIT_VOLUME, 26, 0, x, &result));
        benchmark::DoNotOptimize(result);
        x += 1.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CatalogueConvertVolume);

// Picking the category: the array is refilled with 27 names and the views are notified.
void BM_PickVolume(benchmark::State& state) {
    CQorenDoc doc;
    for (auto _ : state) {
        doc.OnCmdMsg(ID_UNITS_VOLUME, CN_COMMAND, nullptr, nullptr);
        benchmark::DoNotOptimize(doc.m_arrUnitNames.GetSize());
    }
}
BENCHMARK(BM_PickVolume);

} // namespace
