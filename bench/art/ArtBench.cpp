// ruincity-artgen's work on the shipped art catalog: every file drawn and encoded, as the build
// does it, without writing. The counters give the number of files and their total size (the
// generated art's share of the download), per kind and for the whole.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/Catalog.h"
#include "tools/artgen/Generate.h"

namespace {

const artgen::ArtCatalog& Catalog() {
  static const artgen::ArtCatalog catalog = [] {
    std::vector<std::string> errors;
    artgen::ArtCatalog c = artgen::LoadCatalog(RUINCITY_CONTENT_DIR, errors);
    if (!errors.empty()) throw std::runtime_error(errors.front());
    return c;
  }();
  return catalog;
}

// The files of one kind: icons (everything drawn from an SVG), backgrounds (JPEG) or the skin.
std::vector<artgen::ArtFile> Files(const std::string& kind) {
  std::vector<artgen::ArtFile> all = artgen::PlanFiles(Catalog()), out;
  for (auto& f : all) {
    const bool backdrop = f.file.ends_with(".jpg");
    bool skin = f.file.starts_with("Skin/");
    for (const auto& [sprite, piece] : Catalog().skinAliases)
      skin = skin || f.file.starts_with(sprite + ".") || f.file.starts_with(sprite + "@");
    const std::string k = backdrop ? "backgrounds" : skin ? "skin" : "icons";
    if (kind == "all" || kind == k) out.push_back(std::move(f));
  }
  return out;
}

void Draw(benchmark::State& state, const std::string& kind, int threads) {
  const std::vector<artgen::ArtFile> files = Files(kind);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> total{0};
    auto work = [&] {
      for (std::size_t i = next++; i < files.size(); i = next++) total += files[i].render().size();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    bytes = total;
  }
  state.counters["files"] = double(files.size());
  state.counters["KiB"] = double(bytes) / 1024.0;
}

BENCHMARK_CAPTURE(Draw, icons, std::string("icons"), 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Draw, backgrounds, std::string("backgrounds"), 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Draw, skin, std::string("skin"), 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Draw, all_one_thread, std::string("all"), 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Draw, all_four_threads, std::string("all"), 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
