// Loads the full table set from an enciphered streaming-assets folder and compares the load with
// the raw single-core DES-CBC decipher of the same bytes, timed in the same iteration:
//   load_per_raw_des  wall time of the whole load / one core deciphering every file's ciphertext
// Goals: with the workers (4 or more cores) at most 0.5 on the shipped set and 0.35 on the
// synthetic set; with one thread at most 1.3. The step counters are summed over the threads.
//
//   Shipped:   the built assets (build/<preset>/assets)
//   Synthetic: every table filled with generated rows up to at least 6 MB of JSON
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "config/DataTable.h"
#include "core/Crypto.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const core::CryptoSettings& Settings() {
  static const core::CryptoSettings settings = testsupport::ContentCryptoSettings();
  return settings;
}

// A cell value like the shipped ones: Chinese text and CfgString lists.
std::string Cell(const cfg::FieldInfo& field, int id, int column) {
  switch (field.kind) {
    case cfg::FieldKind::Int:
    case cfg::FieldKind::Long:
    case cfg::FieldKind::Enum: return std::to_string(field.name == std::string("Id") ? id : (id * 7 + column) % 1000);
    case cfg::FieldKind::Float: return std::to_string((id % 97) * 0.25);
    case cfg::FieldKind::Bool: return (id + column) % 2 == 0 ? "true" : "false";
    case cfg::FieldKind::String:
      switch (column % 3) {
        case 0: return "\"末世城市里的第" + std::to_string(id) + "件事，需要小心应对。\"";
        case 1: return "\"1|10001|" + std::to_string(id % 50) + "$2|10002|5\"";
        default: return "\"\"";
      }
  }
  return "0";
}

// Writes every table, enciphered, with rows until the JSON of all tables reaches `bytes`.
fs::path SyntheticAssets(std::size_t bytes) {
  fs::path root = fs::temp_directory_path() / ("ruincity-bench-assets-" + std::to_string(::getpid()));
  fs::create_directories(root / "res/DataTable");
  const std::size_t perTable = bytes / cfg::Tables::kCount + 1;
  for (const cfg::TableInfo& info : cfg::Tables::Infos()) {
    std::string json = "[";
    for (int id = 1; json.size() < perTable; ++id) {
      json += id == 1 ? "\n{" : ",\n{";
      int column = 0;
      for (const cfg::FieldInfo& field : info.fields) {
        if (column > 0) json += ",";
        json += "\"" + std::string(field.key) + "\":" + Cell(field, id, column);
        ++column;
      }
      json += "}";
    }
    json += "\n]";
    std::ofstream(root / "res/DataTable" / (std::string(info.fileName) + ".json"), std::ios::binary)
        << core::crypto::EncryptDesBase64(json, Settings()).value();
  }
  return root;
}

// The ciphertext of every table file of the folder, Base64 already undone.
std::vector<std::string> Ciphertexts(const fs::path& assets) {
  std::vector<std::string> out;
  for (const cfg::TableInfo& info : cfg::Tables::Infos()) {
    auto text = engine::ReadWholeFile(assets / cfg::TableFilePath(info.fileName));
    if (!text) continue;
    if (auto bytes = core::crypto::Base64Decode(*text)) out.push_back(std::move(*bytes));
  }
  return out;
}

// Seconds one core takes to decipher every ciphertext, whole file by whole file.
double RawDecipher(const std::vector<std::string>& ciphertexts) {
  auto start = Clock::now();
  for (const std::string& c : ciphertexts) {
    auto plain = core::crypto::DesCbcDecrypt(c, Settings().dataPassword, Settings().dataIv);
    benchmark::DoNotOptimize(plain);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void LoadFolder(benchmark::State& state, const fs::path& assets, cfg::LoadOptions options) {
  engine::log::SetLevel(engine::log::Level::Warn);
  const std::vector<std::string> ciphertexts = Ciphertexts(assets);
  cfg::LoadStats stats;
  options.stats = &stats;
  double load = 0, raw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cfg::DataTable::Reset();
    raw += RawDecipher(ciphertexts);
    state.ResumeTiming();
    auto start = Clock::now();
    auto error = cfg::DataTable::LoadTableData(options);
    load += std::chrono::duration<double>(Clock::now() - start).count();
    if (error) {
      state.SkipWithError(error->ToString().c_str());
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  auto ms = [n](double seconds) { return benchmark::Counter(seconds * 1000.0 / n); };
  state.counters["load_ms"] = ms(load);
  state.counters["raw_des_ms"] = ms(raw);
  state.counters["load_per_raw_des"] = benchmark::Counter(load / raw);
  state.counters["read_ms"] = ms(stats.read);
  state.counters["base64_ms"] = ms(stats.base64);
  state.counters["des_ms"] = ms(stats.des);
  state.counters["parse_ms"] = ms(stats.parse);
  state.counters["rows_ms"] = ms(stats.rows);
  state.counters["wait_ms"] = ms(stats.wait);
  state.counters["workers"] = stats.workers;
  state.counters["json_MB"] = benchmark::Counter(static_cast<double>(stats.jsonBytes) / n / 1e6);
  cfg::DataTable::Reset();
}

bool HaveShipped(benchmark::State& state) {
  if (fs::exists(fs::path(RUINCITY_ASSETS_DIR) / "res/DataTable/tbglobal.json")) return true;
  state.SkipWithError("no built assets; build the content target first");
  return false;
}

// The generated folder, made once and removed at exit.
struct Synthetic {
  explicit Synthetic(std::size_t megabytes) : root(SyntheticAssets(megabytes << 20)) {}
  ~Synthetic() { fs::remove_all(root); }
  fs::path root;
};

const fs::path& SyntheticRoot() {
  static const Synthetic assets(6);
  return assets.root;
}

// workers:-1 is the game's choice (one less than the cores, at most 7); workers:0 one thread.
cfg::LoadOptions Options(const fs::path& assets, const benchmark::State& state) {
  cfg::LoadOptions options = testsupport::AssetsLoadOptions(assets, Settings());
  options.workers = static_cast<int>(state.range(0));
  return options;
}

void BM_LoadShipped(benchmark::State& state) {
  if (!HaveShipped(state)) return;
  LoadFolder(state, RUINCITY_ASSETS_DIR, Options(RUINCITY_ASSETS_DIR, state));
}
BENCHMARK(BM_LoadShipped)->Arg(-1)->Arg(0)->ArgName("workers")->Unit(benchmark::kMillisecond);

void BM_LoadSynthetic(benchmark::State& state) { LoadFolder(state, SyntheticRoot(), Options(SyntheticRoot(), state)); }
BENCHMARK(BM_LoadSynthetic)->Arg(-1)->Arg(0)->ArgName("workers")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
