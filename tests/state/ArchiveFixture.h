/*
 * Gives a save-file test a throwaway folder tree with storage, preferences and an archive manager
 * on top of it, and records log lines for the test to search. The constructor makes the folders,
 * locks the storage, and only then builds the preferences and the manager that depend on it.
 * Managers from MakeArchive share that storage, those preferences and the clock in serverTime_, so
 * a second one reads what the first one wrote. The destructor deletes the tree.
 */
#pragma once
// A persistent folder of its own, preferences and an archive manager wired to them, and
// a capture of the log, for the save-file tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "state/save/ArchiveManager.h"
#include "tests/support/ContentFiles.h"

namespace state::testing {

inline const std::string kTestSaveKey = "test save key: 32 bytes long...!";
inline const std::string kOtherSaveKey = "another save key, 32 bytes long!";
inline constexpr const char* kTestPassword = "31415926";  // the password saves of earlier builds use
inline constexpr uint32_t kTestIterations = 1000;         // the smallest accepted: keeps tests quick

inline SaveKeys TestKeys() { return SaveKeys{kTestSaveKey, kTestPassword, kTestIterations}; }
inline ArchiveSettings TestSettings() {
  ArchiveSettings s;
  s.saveKey = kTestSaveKey;
  s.password = kTestPassword;
  s.kdfIterations = kTestIterations;
  return s;
}

class LogCapture {
 public:
  LogCapture() {
    // The callback captures nothing, so it can be passed as a plain function; the object reaches
    // it through the void pointer.
    engine::log::SetTestSink(
        [](engine::log::Level, std::string_view m, void* self) {
          auto* c = static_cast<LogCapture*>(self);
          std::lock_guard lock(c->mutex_);
          c->lines_.emplace_back(m);
        },
        this);
  }
  ~LogCapture() { engine::log::SetTestSink(nullptr, nullptr); }
  bool Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

class ArchiveFixture : public ::testing::Test {
 protected:
  ArchiveFixture() {
    // Process id and counter together keep folders apart, both between tests of one run and
    // between test programs running side by side.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("ruincity-state-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "streaming");
    storage_ = std::make_unique<engine::Storage>(root_ / "streaming", root_ / "data");
    // As the game does: the folder is this test's, so its stale temporaries may be cleared.
    EXPECT_TRUE(storage_->LockFolder().ok);
    prefs_ = std::make_unique<engine::Prefs>(*storage_);
    archive_ = MakeArchive("2.0.0");
  }
  ~ArchiveFixture() override {
    std::error_code ec;
    // A test can end with the folder locked down, and its entries could not be deleted then. The
    // error code keeps the destructor from throwing.
    std::filesystem::permissions(SaveDir(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }

  std::unique_ptr<ArchiveManager> MakeArchive(const std::string& version, const std::string& saveKey = kTestSaveKey) {
    auto a = std::make_unique<ArchiveManager>();
    ArchiveSettings s = TestSettings();
    s.saveKey = saveKey;
    s.versionText = version;
    // The clock is read at each call, so a manager must not outlive the fixture.
    s.serverTime = [this] { return serverTime_; };
    a->Configure(*storage_, prefs_.get(), s);
    a->Init();
    return a;
  }

  std::filesystem::path DataDir() const { return root_ / "data"; }
  std::filesystem::path SaveDir() const { return DataDir() / "Archives" / "archive_0"; }
  std::filesystem::path MainFile() const { return SaveDir() / "GameInfo.sav"; }
  std::filesystem::path BackupFile() const { return SaveDir() / "GameInfo.sav.bak"; }

  static std::string ReadAll(const std::filesystem::path& p) { return testsupport::ReadText(p); }
  static void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Names in the save folder that start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(SaveDir(), ec)) {
      auto n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
  }

  std::filesystem::path root_;
  // Members are destroyed in reverse, so the manager goes before the preferences and storage it
  // was given.
  std::unique_ptr<engine::Storage> storage_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::unique_ptr<ArchiveManager> archive_;
  int64_t serverTime_ = 1767225600;
  // Built before the constructor body runs, so it also catches what the first manager logs in
  // Init.
  LogCapture log_;
};

}  // namespace state::testing
