// Platform services: what a committed preference write costs (one fsync of the write-ahead log
// each), reads, Arabic shaping of a menu line and parsing a language file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/arabic_shaper.h"
#include "engine/platform/preferences.h"
#include "engine/platform/xml_document.h"

namespace {

// Each benchmark function makes its own store under the temporary directory, and the random suffix
// keeps runs at the same time from sharing a database. The destructor deletes the folder with
// everything in it.
struct TempStore {
  TempStore() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("sb_bench_prefs_" + std::to_string(rd()));
    log.set_stderr(false);
    prefs = engine::Preferences::open(folder / "preferences.db", log);
  }
  ~TempStore() {
    // Ends the store before its folder is deleted. Left to member destruction it would still exist
    // during remove_all, because members are destroyed after this body has run.
    prefs.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  engine::Logger log;
  std::unique_ptr<engine::Preferences> prefs;
};

void BM_PreferencesSetInt(benchmark::State& state) {
  TempStore store;
  int i = 0;
  // The counter gives each pass a new value, so no write repeats the one before it.
  for (auto _ : state)
    benchmark::DoNotOptimize(store.prefs->set_int("total_coins", ++i));
}
BENCHMARK(BM_PreferencesSetInt);

void BM_PreferencesGetInt(benchmark::State& state) {
  TempStore store;
  // Filled before timing starts with key_0 to key_99, so the timed lookup of key_42 looks for a
  // key that was written.
  for (int k = 0; k < 100; ++k)
    store.prefs->set_int("key_" + std::to_string(k), k);
  for (auto _ : state)
    benchmark::DoNotOptimize(store.prefs->get_int("key_42"));
}
BENCHMARK(BM_PreferencesGetInt);

void BM_ShapeArabicSentence(benchmark::State& state) {
  const std::string line = "تتم إضافة 100 قطعة نقدية إلى مجموع العملات المعدنية";
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::shape_arabic(line));
}
BENCHMARK(BM_ShapeArabicSentence);

void BM_ParseLanguageFile(benchmark::State& state) {
  std::string text = "<Language ID=\"5\" LANG=\"Arabic\">\n";
  for (int k = 0; k < 96; ++k) {
    text +=
        "  <Entry key=\"WORD " + std::to_string(k) + "\">قيمنا " + std::to_string(k) + "</Entry>\n";
  }
  text += "</Language>\n";
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::parse_xml(text, "bench.xml"));
}
BENCHMARK(BM_ParseLanguageFile);

}  // namespace
