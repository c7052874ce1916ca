/*
 * Runs engine::Storage against a real temporary folder and checks path refusal, links, atomic
 * writes, backups, appends, moves, probing and the folder lock. The fixture supplies a streaming
 * folder, a persistent path and a file outside both whose text must survive. Storage gets relative
 * paths, while WriteRaw, ReadRaw and Names go straight to the disk, so a result can be checked
 * without trusting the class under test. Two tests lower the file size limit and ignore SIGXFSZ;
 * both settings belong to the whole process and have to be put back before the test goes on.
 */
#include "engine/Storage.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::Storage;

// Named, not anonymous: in a unity batch the fixture would otherwise warn of internal linkage.
namespace storage_test {

// The stream is a temporary that closes at the end of its statement, so the data is readable by
// the time this returns. Parent folders are created on the way.
void WriteRaw(const fs::path& p, const std::string& data) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}

// A file that cannot be opened reads as an empty string, so only a comparison with non-empty text
// proves that the file is there.
std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Names in `dir` (not below it).
std::set<std::string> Names(const fs::path& dir) {
  // A set compares the same whatever order the directory iterator returns the entries in.
  std::set<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// The paths are initialised from tmp, so tmp has to stay the first member; being first it is also
// destroyed last. SetUp creates only the streaming folder. Tests put links into the persistent one
// right after constructing a Storage, and so rely on the constructor having made it.
struct StorageFixture : ::testing::Test {
  testsupport::TempDir tmp;
  fs::path streaming = tmp.path() / "streaming";
  fs::path persistent = tmp.path() / "persistent";
  fs::path outside = tmp.path() / "outside.txt";
  void SetUp() override {
    fs::create_directories(streaming);
    WriteRaw(outside, "keep me");
  }
};

}  // namespace storage_test
using namespace storage_test;

TEST_F(StorageFixture, RefusesPathsThatLeaveTheirRoot) {
  Storage storage(streaming, persistent);
  WriteRaw(streaming / "ok.txt", "x");
  // The list mixes paths that climb out or are absolute with ones that would stay inside once
  // resolved, such as "a//b", "./a" and "a/./b". Those are refused too: the rule is about how a
  // path is written, not only about where it ends up.
  const char* bad[] = {"",      "/etc/passwd", "../outside.txt", "a/../../outside.txt", "a//b",  "a/", "./a",
                       "a/./b", "..",          "a\\b",           "C:/windows",          "res/.."};
  for (const char* path : bad) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(storage.ReadFile(path, &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    auto write = storage.WriteFileAtomic(path, "overwritten");
    EXPECT_FALSE(write.ok);
    EXPECT_NE(write.error.find(path), std::string::npos) << write.error;
    EXPECT_FALSE(storage.DeleteRecursive(path).ok);
    EXPECT_FALSE(storage.CreateDirectories(path).ok);
    EXPECT_FALSE(storage.ReadStreaming(path, &error));
    EXPECT_FALSE(storage.Exists(path));
  }
  // The explicit length of 3 keeps the zero byte. Passed as a plain C string the path would stop
  // at "a", which is an acceptable name, so this case cannot be part of the list above.
  std::string nul("a\0b", 3);
  EXPECT_FALSE(storage.WriteFileAtomic(nul, "x").ok);
  EXPECT_EQ(ReadRaw(outside), "keep me");
  EXPECT_TRUE(fs::exists(streaming / "ok.txt"));
  EXPECT_TRUE(storage.ReadStreaming("ok.txt").has_value());
}

TEST_F(StorageFixture, RefusesSymbolicLinksOutOfTheRoot) {
  Storage storage(streaming, persistent);
  // "escape/outside.txt" contains no parent step, so nothing in its text is wrong. Only following
  // the link shows that it leaves the root, hence the expected message about the folder.
  fs::create_directory_symlink(tmp.path(), persistent / "escape");
  fs::create_directory_symlink(tmp.path(), streaming / "escape");
  std::string error;
  EXPECT_FALSE(storage.ReadFile("escape/outside.txt", &error));
  EXPECT_NE(error.find("outside the folder"), std::string::npos) << error;
  EXPECT_FALSE(storage.WriteFileAtomic("escape/outside.txt", "overwritten").ok);
  EXPECT_FALSE(storage.DeleteRecursive("escape/outside.txt").ok);
  EXPECT_FALSE(storage.ReadStreaming("escape/outside.txt"));
  EXPECT_EQ(ReadRaw(outside), "keep me");
}

TEST_F(StorageFixture, WritesReadsAndDeletesPersistentFiles) {
  Storage storage(streaming, persistent);
  // The explicit length carries the data past the embedded zero byte, and \xff never occurs in
  // valid UTF-8. An exact match afterwards shows that contents are handled as bytes, not as text.
  const std::string binary("bin\0ary\xff 中文", 14);
  ASSERT_TRUE(storage.WriteFileAtomic("res/DataTable/表.json", binary).ok);
  EXPECT_TRUE(storage.Exists("res/DataTable"));
  EXPECT_EQ(storage.ReadFile("res/DataTable/表.json").value(), binary);
  // An empty write leaves an existing file of length zero: ReadFile still returns a value, which
  // tells it apart from a missing file.
  ASSERT_TRUE(storage.WriteFileAtomic("res/DataTable/表.json", "").ok);
  EXPECT_EQ(storage.ReadFile("res/DataTable/表.json").value(), "");

  ASSERT_TRUE(storage.CreateDirectories("Archives/archive_0").ok);
  EXPECT_TRUE(fs::is_directory(persistent / "Archives/archive_0"));
  ASSERT_TRUE(storage.DeleteRecursive("res").ok);
  EXPECT_FALSE(storage.Exists("res/DataTable/表.json"));
  EXPECT_TRUE(storage.DeleteRecursive("res").ok) << "a missing path is already deleted";

  std::string error;
  EXPECT_FALSE(storage.ReadFile("res/DataTable/表.json", &error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  EXPECT_FALSE(storage.ReadFile("Archives", &error)) << "a folder is not a file";
  // The target is a folder, so this write must fail; it gives the scan below its unsuccessful
  // case.
  EXPECT_FALSE(storage.WriteFileAtomic("Archives", "x").ok);
  EXPECT_TRUE(fs::is_directory(persistent / "Archives"));
  // No temporary file is left behind, whether the write worked or not.
  for (auto& entry : fs::recursive_directory_iterator(persistent)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(StorageFixture, ReaderNeverSeesAPartlyWrittenFile) {
  Storage storage(streaming, persistent);
  // The two contents differ in both length and letter, so a cut-off file or a mixture of the two
  // equals neither and counts as torn.
  const std::string a(1 << 20, 'a'), b(1 << 19, 'b');
  ASSERT_TRUE(storage.WriteFileAtomic("save.dat", a).ok);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      auto data = storage.ReadFile("save.dat");
      ++reads;
      if (!data || (*data != a && *data != b)) ++torn;
    }
  });
  // Even rounds write b and odd rounds a. The last round is 39, so the file ends as a, which the
  // final check expects.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(storage.WriteFileAtomic("save.dat", i % 2 ? a : b).ok);
  while (reads < 20) std::this_thread::yield();
  // At least 20 reads have finished by now, so a torn count of 0 cannot come from a reader that
  // never got going. The flag has to be set before the join, or the reader would loop for ever.
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(storage.ReadFile("save.dat").value() == a) << "the last write wins";
}

TEST_F(StorageFixture, StreamingAssetsComeFromTheirSource) {
  // A packaged build supplies its own source; the storage only asks it for checked paths.
  struct CountingSource : engine::MemoryFileSource {
    // Counts the calls that reach the source; both overrides add one and then pass on to the
    // memory source.
    int asked = 0;
    bool Exists(std::string_view p) override {
      ++asked;
      return MemoryFileSource::Exists(p);
    }
    std::optional<std::string> Read(std::string_view p) override {
      ++asked;
      return MemoryFileSource::Read(p);
    }
  };
  auto source = std::make_shared<CountingSource>();
  source->Add("theVersion.txt", "manifest");
  CountingSource* raw = source.get();
  Storage storage(source, persistent);

  EXPECT_EQ(storage.ReadStreaming("theVersion.txt").value(), "manifest");
  EXPECT_TRUE(storage.StreamingExists("theVersion.txt"));
  EXPECT_FALSE(storage.Exists("theVersion.txt")) << "streaming assets are not persistent data";
  // The count is compared with a snapshot, since how often the storage asks for one good path is
  // not fixed here. An unchanged count means the path was refused before the source saw it.
  int before = raw->asked;
  EXPECT_FALSE(storage.ReadStreaming("../theVersion.txt"));
  EXPECT_EQ(raw->asked, before);
}

TEST_F(StorageFixture, KeepsThePreviousFileAsOneBackupGeneration) {
  Storage storage(streaming, persistent);
  // The backup path is relative to the persistent folder, like the file's own. With three writes
  // the pair goes from "first" and no backup, to "second" with "first", to "third" with "second";
  // "first" is then gone.
  const engine::WriteOptions keep{.backup = "saves/game.sav.bak"};
  ASSERT_TRUE(storage.WriteFileAtomic("saves/game.sav", "first", keep).ok);
  EXPECT_FALSE(storage.Exists("saves/game.sav.bak")) << "nothing to keep before the first file";
  ASSERT_TRUE(storage.WriteFileAtomic("saves/game.sav", "second", keep).ok);
  EXPECT_EQ(storage.ReadFile("saves/game.sav.bak").value(), "first");
  ASSERT_TRUE(storage.WriteFileAtomic("saves/game.sav", "third", keep).ok);
  EXPECT_EQ(storage.ReadFile("saves/game.sav").value(), "third");
  EXPECT_EQ(storage.ReadFile("saves/game.sav.bak").value(), "second");
  // A write without the option leaves the backup alone.
  ASSERT_TRUE(storage.WriteFileAtomic("saves/game.sav", "fourth").ok);
  EXPECT_EQ(storage.ReadFile("saves/game.sav.bak").value(), "second");
  EXPECT_EQ(Names(persistent / "saves"), (std::set<std::string>{"game.sav", "game.sav.bak"}));

  // A replace that fails after the backup step (the disk is full: a file size limit here) keeps
  // the file; the next write goes on from there and leaves nothing behind.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
  // it lets the write fail with an error that the storage can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Sixteen bytes hold "fourth" but not the 100 bytes written next. Only the soft limit is
  // lowered, because an ordinary process could not raise the hard limit again.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is only stored here and judged after the limit is back, so that a failing check
  // cannot leave the test early with the limit still in place.
  auto full = storage.WriteFileAtomic("saves/game.sav", std::string(100, 'x'), keep);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(full.ok);
  // What the backup holds at this point is not checked. The next write with the option must make
  // it "fourth", the contents that survived the failure.
  EXPECT_EQ(storage.ReadFile("saves/game.sav").value(), "fourth");
  ASSERT_TRUE(storage.WriteFileAtomic("saves/game.sav", "fourth again", keep).ok);
  EXPECT_EQ(storage.ReadFile("saves/game.sav.bak").value(), "fourth");
  ASSERT_TRUE(storage.WriteFileAtomic("saves/game.sav", "fourth", keep).ok);
  EXPECT_EQ(storage.ReadFile("saves/game.sav.bak").value(), "fourth again");
  // The generation the backup replaced is removed in the background: once that has settled, no
  // second name of it is left.
  storage.SettleRemovals();
  EXPECT_EQ(Names(persistent / "saves"), (std::set<std::string>{"game.sav", "game.sav.bak"}));

  // A backup path that is refused, or is the file itself, stops the write before anything changes.
  for (std::string_view bad : {"../outside.txt", "saves/game.sav"}) {
    SCOPED_TRACE(bad);
    auto r = storage.WriteFileAtomic("saves/game.sav", "fifth", {.backup = bad});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(storage.ReadFile("saves/game.sav").value(), "fourth");
  }
  EXPECT_EQ(ReadRaw(outside), "keep me");
}

// Where no thread can be started for it, the replaced backup generation is removed at once.
TEST_F(StorageFixture, TheOldBackupGoesEvenWithoutAThreadForIt) {
  // Linux does not enforce the process limit for root, so the body goes through AsOrdinaryUser.
  // The folder is handed over first, since the body has to write in it.
  testsupport::GiveToOrdinaryUser(tmp.path());
  // The body reports by its returned text: the first step that goes wrong names itself, and an
  // empty string means that all of them held.
  EXPECT_EQ(testsupport::AsOrdinaryUser([&] {
              Storage storage(streaming, persistent);
              // Linux counts threads against this limit, so with both values at 0 an ordinary
              // user's attempt to start one fails.
              const rlimit none{0, 0};
              if (::setrlimit(RLIMIT_NPROC, &none) != 0) return std::string("the limit cannot be set");
              for (const char* text : {"one", "two", "three"})
                if (!storage.WriteFileAtomic("game.sav", text, {.backup = "game.sav.bak"}))
                  return std::string("a write failed");
              if (storage.ReadFile("game.sav.bak").value_or("") != "two") return std::string("wrong backup");
              // SettleRemovals is not called here. After "one", "two", "three" the backup is
              // "two", and "one" must already be gone when the last write returns.
              if (Names(persistent) != std::set<std::string>{"game.sav", "game.sav.bak"})
                return std::string("something is left beside the file and its backup");
              return std::string();
            }),
            "");
}

TEST_F(StorageFixture, TemporaryNamesAreFreshFilesNeverLinks) {
  Storage storage(streaming, persistent);
  ASSERT_TRUE(storage.WriteFileAtomic("save.dat", "old").ok);
  // Links and files at the names the next writes would take: every one points out of the folder.
  for (int n = 0; n < 300; ++n) {
    const std::string tail = std::to_string(::getpid()) + "-" + std::to_string(n);
    // The two kinds of link catch different damage. Writing through the first would create a
    // "planted" file, and writing through the second would overwrite outside.txt; both are checked
    // below.
    fs::create_symlink(tmp.path() / ("planted" + std::to_string(n)), persistent / (".save.dat.tmp" + tail));
    fs::create_symlink(outside, persistent / (".save.dat.bak.tmp" + tail));
  }
  // A leftover of the same number-dash-number shape, but not made from this process's id. The
  // writes leave it alone and RemoveTemporaries has to clear it later.
  WriteRaw(persistent / ".save.dat.tmp1-1", "stale");
  ASSERT_TRUE(storage.WriteFileAtomic("save.dat", "new", {.backup = "save.dat.bak"}).ok);
  ASSERT_TRUE(storage.WriteFileAtomic("save.dat", "newer", {.backup = "save.dat.bak"}).ok);
  EXPECT_EQ(storage.ReadFile("save.dat").value(), "newer");
  EXPECT_EQ(storage.ReadFile("save.dat.bak").value(), "new");
  EXPECT_EQ(ReadRaw(outside), "keep me");
  for (int n = 0; n < 300; ++n) EXPECT_FALSE(fs::exists(tmp.path() / ("planted" + std::to_string(n))));

  // Clearing the temporaries of one file removes the links themselves and nothing of other files;
  // only under the folder's lock, since another game's writes would be in flight otherwise.
  WriteRaw(persistent / ".save.dat.tmpfile", "not a temporary name");
  // Matching the prefix ".save.dat.tmp" alone would take this file and the one above. Only names
  // that go on with number, dash, number right after the prefix belong to "save.dat".
  WriteRaw(persistent / ".save.dat.tmpx.tmp1-2", "a temporary of \"save.dat.tmpx\"");
  auto unlocked = storage.RemoveTemporaries("save.dat");
  EXPECT_FALSE(unlocked.ok);
  EXPECT_NE(unlocked.error.find("not locked"), std::string::npos) << unlocked.error;
  // The refusal has to come before the first removal, so the stale file is still there.
  EXPECT_TRUE(fs::exists(persistent / ".save.dat.tmp1-1"));
  ASSERT_TRUE(storage.LockFolder().ok);
  ASSERT_TRUE(storage.RemoveTemporaries("save.dat").ok);
  // The backup's temporaries carry the backup's own name, so clearing those of "save.dat" does not
  // reach them and a second call is needed.
  ASSERT_TRUE(storage.RemoveTemporaries("save.dat.bak").ok);
  EXPECT_EQ(Names(persistent), (std::set<std::string>{"save.dat", "save.dat.bak", ".save.dat.tmpfile",
                                                      ".save.dat.tmpx.tmp1-2", Storage::kLockFile}));
  EXPECT_EQ(ReadRaw(outside), "keep me");
  // A folder that does not exist holds no temporaries, so this counts as success, just as deleting
  // a missing path does.
  EXPECT_TRUE(storage.RemoveTemporaries("no/such/folder/file").ok);
}

TEST_F(StorageFixture, AppendAddsWholePiecesInsideTheFolder) {
  Storage storage(streaming, persistent);
  // Neither the file nor its folder exists yet; the first append creates both.
  ASSERT_TRUE(storage.AppendFile("logs/events.jsonl", "{\"a\":1}\n").ok);
  ASSERT_TRUE(storage.AppendFile("logs/events.jsonl", "{\"b\":\"中文\"}\n").ok);
  EXPECT_EQ(storage.ReadFile("logs/events.jsonl").value(), "{\"a\":1}\n{\"b\":\"中文\"}\n");

  fs::create_directory_symlink(tmp.path(), persistent / "escape");
  // This link stays inside the persistent folder and is still refused below: AppendFile does not
  // write through a link in the last place of the path, wherever it leads.
  fs::create_symlink(persistent / "logs/events.jsonl", persistent / "alias.jsonl");
  fs::create_directories(persistent / "folder");
  for (std::string_view bad : {"../outside.txt", "escape/outside.txt", "alias.jsonl", "folder", ""}) {
    SCOPED_TRACE(bad);
    auto r = storage.AppendFile(bad, "x");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_EQ(ReadRaw(outside), "keep me");
  EXPECT_EQ(storage.ReadFile("logs/events.jsonl").value(), "{\"a\":1}\n{\"b\":\"中文\"}\n");

  // An append the disk cannot take (a file size limit here) fails and leaves no part behind.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // The file holds 8 + 15 = 23 bytes, so 41 of the 200 new ones would still fit under 64. The
  // append can therefore fail halfway, and the part already written has to be taken back.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto r = storage.AppendFile("logs/events.jsonl", std::string(200, 'z'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(storage.ReadFile("logs/events.jsonl").value(), "{\"a\":1}\n{\"b\":\"中文\"}\n");
}

TEST_F(StorageFixture, MoveNeverReplacesAFile) {
  Storage storage(streaming, persistent);
  ASSERT_TRUE(storage.WriteFileAtomic("a.sav", "a").ok);
  ASSERT_TRUE(storage.WriteFileAtomic("b.sav", "b").ok);
  ASSERT_TRUE(storage.MoveFile("a.sav", "a.sav.bad.1").ok);
  EXPECT_FALSE(storage.Exists("a.sav"));
  EXPECT_EQ(storage.ReadFile("a.sav.bad.1").value(), "a");

  // A plain POSIX rename would silently replace the target, so both files are read back after the
  // refusal.
  auto taken = storage.MoveFile("b.sav", "a.sav.bad.1");
  EXPECT_FALSE(taken.ok);
  EXPECT_NE(taken.error.find("exists"), std::string::npos) << taken.error;
  EXPECT_EQ(storage.ReadFile("b.sav").value(), "b");
  EXPECT_EQ(storage.ReadFile("a.sav.bad.1").value(), "a");
  EXPECT_FALSE(storage.MoveFile("missing.sav", "c.sav").ok);
  EXPECT_FALSE(storage.MoveFile("b.sav", "../outside.txt").ok);
  EXPECT_EQ(ReadRaw(outside), "keep me");
}

TEST_F(StorageFixture, MovingAsideNeverReplacesAndGivesEveryFileANameOfItsOwn) {
  Storage storage(streaming, persistent);
  std::set<std::string> names;
  // The same name is written and moved aside four times in quick succession, so a time stamp alone
  // could not keep the new names apart.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(storage.WriteFileAtomic("store.json", "copy " + std::to_string(i)).ok);
    std::string aside;
    ASSERT_TRUE(storage.MoveAside("store.json", ".bad", &aside).ok);
    // rfind with position 0 is a starts-with test. What follows the prefix is left open, so the
    // file is read back through the name that MoveAside returned.
    EXPECT_EQ(aside.rfind("store.json.bad.", 0), 0u) << aside;
    EXPECT_EQ(storage.ReadFile(aside).value(), "copy " + std::to_string(i));
    names.insert(aside);
  }
  EXPECT_EQ(names.size(), 4u) << "four in one second still get four names";
  // A folder goes aside whole.
  WriteRaw(persistent / "folder.json" / "inner.txt", "inner");
  std::string aside;
  ASSERT_TRUE(storage.MoveAside("folder.json", ".bad", &aside).ok);
  // The returned name is relative to the persistent folder, for a folder as for a file.
  EXPECT_EQ(ReadRaw(persistent / aside / "inner.txt"), "inner");
  EXPECT_FALSE(storage.MoveAside("missing.json", ".bad", &aside).ok);
}

TEST_F(StorageFixture, ProbeTellsAMissingFileFromOneThatCannotBeReached) {
  Storage storage(streaming, persistent);
  ASSERT_TRUE(storage.WriteFileAtomic("a/file.txt", "x").ok);
  fs::create_directories(persistent / "folder");
  fs::create_directory_symlink(tmp.path(), persistent / "linked");
  fs::create_symlink(persistent / "a" / "file.txt", persistent / "inner-link.txt");
  // The link's target does not exist, but the name itself is taken. Probe therefore answers Other
  // and not Missing, which would suggest that the name is free.
  fs::create_symlink(persistent / "nothing", persistent / "dangling");
  struct Case {
    const char* path;
    engine::FileState state;
  } cases[] = {
      {"a/file.txt", engine::FileState::File},
      {"missing.txt", engine::FileState::Missing},
      {"a/missing/deeper.txt", engine::FileState::Missing},
      {"folder", engine::FileState::Folder},
      {"linked/outside.txt", engine::FileState::Refused},
      {"../outside.txt", engine::FileState::Refused},
      {"inner-link.txt", engine::FileState::File},
      {"dangling", engine::FileState::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::FileProbe probe = storage.Probe(c.path);
    EXPECT_EQ(probe.state, c.state);
    // Comparing the two truth values tests both directions: File, Folder and Missing come without
    // an error text, and Refused and Other must have one.
    EXPECT_EQ(probe.error.empty(), c.state == engine::FileState::File || c.state == engine::FileState::Folder ||
                                       c.state == engine::FileState::Missing)
        << probe.error;
  }
}

TEST_F(StorageFixture, OneStorageAtATimeHoldsTheFolderAndALockedOutOneWritesNothing) {
  // Held by pointer so that the test can end this storage, and with it the lock, before the third
  // one tries.
  auto first = std::make_unique<Storage>(streaming, persistent);
  ASSERT_TRUE(first->LockFolder().ok);
  ASSERT_TRUE(first->WriteFileAtomic("kept.txt", "first").ok);
  {
    // Both objects live in one process. A lock owned by the process, as POSIX record locks are,
    // would let the second one in.
    Storage second(streaming, persistent);
    auto locked = second.LockFolder();
    EXPECT_FALSE(locked.ok);
    // It is the failed attempt that turns writing off. Other tests here write through storages
    // that never asked for the lock.
    EXPECT_TRUE(second.LockedOut());
    EXPECT_NE(locked.error.find("in use by another running game"), std::string::npos) << locked.error;
    EXPECT_NE(locked.error.find(std::to_string(::getpid())), std::string::npos) << "names the holder";
    // It reads, but writes, moves and deletes nothing.
    EXPECT_EQ(second.ReadFile("kept.txt").value(), "first");
    EXPECT_FALSE(second.WriteFileAtomic("kept.txt", "second").ok);
    EXPECT_FALSE(second.AppendFile("kept.txt", "second").ok);
    EXPECT_FALSE(second.MoveFile("kept.txt", "moved.txt").ok);
    EXPECT_FALSE(second.MoveAside("kept.txt", ".bad").ok);
    EXPECT_FALSE(second.DeleteRecursive("kept.txt").ok);
    EXPECT_FALSE(second.CreateDirectories("new").ok);
    EXPECT_FALSE(second.RemoveTemporaries("kept.txt").ok);
  }
  EXPECT_EQ(ReadRaw(persistent / "kept.txt"), "first");
  EXPECT_EQ(Names(persistent), (std::set<std::string>{"kept.txt", Storage::kLockFile}));
  first.reset();  // the lock goes with its storage
  Storage third(streaming, persistent);
  EXPECT_TRUE(third.LockFolder().ok);
  EXPECT_TRUE(third.Locked());
}

TEST_F(StorageFixture, TheLockHoldsAgainstAnotherProcess) {
  // The child reports on ready once it has tried for the lock, and waits on done until the parent
  // has tried too.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Storage holder(streaming, persistent);
    // An expectation that fails in the child would not reach the parent's test result, so the
    // outcome travels as one letter.
    const char ok = holder.LockFolder().ok ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    char wait;
    (void)!::read(done[0], &wait, 1);  // holds the lock until the parent has tried
    ::_exit(0);
  }
  char ok = 0;
  // Blocks until the child has answered, so the parent's attempt cannot come first.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  Storage mine(streaming, persistent);
  auto locked = mine.LockFolder();
  EXPECT_FALSE(locked.ok);
  EXPECT_TRUE(mine.LockedOut());
  // The message must name the child, which holds the lock, and not the process that asks.
  EXPECT_NE(locked.error.find(std::to_string(child)), std::string::npos) << locked.error;
  (void)!::write(done[1], "x", 1);
  int status = 0;
  // The child leaves through _exit, which runs no destructors, so its Storage never releases the
  // lock itself; the end of the process does. Waiting for that end makes the next attempt certain
  // to come after it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Once that process has gone, the folder is free again.
  Storage after(streaming, persistent);
  EXPECT_TRUE(after.LockFolder().ok);
}

// A user folder that is itself a link (the player keeps it on another disk) is followed: the
// storage works in the folder the link names; links inside it that lead out are refused.
TEST_F(StorageFixture, AUserFolderThatIsALinkIsFollowed) {
  const fs::path real = tmp.path() / "elsewhere";
  fs::create_directories(real);
  fs::create_directory_symlink(real, tmp.path() / "linked-user");
  Storage storage(streaming, tmp.path() / "linked-user");
  ASSERT_TRUE(storage.LockFolder().ok);
  ASSERT_TRUE(
      storage
          .WriteFileAtomic("Archives/archive_0/GameInfo.sav", "save", {.backup = "Archives/archive_0/GameInfo.sav.bak"})
          .ok);
  // Read through the real folder and not through the link, which shows that the file landed in the
  // link's target.
  EXPECT_EQ(ReadRaw(real / "Archives/archive_0/GameInfo.sav"), "save");
  EXPECT_EQ(storage.Probe("Archives/archive_0/GameInfo.sav").state, engine::FileState::File);
  EXPECT_TRUE(fs::exists(real / Storage::kLockFile));
}
