/*
 * Checks the life of a save file: writing, loading, falling back to the backup, moving damaged
 * files aside, refusing files that must stay as they are, and reporting failed writes. The tests
 * usually save a sample account through the manager, then change the file, the folder or the
 * process limits, load again and compare bytes, log lines and the load result. Two saves in a row
 * are the usual start, because the first leaves no backup. Tests that change permissions, limits
 * or process-wide settings put them back before they go on. The last ones work on the cipher and
 * the shipped settings directly.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "ArchiveFixture.h"
#include "EarlierBuildSave.h"
#include "SampleAccount.h"
#include "core/ConstantVal.h"
#include "core/CryptoSettings.h"
#include "state/RoleManager.h"
#include "state/save/RecordCompare.h"
#include "state/save/SaveCodec.h"
#include "state/save/SaveNotices.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"

namespace state {
namespace {

using testing::ArchiveFixture;

class ArchiveTest : public ArchiveFixture {};

TEST_F(ArchiveTest, SaveThenLoadGivesTheSameAccountAndKeepsABackup) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  EXPECT_TRUE(log_.Contains("保存成功"));
  // Save writes the version and time into the account it is given, so the comparison with the
  // loaded account below covers them too.
  EXPECT_EQ(g->versionName, "2.0.0");
  EXPECT_EQ(g->saveTime, serverTime_);
  ASSERT_TRUE(std::filesystem::exists(MainFile()));
  EXPECT_FALSE(std::filesystem::exists(BackupFile()));
  const std::string first = ReadAll(MainFile());

  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.source, LoadSource::Main);
  std::string diff;
  EXPECT_TRUE(RecordsEqual(*g, *loaded.info, &diff)) << diff;

  // The second save keeps the first file as the backup; the payloads agree while the
  // server time stands still, though every file has its own nonce.
  ASSERT_TRUE(archive_->Save(*g));
  EXPECT_EQ(ReadAll(BackupFile()), first);
  const std::string second = ReadAll(MainFile());
  EXPECT_NE(second, first);
  // The files differ in their bytes, so they are compared after decryption. A separate manager
  // does it, which shows that nothing remembered by the writer is needed.
  auto reader = MakeArchive("2.0.0");
  EXPECT_EQ(WriteGameInfoJson(*reader->ReadFileContent(first)), WriteGameInfoJson(*reader->ReadFileContent(second)));
  // The password never appears in the file.
  EXPECT_EQ(second.find(testing::kTestPassword), std::string::npos);
  // Nothing is left behind but the file and its backup.
  EXPECT_EQ(FilesStartingWith(".").size(), 0u);
}

// A first start makes an account in memory only. Without a file there is also nothing to move
// aside, and the log must not claim so.
TEST_F(ArchiveTest, NoFileMeansANewPlayerAndNothingOnDisk) {
  RoleManager role;
  role.Init(*archive_);
  EXPECT_TRUE(role.initOk);
  EXPECT_TRUE(role.newPlayer);
  ASSERT_NE(role.CurGameInfo, nullptr);
  EXPECT_EQ(role.CurGameInfo->singleGameData, nullptr);
  EXPECT_FALSE(std::filesystem::exists(MainFile()));
  EXPECT_FALSE(log_.Contains("moved aside"));
}

TEST_F(ArchiveTest, VersionGateKeepsNewSavesAndDiscardsOldOnesWithEveryPreferenceKey) {
  struct Case {
    // The parts weigh 1000, 100 and 10: "1.9.9" gives 1000 + 900 + 90 = 1990 and is discarded,
    // while "1.10.0" gives 1000 + 1000 = 2000 and is kept, as is "2". Missing, empty and
    // non-numeric versions are discarded.
    std::optional<std::string> version;
    bool kept;
  } cases[] = {
      {"2.0.0", true}, {"1.9.9", false}, {"1.10.0", true},      {"2.3.1", true}, {"2", true},      {"2.0", true},
      {"1.9", false},  {"", false},      {std::nullopt, false}, {"abc", false},  {"1.9.10", true},  // weighted, not
                                                                                                    // compared part by
                                                                                                    // part: 1000 + 900
                                                                                                    // + 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version.value_or("<null>"));
    // Files moved aside by the previous case would otherwise be counted again below, where exactly
    // one is expected.
    std::filesystem::remove_all(SaveDir());
    prefs_->SetString("key_finishStartStory", "1");
    prefs_->SetFloat("musicVolume", 0.3f);
    ASSERT_TRUE(prefs_->Save());

    auto g = testing::MakeSampleAccount();
    // This save creates the folder. It also stamps "0.0.0" into the account, so the case's version
    // has to be set afterwards and the file written past Save.
    auto writer = MakeArchive("0.0.0");
    ASSERT_TRUE(writer->Save(*g));
    // Write the stored version text as an older build would have.
    g->versionName = c.version;
    const std::string bytes(writer->MakeFileContent(*g));
    WriteAll(MainFile(), bytes);

    RoleManager role;
    role.Init(*archive_);
    ASSERT_NE(role.CurGameInfo, nullptr);
    EXPECT_EQ(role.newPlayer, !c.kept);
    if (c.kept) {
      EXPECT_NE(role.CurGameInfo->singleGameData, nullptr);
      EXPECT_TRUE(prefs_->HasKey("key_finishStartStory"));
      EXPECT_TRUE(std::filesystem::exists(MainFile()));
    } else {
      EXPECT_EQ(role.CurGameInfo->singleGameData, nullptr);
      EXPECT_TRUE(role.CurGameInfo->itemList.empty());
      EXPECT_FALSE(prefs_->HasKey("key_finishStartStory"));
      EXPECT_FALSE(prefs_->HasKey("musicVolume"));
      // The keys are gone from the stored file too.
      engine::Prefs reread(*storage_);
      EXPECT_FALSE(reread.HasKey("key_finishStartStory"));
      // The old account is moved aside, not deleted, and its backup with it.
      EXPECT_FALSE(std::filesystem::exists(MainFile()));
      EXPECT_FALSE(std::filesystem::exists(BackupFile()));
      auto aside = FilesStartingWith("GameInfo.sav.old.");
      ASSERT_EQ(aside.size(), 1u);
      // The name carries a varying ending, so the file is found by its prefix and identified by
      // its bytes.
      EXPECT_EQ(ReadAll(SaveDir() / aside[0]), bytes);
    }
  }
}

enum class Damage { Truncated, HeaderBitFlipped, PayloadBitFlipped, WrongKey, NotASave, Empty, BadPayload };

std::string DamageName(const ::testing::TestParamInfo<std::tuple<Damage, bool>>& info) {
  // The enumerator's value is the index, so the names must stay in the order of Damage. WrongKey
  // with true becomes "WrongKeyWithBackup"; test names may hold no spaces or dashes.
  static const char* names[] = {"Truncated", "HeaderBitFlipped", "PayloadBitFlipped", "WrongKey", "NotASave",
                                "Empty",     "BadPayload"};
  return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
         (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
}

class DamagedSaveTest : public ArchiveFixture, public ::testing::WithParamInterface<std::tuple<Damage, bool>> {};

// The second save turns the first file into the backup. The two nicknames then tell which file an
// account was loaded from.
TEST_P(DamagedSaveTest, IsMovedAsideAndTheBackupUsedWhenGood) {
  auto [damage, withBackup] = GetParam();
  auto older = testing::MakeSampleAccount();
  older->nickName = "from the backup";
  auto newer = testing::MakeSampleAccount();
  newer->nickName = "from the main file";
  ASSERT_TRUE(archive_->Save(*older));
  ASSERT_TRUE(archive_->Save(*newer));
  if (!withBackup) std::filesystem::remove(BackupFile());

  std::string bytes = ReadAll(MainFile());
  switch (damage) {
    case Damage::Truncated: bytes.resize(bytes.size() - 100); break;
    case Damage::HeaderBitFlipped: bytes[20] ^= 0x01; break;  // the salt: another key
    case Damage::PayloadBitFlipped: bytes[bytes.size() / 2] ^= 0x10; break;
    // A well-formed file sealed under another save key: its header reads normally and only the
    // decryption fails.
    case Damage::WrongKey: bytes = MakeArchive("2.0.0", testing::kOtherSaveKey)->MakeFileContent(*newer); break;
    case Damage::NotASave: bytes = "{\"format\":1,\"GameInfo\":{}}"; break;
    case Damage::Empty: bytes.clear(); break;
    // Sealed with the right keys, so it decrypts; the fault only shows when the account is read
    // from the JSON, where the role id is a word.
    case Damage::BadPayload: {
      SaveCipher cipher(testing::TestKeys());
      bytes = cipher.Seal("{\"format\":1,\"GameInfo\":{\"roleId\":\"seven\"}}");
      break;
    }
  }
  WriteAll(MainFile(), bytes);

  RoleManager role;
  role.Init(*archive_);
  ASSERT_NE(role.CurGameInfo, nullptr);
  if (withBackup) {
    EXPECT_FALSE(role.newPlayer);
    EXPECT_EQ(role.CurGameInfo->nickName, "from the backup");
    EXPECT_TRUE(log_.Contains("from its backup"));
  } else {
    EXPECT_TRUE(role.newPlayer);
    EXPECT_EQ(role.CurGameInfo->singleGameData, nullptr);
    EXPECT_TRUE(log_.Contains("new account"));
  }
  // The damaged file is kept, byte for byte, under a ".bad" name.
  EXPECT_FALSE(std::filesystem::exists(MainFile()));
  auto bad = FilesStartingWith("GameInfo.sav.bad.");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(ReadAll(SaveDir() / bad[0]), bytes);
  EXPECT_TRUE(log_.Contains("moved aside"));

  // Later saves never touch it.
  ASSERT_TRUE(archive_->Save(*role.CurGameInfo));
  ASSERT_TRUE(archive_->Save(*role.CurGameInfo));
  EXPECT_EQ(ReadAll(SaveDir() / bad[0]), bytes);
  EXPECT_EQ(archive_->Load().source, LoadSource::Main);
}

// Seven kinds of damage, with and without a backup, make 14 tests.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveTest,
                         ::testing::Combine(::testing::Values(Damage::Truncated, Damage::HeaderBitFlipped,
                                                              Damage::PayloadBitFlipped, Damage::WrongKey,
                                                              Damage::NotASave, Damage::Empty, Damage::BadPayload),
                                            ::testing::Bool()),
                         DamageName);

// Both files are lost, so there is no account, and each is kept under its own prefix.
// "GameInfo.sav.bad." does not match the backup's "GameInfo.sav.bak.bad.", so the two counts are
// separate.
TEST_F(ArchiveTest, UnreadableBackupIsMovedAsideToo) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  ASSERT_TRUE(archive_->Save(*g));
  WriteAll(MainFile(), "garbage");
  WriteAll(BackupFile(), "more garbage");
  auto loaded = archive_->Load();
  EXPECT_EQ(loaded.info, nullptr);
  EXPECT_EQ(loaded.movedAside.size(), 2u);
  EXPECT_EQ(FilesStartingWith("GameInfo.sav.bad.").size(), 1u);
  EXPECT_EQ(FilesStartingWith("GameInfo.sav.bak.bad.").size(), 1u);
}

// A missing main file is not a new player as long as a backup exists. Two saves are needed to have
// one.
TEST_F(ArchiveTest, MissingMainFileFallsBackToTheBackup) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  ASSERT_TRUE(archive_->Save(*g));
  std::filesystem::remove(MainFile());
  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.source, LoadSource::Backup);
}

// Every file in the save folder with its bytes (what a load must leave as it was).
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    out[e.path().filename().string()] = e.is_regular_file() ? testsupport::ReadText(e.path()) : "<folder>";
  return out;
}

// What start-up does with a load that stopped: no account, nothing written, nothing saved over.
std::string StoppedAndUntouched(ArchiveManager& archive, LoadStop::Kind kind, const std::string& reasonPart) {
  RoleManager role;
  auto error = role.LoadAccount(archive);
  if (!error) return "the load did not stop";
  if (role.CurGameInfo) return "an account was made";
  const auto& stop = archive.LastLoad().stop;
  if (!stop || stop->kind != kind) return "wrong kind of stop: " + *error;
  if (error->find(reasonPart) == std::string::npos) return "the reason lacks \"" + reasonPart + "\": " + *error;
  if (!archive.LastLoad().movedAside.empty()) return "a file was moved aside";
  // This really tries to overwrite the file. Save has to refuse while the stop stands, and callers
  // compare the folder or file afterwards to see that it did.
  if (archive.Save(*testing::MakeSampleAccount())) return "a save went over the file";
  return {};
}

// Each block sets up one obstacle, checks the stop and takes the obstacle away again, so the next
// block starts from the same main file and backup.
TEST_F(ArchiveTest, ASaveThatCannotBeReadStopsTheLoadAndNothingIsWritten) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  ASSERT_TRUE(archive_->Save(*g));
  const auto before = FolderBytes(SaveDir());

  {
    SCOPED_TRACE("a folder where the save should be");
    std::filesystem::rename(MainFile(), root_ / "kept.sav");
    // The inner folder gives the obstacle some content, whose survival is checked after the load
    // and the attempted save.
    std::filesystem::create_directories(MainFile() / "inside");
    EXPECT_EQ(StoppedAndUntouched(*archive_, LoadStop::Kind::Unreadable, "folder"), "");
    EXPECT_TRUE(std::filesystem::is_directory(MainFile() / "inside"));
    EXPECT_TRUE(FilesStartingWith("GameInfo.sav.bad").empty());
    std::filesystem::remove_all(MainFile());
    std::filesystem::rename(root_ / "kept.sav", MainFile());
  }
  {
    SCOPED_TRACE("a save this user may not read");
    std::filesystem::permissions(MainFile(), std::filesystem::perms::none);
    testsupport::GiveToOrdinaryUser(root_);
    // Permission bits do not hold back the superuser, so the load runs with an ordinary user's
    // rights. Storage and manager are built inside the call, so their own file access has those
    // rights too.
    EXPECT_EQ(testsupport::AsOrdinaryUser([&] {
                auto own = std::make_unique<engine::Storage>(root_ / "streaming", root_ / "data");
                auto a = std::make_unique<ArchiveManager>();
                ArchiveSettings settings = testing::TestSettings();
                settings.versionText = "2.0.0";
                a->Configure(*own, nullptr, settings);
                return StoppedAndUntouched(*a, LoadStop::Kind::Unreadable, "Permission denied");
              }),
              "");
    // The file must be readable again before its bytes can be compared with the snapshot.
    std::filesystem::permissions(MainFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(FolderBytes(SaveDir()), before);
  }
  {
    SCOPED_TRACE("a save folder that cannot be searched");
    // Read without execute on a folder lets its names be listed, but the files in it cannot be
    // reached. That must not be taken for a missing save, which would start a new account.
    std::filesystem::permissions(SaveDir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testsupport::AsOrdinaryUser([&] {
                engine::Storage own(root_ / "streaming", root_ / "data");
                ArchiveManager a;
                ArchiveSettings settings = testing::TestSettings();
                a.Configure(own, nullptr, settings);
                return StoppedAndUntouched(a, LoadStop::Kind::Unreadable, "Permission denied");
              }),
              "");
    std::filesystem::permissions(SaveDir(), std::filesystem::perms::owner_all);
    EXPECT_EQ(FolderBytes(SaveDir()), before);
  }
  {
    SCOPED_TRACE("Archives is a link out of the user folder");
    // The files themselves stay intact and readable; only the place the link leads to, outside the
    // data folder, is the reason to refuse.
    std::filesystem::rename(DataDir() / "Archives", root_ / "elsewhere");
    std::filesystem::create_directory_symlink(root_ / "elsewhere", DataDir() / "Archives");
    EXPECT_EQ(StoppedAndUntouched(*archive_, LoadStop::Kind::Unreadable, "outside the folder"), "");
    EXPECT_EQ(FolderBytes(root_ / "elsewhere" / "archive_0"), before);
    // This removes the link and not the folder it points to, which is then moved back into place.
    std::filesystem::remove(DataDir() / "Archives");
    std::filesystem::rename(root_ / "elsewhere", DataDir() / "Archives");
  }
  // Once the file can be read again, it loads as it was.
  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.source, LoadSource::Main);
  // The same manager stopped before. A load that works clears the stop, so saving is possible
  // again.
  EXPECT_FALSE(loaded.stop);
}

// These files are not damaged but foreign to this build or its settings. Moving them aside or
// saving over them would cost the player an account another build can still open, so the load
// stops and the bytes stay.
TEST_F(ArchiveTest, ASaveFromANewerBuildOrOtherSettingsIsLeftAsItIs) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  const std::string good = ReadAll(MainFile());
  struct Case {
    const char* name;
    // A function, so the bytes are made when the case runs, from the good file or the account.
    std::function<std::string()> bytes;
    const char* mentions;
  } cases[] = {
      {"envelope 2",
       [&] {
         std::string b = good;
         // Header positions used here: byte 4 starts the envelope version, byte 8 the key
         // derivation and byte 12 the four-byte round count, lowest byte first.
         b[4] = 2;
         return b;
       },
       "envelope version 2"},
      {"a key derivation of a newer build (as earlier builds see this build's)",
       [&] {
         std::string b = good;
         b[8] = 3;
         return b;
       },
       "unknown key derivation"},
      {"a save of this build whose header claims the old derivation",
       [&] {
         std::string b = good;
         // This build writes a round count of 0. Read as the old derivation, that 0 does not match
         // the configured 1000.
         b[8] = 1;
         return b;
       },
       "0 key derivation rounds"},
      {"an earlier build's save with its round count edited",
       [&] {
         std::string b =
             testing::SealAsEarlierBuilds(WriteGameInfoJson(*g), testing::kTestPassword, testing::kTestIterations);
         // Bytes ff ff ff 7f, lowest first, make 0x7fffffff = 2147483647, the number the message
         // must show.
         b[12] = b[13] = b[14] = static_cast<char>(0xff);
         b[15] = 0x7f;
         return b;
       },
       "2147483647 key derivation rounds"},
      {"an earlier build's save under other rounds",
       [&] { return testing::SealAsEarlierBuilds(WriteGameInfoJson(*g), testing::kTestPassword, 2000); },
       "2000 key derivation rounds"},
      {"payload format 2",
       [&] {
         // Unlike the header cases, this one opens with the right keys. It is refused because the
         // payload inside names a later format.
         SaveCipher cipher(testing::TestKeys());
         return cipher.Seal("{\"format\":2,\"GameInfo\":{}}");
       },
       "newer than this build"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.bytes();
    WriteAll(MainFile(), bytes);
    // A new manager for each case, so no stop is carried over from the one before.
    auto fresh = MakeArchive("2.0.0");
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(StoppedAndUntouched(*fresh, LoadStop::Kind::Foreign, c.mentions), "");
    // Refused from the header alone: an edited round count costs no derivation.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_EQ(ReadAll(MainFile()), bytes);
    EXPECT_TRUE(FilesStartingWith("GameInfo.sav.bad").empty());
  }
  // The cipher refuses every count but its own before deriving anything.
  SaveCipher cipher(testing::TestKeys());
  std::string edited =
      testing::SealAsEarlierBuilds(WriteGameInfoJson(*g), testing::kTestPassword, testing::kTestIterations);
  // 1000 is 0x03e8, stored as e8 03 00 00. Flipping the lowest bit of the second byte gives 0x02e8
  // = 744 rounds, a believable number that still has to be refused.
  edited[13] ^= 0x01;
  try {
    cipher.Open(edited);
    ADD_FAILURE() << "opened";
  } catch (const SaveFileError& e) {
    EXPECT_EQ(e.fault(), SaveFileFault::OtherSettings);
  }
  // Still zero after the failed call: the count was compared before any key was derived.
  EXPECT_EQ(cipher.derivations(), 0);
}

TEST_F(ArchiveTest, AnEarlierBuildsSaveLoadsAndTheNextSaveIsInTheNewForm) {
  auto g = testing::MakeSampleAccount();
  g->nickName = "from an earlier build";
  const std::string old =
      testing::SealAsEarlierBuilds(WriteGameInfoJson(*g), testing::kTestPassword, testing::kTestIterations);
  // No save has run in this test yet, so the folder does not exist.
  std::filesystem::create_directories(SaveDir());
  WriteAll(MainFile(), old);
  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.source, LoadSource::Main);
  EXPECT_EQ(loaded.info->nickName, "from an earlier build");

  ASSERT_TRUE(archive_->Save(*loaded.info));
  const std::string now = ReadAll(MainFile());
  EXPECT_EQ(SaveCipher::FileKdf(now), SaveCipher::Kdf::HkdfSha256);
  EXPECT_EQ(now.substr(12, 4), std::string(4, '\0'));  // no rounds
  // The save moves the old file to the backup as it is, without converting it, so loading has to
  // go on reading both forms.
  EXPECT_EQ(ReadAll(BackupFile()), old);
  auto again = MakeArchive("2.0.0")->Load();
  ASSERT_NE(again.info, nullptr);
  EXPECT_EQ(again.info->nickName, "from an earlier build");

  // The new form needs only the save key; the old one only the password.
  SaveCipher keyOnly(SaveKeys{testing::kTestSaveKey, "", 0});
  EXPECT_NO_THROW(keyOnly.Open(now));
  // The save key is the wrong one here, so opening the old file shows that the key plays no part
  // in that form. The new file fails with it at decryption.
  SaveCipher passwordOnly(SaveKeys{testing::kOtherSaveKey, testing::kTestPassword, testing::kTestIterations});
  EXPECT_NO_THROW(passwordOnly.Open(old));
  // Gives the fault, or nothing if the file opened, so a file that opens by mistake fails the
  // comparisons below too.
  const auto fault = [](SaveCipher& c, const std::string& file) {
    try {
      c.Open(file);
    } catch (const SaveFileError& e) {
      return std::optional<SaveFileFault>(e.fault());
    }
    return std::optional<SaveFileFault>();
  };
  EXPECT_EQ(fault(keyOnly, old), SaveFileFault::OtherSettings);
  EXPECT_EQ(fault(passwordOnly, now), SaveFileFault::CannotDecrypt);
  SaveCipher otherPassword(SaveKeys{testing::kTestSaveKey, "27182818", testing::kTestIterations});
  EXPECT_EQ(fault(otherPassword, old), SaveFileFault::CannotDecrypt);
  // Rounds written into a new header are damage, not other settings.
  std::string rounds = now;
  rounds[12] = 1;
  EXPECT_EQ(fault(keyOnly, rounds), SaveFileFault::BadHeader);
}

// The load checks the backup even when the main file is good. Otherwise the damage would stay
// unnoticed until the day the backup is needed.
TEST_F(ArchiveTest, ADamagedBackupBesideAGoodSaveIsMovedAsideWithAWarning) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  ASSERT_TRUE(archive_->Save(*g));
  std::string backup = ReadAll(BackupFile());
  backup[backup.size() / 2] ^= 0x20;
  WriteAll(BackupFile(), backup);
  // Drops what the two saves logged, so the warning found below comes from the load.
  log_.Clear();
  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.source, LoadSource::Main);
  EXPECT_TRUE(log_.Contains("beside the good save is damaged"));
  ASSERT_EQ(loaded.movedAside.size(), 1u);
  EXPECT_EQ(ReadAll(DataDir() / loaded.movedAside[0]), backup);
  EXPECT_EQ(DamagedSaveNotice(loaded), "") << "the player's save is fine: only the log says it";
}

TEST_F(ArchiveTest, TheNoticeOnEntrySaysWhatWasDoneAndWhereTheDamagedFileIsKept) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  ASSERT_TRUE(archive_->Save(*g));
  WriteAll(MainFile(), "damaged");
  auto restored = archive_->Load();
  ASSERT_EQ(restored.source, LoadSource::Backup);
  ASSERT_EQ(restored.movedAside.size(), 1u);
  std::string notice = DamagedSaveNotice(restored);
  EXPECT_NE(notice.find("已恢复备份"), std::string::npos) << notice;
  EXPECT_NE(notice.find(restored.movedAside[0]), std::string::npos) << notice;

  // The load above moved the main file aside, so only this damaged backup is left and no account
  // can be restored.
  WriteAll(BackupFile(), "damaged too");
  auto fresh = MakeArchive("2.0.0")->Load();
  ASSERT_EQ(fresh.info, nullptr);
  notice = DamagedSaveNotice(fresh);
  EXPECT_NE(notice.find("已开始新的账号"), std::string::npos) << notice;
  EXPECT_NE(notice.find(fresh.movedAside[0]), std::string::npos) << notice;
  // Both damaged files were moved aside by now. This load finds no save and moves nothing, so
  // there is no notice.
  EXPECT_EQ(DamagedSaveNotice(archive_->Load()), "") << "no save at all: nothing to tell";
}

// The first fault keeps new files from being created in the folder; the second lets writing begin
// and breaks it off part way.
enum class WriteFault { ReadOnlyFolder, FileSizeLimit };

class FailedSaveTest : public ArchiveFixture, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FailedSaveTest, LeavesTheOldFileIntactAndDoesNotReportSuccess) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  const std::string before = ReadAll(MainFile());
  log_.Clear();
  g->nickName = "changed";
  // 200 entries make the new file outgrow the limit set below, which leaves only 64 bytes more
  // than the old file's size.
  g->singleGameData->npcList.resize(200, g->singleGameData->npcList[0]);

  // Starts as true, so a path that forgot to set it would fail the test.
  bool ok = true;
  bool logCheckedInChild = false;
  if (GetParam() == WriteFault::ReadOnlyFolder) {
    std::filesystem::permissions(SaveDir(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    if (::geteuid() != 0) {
      ok = archive_->Save(*g);
    } else {
      // The superuser writes into read-only folders: save as an ordinary user instead.
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The group is given up first, because after giving up the user the process may no longer
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(9);
        // Exit codes: 0 for a failed save that was logged as failed, 1 for a save that reported
        // success, 2 for a failed save logged as success, 3 for a failed save without the failure
        // line. Leaving by _exit skips the fixture's destructor, which would delete the folder the
        // parent still checks.
        bool saved = archive_->Save(*g);
        ::_exit(saved ? 1 : (log_.Contains("保存成功") ? 2 : (log_.Contains("保存失败") ? 0 : 3)));
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_NE(WEXITSTATUS(status), 9) << "cannot become an ordinary user";
      ok = WEXITSTATUS(status) == 1;
      EXPECT_EQ(WEXITSTATUS(status), 0);
      // The child logs into its own copy of memory, so the parent's capture has nothing to check.
      logCheckedInChild = true;  // exit 0: failure logged, success not
    }
    std::filesystem::permissions(SaveDir(), std::filesystem::perms::owner_all);
  } else {
    // A file size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG, which Save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = before.size() + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ok = archive_->Save(*g);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  EXPECT_FALSE(ok);
  if (!logCheckedInChild) {
    EXPECT_FALSE(log_.Contains("保存成功"));
    EXPECT_TRUE(log_.Contains("保存失败"));
  }
  EXPECT_EQ(ReadAll(MainFile()), before);
  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.source, LoadSource::Main);
  EXPECT_NE(loaded.info->nickName, "changed");
  // The partly written temporary must be gone as well, or failed saves would pile up in the
  // folder.
  EXPECT_TRUE(FilesStartingWith(".GameInfo.sav.tmp").empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSaveTest,
                         ::testing::Values(WriteFault::ReadOnlyFolder, WriteFault::FileSizeLimit),
                         [](const auto& info) {
                           return std::string(info.param == WriteFault::ReadOnlyFolder ? "ReadOnlyFolder"
                                                                                       : "FileSizeLimit");
                         });

// A full disk, told as a size limit: the player hears of it once, the game goes on, the next save
// point tries again and a success ends the failure.
TEST_F(ArchiveTest, AFailedSaveIsToldOnceUntilASaveSucceeds) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  const std::string before = ReadAll(MainFile());
  g->singleGameData->npcList.resize(200, g->singleGameData->npcList[0]);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  auto limited = [&](bool on) {
    rlimit small = old;
    small.rlim_cur = before.size() + 64;
    ::setrlimit(RLIMIT_FSIZE, on ? &small : &old);
  };
  limited(true);
  EXPECT_FALSE(archive_->Save(*g));
  EXPECT_FALSE(archive_->Save(*g));
  // The limit holds for the whole process, so it is lifted before the checks, whose output may go
  // to a file.
  limited(false);
  EXPECT_EQ(archive_->FailuresTold(), 1) << "two failures in a row are told once";
  EXPECT_TRUE(log_.Contains("文件大小超过了系统限制")) << "with its reason";
  EXPECT_EQ(ReadAll(MainFile()), before);
  // The success in between ends the run of failures, so the count goes 1 after two failures, stays
  // there, and becomes 2 with the next one.
  ASSERT_TRUE(archive_->Save(*g));
  limited(true);
  EXPECT_FALSE(archive_->Save(*g));
  limited(false);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(archive_->FailuresTold(), 2) << "a failure after a success is told again";
  // The reasons a player may meet, each its own text.
  std::set<std::string> reasons;
  // The set drops equal texts, so six entries mean six different reasons, with 0, no error code,
  // among them.
  for (int code : {ENOSPC, EROFS, EACCES, EFBIG, EIO, 0}) reasons.insert(SaveFailureReason(code));
  EXPECT_EQ(reasons.size(), 6u);
  // To the player a used-up quota is the same as a full disk.
  EXPECT_EQ(SaveFailureReason(EDQUOT), SaveFailureReason(ENOSPC));
  EXPECT_NE(SaveFailureNotice(ENOSPC).find("磁盘空间不足"), std::string::npos);
}

// A folder that cannot be flushed after the rename: the new file is in place, which is a save,
// not yet a durable one; the log says so.
TEST_F(ArchiveTest, AFolderThatCannotBeFlushedIsSavedNotYetDurable) {
  auto g = testing::MakeSampleAccount();
  ASSERT_TRUE(archive_->Save(*g));
  ASSERT_TRUE(archive_->Save(*g));
  testsupport::GiveToOrdinaryUser(root_);
  // Write and search, but no read: files can be made and renamed, the folder cannot be opened.
  std::filesystem::permissions(SaveDir(), std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
  EXPECT_EQ(testsupport::AsOrdinaryUser([&]() -> std::string {
              // This capture takes over from the fixture's and leaves no sink set when it ends, so
              // log_ is not used after it.
              testing::LogCapture log;
              g->nickName = "after the rename";
              if (!archive_->Save(*g)) return "the save failed";
              if (!log.Contains("保存成功")) return "no success logged";
              if (!log.Contains("saved, not yet durable")) return "the durability is not mentioned";
              return {};
            }),
            "");
  std::filesystem::permissions(SaveDir(), std::filesystem::perms::owner_all);
  // The name is read back from disk, which shows that the new file really took the old one's place
  // although the folder could not be flushed.
  auto loaded = archive_->Load();
  ASSERT_NE(loaded.info, nullptr);
  EXPECT_EQ(loaded.info->nickName, "after the rename");
}

TEST_F(ArchiveTest, SealingInPlaceMakesTheSameFileAsSealing) {
  SaveCipher cipher(testing::TestKeys());
  // Whatever lies in the header's room is overwritten.
  std::string file = std::string(SaveCipher::kHeaderSize, '\xFF') + "{\"format\":1}";
  cipher.SealInPlace(file);
  // The 12 is the length of the payload: encryption does not change it, so only header and tag are
  // added.
  EXPECT_EQ(file.size(), SaveCipher::kHeaderSize + 12 + SaveCipher::kTagSize);
  EXPECT_EQ(cipher.Open(file), "{\"format\":1}");
  const std::string sealed = cipher.Seal("{\"format\":1}");
  // The nonce starts at byte 40 and is new for each file. The bytes before it, salt included,
  // repeat because the same cipher sealed both.
  EXPECT_EQ(file.substr(0, 40), sealed.substr(0, 40)) << "the header but the nonce";
  // One byte less than a header leaves no room to write it, so the call throws.
  std::string tooShort(SaveCipher::kHeaderSize - 1, '\0');
  EXPECT_THROW(cipher.SealInPlace(tooShort), std::invalid_argument);
}

// The key depends on the salt, so a cipher keeps both and seals every file with them; only the
// nonce changes. Bytes 16 to 31 of a file are the salt, bytes 40 to 51 the nonce.
TEST_F(ArchiveTest, TheKeyIsDerivedOncePerCipher) {
  SaveCipher cipher(testing::TestKeys());
  auto a = cipher.Seal("one");
  auto b = cipher.Seal("two");
  EXPECT_EQ(cipher.derivations(), 1);
  EXPECT_EQ(a.substr(16, 16), b.substr(16, 16));  // same salt
  EXPECT_NE(a.substr(40, 12), b.substr(40, 12));  // fresh nonce
  EXPECT_EQ(cipher.Open(b), "two");
  EXPECT_EQ(cipher.derivations(), 1);
  SaveCipher other(testing::TestKeys());
  // The salt comes from the header of the opened file, so another cipher with the same keys
  // arrives at the same key, at the cost of one derivation of its own.
  EXPECT_EQ(other.Open(a), "one");
  EXPECT_EQ(other.derivations(), 1);
  // After opening a file, saving reuses its key and salt; a cipher that opened nothing
  // picks a salt of its own.
  EXPECT_EQ(other.Seal("x").substr(16, 16), a.substr(16, 16));
  SaveCipher third(testing::TestKeys());
  EXPECT_NE(third.Seal("x").substr(16, 16), a.substr(16, 16));
}

}  // namespace
}  // namespace state

namespace state {
namespace {

TEST(ArchiveSettingsTest, ThePasswordIsTheShippedDataPasswordSetting) {
  auto shipped =
      core::CryptoSettings::Parse(testsupport::ReadText(testsupport::ShippedContent() / "settings" / "crypto.json"));
  ASSERT_TRUE(shipped.has_value());
  // The current settings are shared by the whole process. They are cleared below, both for the
  // second half of this test and so that later tests do not see them.
  core::CryptoSettings::SetCurrent(*shipped);
  auto s = ArchiveSettings::FromShippedSettings([] { return int64_t{42}; });
  EXPECT_EQ(s.saveKey, shipped->saveKey);
  EXPECT_EQ(s.password, shipped->dataPassword);
  EXPECT_EQ(s.versionText, "2.0.0");
  // The shipped version has to pass the version gate, or the game would discard its own saves at
  // the next start.
  EXPECT_GE(core::ConstantVal::VersionNum(s.versionText), RoleManager::kOldestKeptVersion);
  // The clock passed in is the one the settings hand on; 42 can only come from the function above.
  EXPECT_EQ(s.serverTime(), 42);
  core::CryptoSettings::ClearCurrent();
  // Without the settings there is no password, and the manager refuses to start.
  auto none = ArchiveSettings::FromShippedSettings(nullptr);
  EXPECT_TRUE(none.password.empty());
  testsupport::TempDir dir;
  engine::Storage storage(dir.path() / "s", dir.path() / "d");
  ArchiveManager archive;
  EXPECT_THROW(archive.Configure(storage, nullptr, none), std::invalid_argument);
}

}  // namespace
}  // namespace state
