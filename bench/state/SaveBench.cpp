// Save and load times of a large account (a long run with many records). Saving includes
// the durable replace with its syncs; loading reads, opens and parses the file. The key is
// derived once per process, as in the game; its cost is measured on its own.
//   save_per_write_fsync  the save / a plain write + fsync of the same bytes into the same
//                         folder, timed in the same iterations; goal: at most 2.0
//   content_ms            making the file's bytes (serialising and sealing) in the same runs
//   replace_per_write_fsync  what is left of the save (the durable replace) / the plain write
//   load: goal at most 10 ms
// The context names the JSON reader's instruction set, chosen when it starts: the SIMD paths
// ("haswell", "icelake", ...) rather than "fallback".
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>

#include "LargeRun.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "state/save/ArchiveManager.h"
#include "state/save/SaveCodec.h"

namespace {

const bool kNamedReader = [] {
  benchmark::AddCustomContext("json_reader", simdjson::get_active_implementation()->name());
  return true;
}();

struct Bench {
  Bench() {
    engine::log::SetLevel(engine::log::Level::Warn);
    root = std::filesystem::temp_directory_path() / ("ruincity-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "streaming");
    storage = std::make_unique<engine::Storage>(root / "streaming", root / "data");
    state::ArchiveSettings s;
    s.saveKey = std::string(32, 'k');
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

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Seconds of one plain write of `bytes` to a new file, with its fsync.
double PlainWrite(const std::filesystem::path& file, std::string_view bytes) {
  auto start = Clock::now();
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  return Since(start);
}

void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

void BM_SaveLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  b.archive.Save(*b.account);  // the key derivation happens here, once
  const auto saved = b.root / "data" / state::ArchiveManager::SavePath();
  const auto plain = saved.parent_path() / "plain.bin";
  double save = 0, write = 0, content = 0;
  for (auto _ : st) {
    auto start = Clock::now();
    if (!b.archive.Save(*b.account)) st.SkipWithError("save failed");
    save += Since(start);
    st.PauseTiming();
    b.storage->SettleRemovals();  // the retired backup is removed before the plain write is timed
    std::error_code ec;
    std::filesystem::remove(plain, ec);
    start = Clock::now();
    const std::string_view bytes = b.archive.MakeFileContent(*b.account);
    content += Since(start);
    // What the save and the removals left to the journal is committed first, so that the plain
    // write's fsync carries only its own file.
    FlushFolder(plain.parent_path());
    write += PlainWrite(plain, bytes);
    st.ResumeTiming();
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(saved));
  st.counters["save_ms"] = save * 1000 / n;
  st.counters["write_fsync_ms"] = write * 1000 / n;
  st.counters["save_per_write_fsync"] = save / write;
  // The part of the save that is making the file's bytes (serialising and sealing), and the part
  // that is the durable replace (temporary file, fsync, rename, folder fsync, the backup link).
  st.counters["content_ms"] = content * 1000 / n;
  st.counters["replace_per_write_fsync"] = (save - content) / write;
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

// Argument: the helper threads that write parts of the text (-1: as a save does).
void BM_SerializeLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  std::size_t size = 0;
  for (auto _ : st) size = state::WriteGameInfoJson(*b.account, false, {}, 0, static_cast<int>(st.range(0))).size();
  st.counters["json_bytes"] = static_cast<double>(size);
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * size));
}
BENCHMARK(BM_SerializeLargeAccount)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(-1)->Arg(1);

void BM_ParseLargeAccount(benchmark::State& st) {
  auto& b = Shared();
  std::string json = state::WriteGameInfoJson(*b.account);
  for (auto _ : st) benchmark::DoNotOptimize(state::ReadGameInfoJson(json).get());
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * json.size()));
}
BENCHMARK(BM_ParseLargeAccount)->Unit(benchmark::kMillisecond);

void BM_KeyDerivation(benchmark::State& st) {
  for (auto _ : st) {
    state::SaveCipher cipher(state::SaveKeys{std::string(32, 'k'), "27182818"});
    benchmark::DoNotOptimize(cipher.Seal("x"));
  }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

}  // namespace
