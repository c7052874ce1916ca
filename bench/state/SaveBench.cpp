// Save and load times of a large account (a long run with many records); goal: under
// 10 ms each. Saving includes the durable replace with its syncs; loading reads, opens
// and parses the file. The key is derived once per process, as in the game; its cost is
// measured on its own.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "LargeRun.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "state/save/ArchiveManager.h"
#include "state/save/SaveCodec.h"

namespace {

struct Bench {
  Bench() {
    engine::log::SetLevel(engine::log::Level::Warn);
    root = std::filesystem::temp_directory_path() / ("ruincity-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "streaming");
    storage = std::make_unique<engine::Storage>(root / "streaming", root / "data");
    state::ArchiveSettings s;
    s.password = "27182818";
    s.versionText = "2.0.0";
    archive.Configure(*storage, nullptr, s);
    account = state::testing::MakeSampleAccount(statebench::LargeRun());
  }
  ~Bench() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  std::unique_ptr<engine::Storage> storage;
  state::ArchiveManager archive;
  state::Ptr<state::GameInfo> account;
};

Bench& Shared() {
  static Bench b;
  return b;
}

void BM_SaveLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  b.archive.Save(*b.account);  // the key derivation happens here, once
  for (auto _ : st) {
    if (!b.archive.Save(*b.account)) st.SkipWithError("save failed");
  }
  st.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(b.root / "data" / state::ArchiveManager::SavePath()));
}
BENCHMARK(BM_SaveLargeAccount)->Unit(benchmark::kMillisecond);

void BM_LoadLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  b.archive.Save(*b.account);
  for (auto _ : st) {
    auto loaded = b.archive.Load();
    if (!loaded.info) st.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.info.get());
  }
}
BENCHMARK(BM_LoadLargeAccount)->Unit(benchmark::kMillisecond);

void BM_SerializeLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  std::size_t size = 0;
  for (auto _ : st) size = state::WriteGameInfoJson(*b.account).size();
  st.counters["json_bytes"] = static_cast<double>(size);
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * size));
}
BENCHMARK(BM_SerializeLargeAccount)->Unit(benchmark::kMillisecond);

void BM_ParseLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  std::string json = state::WriteGameInfoJson(*b.account);
  for (auto _ : st) benchmark::DoNotOptimize(state::ReadGameInfoJson(json).get());
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * json.size()));
}
BENCHMARK(BM_ParseLargeAccount)->Unit(benchmark::kMillisecond);

void BM_KeyDerivation(benchmark::State& st) {
  for (auto _ : st) {
    state::SaveCipher cipher("27182818");
    benchmark::DoNotOptimize(cipher.Seal("x"));
  }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

}  // namespace
