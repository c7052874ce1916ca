// Loads the full table set from an enciphered streaming-assets folder and reports the time
// of each step: read, Base64, DES, JSON parse and row building.
//
//   Shipped:   the built assets (build/<preset>/assets)
//   Synthetic: every table filled with generated rows up to at least 5 MB of JSON
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/DataTable.h"
#include "core/Crypto.h"
#include "engine/Log.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"

namespace {

namespace fs = std::filesystem;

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

void LoadFolder(benchmark::State& state, const fs::path& assets) {
  engine::log::SetLevel(engine::log::Level::Warn);
  cfg::LoadOptions options = testsupport::AssetsLoadOptions(assets, Settings());
  cfg::LoadStats stats;
  options.stats = &stats;
  for (auto _ : state) {
    cfg::DataTable::Reset();
    auto error = cfg::DataTable::LoadTableData(options);
    if (error) {
      state.SkipWithError(error->ToString().c_str());
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  auto ms = [n](double seconds) { return benchmark::Counter(seconds * 1000.0 / n); };
  state.counters["read_ms"] = ms(stats.read);
  state.counters["base64_ms"] = ms(stats.base64);
  state.counters["des_ms"] = ms(stats.des);
  state.counters["parse_ms"] = ms(stats.parse);
  state.counters["rows_ms"] = ms(stats.rows);
  state.counters["json_MB"] = benchmark::Counter(static_cast<double>(stats.jsonBytes) / n / 1e6);
  // Goal: below 1, parse and row building together faster than DES.
  state.counters["parse_rows_per_des"] = benchmark::Counter((stats.parse + stats.rows) / stats.des);
  cfg::DataTable::Reset();
}

void BM_LoadShipped(benchmark::State& state) {
  fs::path assets = RUINCITY_ASSETS_DIR;
  if (!fs::exists(assets / "res/DataTable/tbglobal.json")) {
    state.SkipWithError("no built assets; build the content target first");
    return;
  }
  LoadFolder(state, assets);
}
BENCHMARK(BM_LoadShipped)->Unit(benchmark::kMillisecond);

// The generated folder, made once and removed at exit.
struct Synthetic {
  explicit Synthetic(std::size_t megabytes) : root(SyntheticAssets(megabytes << 20)) {}
  ~Synthetic() { fs::remove_all(root); }
  fs::path root;
};

void BM_LoadSynthetic(benchmark::State& state) {
  static const Synthetic assets(static_cast<std::size_t>(state.range(0)));
  LoadFolder(state, assets.root);
}
BENCHMARK(BM_LoadSynthetic)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
