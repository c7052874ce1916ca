// Start-up against a hostile or broken user folder and data folder: a save that cannot be read,
// a second game on the folder, links and names planted in it, a manifest that leaves files out;
// and what the player is told (the error screen in the system's language, the notice after a
// damaged save).
#include "app/game/GameStartup.h"
#include "app/game/ManifestCheck.h"
#include "app/game/StartupErrorScreen.h"
#include "engine/Button.h"
#include "services/LocalStoreAccount.h"
#include "tests/app/GameFixture.h"
#include "ui/OnlyOkHintPanel.h"
#include "ui/PanelManager.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace apptest {
namespace {

namespace fs = std::filesystem;
using game::StartPhase;

// Starts the headless game on folders that were damaged beforehand, then checks the phase it
// reaches, the text on the error screen and the bytes left on disk. The first two tests use
// GameFixture with small files made up on the spot; the ShippedCopy tests use a copy of the real
// content and a user folder beside it, both in one temporary folder. A ShippedCopy run goes Start,
// checks, Stop, and Stop has to come before the next Start because the managers are singletons
// shared by the whole process. Tree turns a folder into a map of path to content, so comparing the
// maps from before and after a start shows whether it wrote, moved or removed something.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  // The error_code overloads keep the walk from throwing: a missing root gives an empty map, and a
  // failed step ends the walk with what was gathered so far. Folders get an entry too, so a newly
  // made empty folder also shows up as a difference.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    out[fs::relative(it->path(), root).string()] = it->is_regular_file() ? ReadText(it->path()) : "<folder>";
  return out;
}

// The zh-TW row expects the English texts, so the Chinese ones are not chosen by the "zh" prefix
// alone.
TEST_F(GameFixture, TheErrorScreenSpeaksTheSystemLanguageAndItsQuitButtonQuits) {
  struct Case {
    const char* culture;
    const char* title;
    const char* sentence;
    const char* logFile;
    const char* quit;
  } cases[] = {
      {"zh-CN", "游戏无法启动", "游戏文件已损坏或缺失：请重新安装游戏，或校验游戏文件。", "本次运行不写日志文件。",
       "退出"},
      {"en-US", "The game cannot start",
       "The game files are damaged or missing: reinstall the game or verify its files.", "This run writes no log file.",
       "Quit"},
      {"zh-TW", "The game cannot start",
       "The game files are damaged or missing: reinstall the game or verify its files.", "This run writes no log file.",
       "Quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    // gtest has already called SetUp once, so each round takes that world down first and builds a
    // new one with its own culture. The last round's world is left for gtest's own TearDown.
    TearDown();
    culture = c.culture;
    SetUp();
    game::Game* g = MakeGame();  // no manifest: the data files failed
    backend->StepFrames(2);
    ASSERT_EQ(g->Phase(), StartPhase::Failed);
    EXPECT_EQ(ErrorScreenText("Title"), c.title);
    EXPECT_EQ(ErrorScreenText("Sentence"), c.sentence);
    EXPECT_EQ(ErrorScreenText("LogFile"), c.logFile);
    EXPECT_EQ(ErrorScreenText("Quit/Label"), c.quit);
    EXPECT_NE(ErrorScreenText("Detail").find("theVersion.txt"), std::string::npos) << "the developer detail";
    // The detail is the smaller text.
    auto* detail = backend->Find("OverlayCanvas/StartupErrorPanel/Content/Detail")->GetComponent<engine::Text>();
    auto* title = backend->Find("OverlayCanvas/StartupErrorPanel/Content/Title")->GetComponent<engine::Text>();
    EXPECT_LT(detail->FontSize(), title->FontSize());
    // Checked before the click, so that the request seen afterwards can only come from the button.
    EXPECT_FALSE(backend->GetEngine().QuitRequested());
    ASSERT_TRUE(backend->ClickPath("OverlayCanvas/StartupErrorPanel/Content/Quit"));
    EXPECT_TRUE(backend->GetEngine().QuitRequested());
  }
  // The log file's line names the file when there is one, and each failure has its own sentence.
  auto texts = game::StartupErrorScreen::Texts(game::StartupFailure::SaveUnreadable, "en-US", "/home/p/ruincity.log");
  EXPECT_EQ(texts.logFile, "Log file: /home/p/ruincity.log");
  std::set<std::string> sentences;
  // Five kinds in two languages give ten sentences. The set drops duplicates, so two kinds sharing
  // a sentence, or one left untranslated, would bring the size below 10.
  for (auto kind :
       {game::StartupFailure::GameFiles, game::StartupFailure::SaveUnreadable, game::StartupFailure::SaveForeign,
        game::StartupFailure::AlreadyRunning, game::StartupFailure::Other})
    for (const char* culture : {"zh-CN", "en-US"})
      sentences.insert(game::StartupErrorScreen::Texts(kind, culture, "").sentence);
  EXPECT_EQ(sentences.size(), 10u);
}

TEST_F(GameFixture, TheCopyNamesTheStreamingSourceAndNeverWritesTheGamesOwnFiles) {
  // A manifest that lists the player's own files: the check fails on them and they stay.
  std::ofstream(Persistent("prefs.json")) << "{\"BGM\": 0.5}";
  std::ofstream(Persistent("store_profile.json")) << "{\"objectId\": \"mine\", \"nickname\": \"me\"}";
  // AddFile registers the content and gives back the manifest line for it, so the two player files
  // are refused for their paths and not for a wrong hash.
  std::string manifest = AddFile("prefs.json", "{}") + "\n" + AddFile("store_profile.json", "{}") + "\n" +
                         AddFile("res/DataTable/a.json", "[1]");
  files->Add("theVersion.txt", manifest);
  game::Game* g = MakeGame();
  backend->StepFrames(3);
  EXPECT_EQ(g->Phase(), StartPhase::Failed);
  // One good line, a.json, does not save the check: any refused line keeps the table phase from
  // running.
  EXPECT_EQ(tableRuns, 0);
  // The player's text differs from the "{}" offered under the same name, so an overwrite would be
  // seen here.
  EXPECT_EQ(ReadText(Persistent("prefs.json")), "{\"BGM\": 0.5}");
  EXPECT_EQ(ReadText(Persistent("store_profile.json")), "{\"objectId\": \"mine\", \"nickname\": \"me\"}");
  EXPECT_NE(ErrorScreenText().find("\"prefs.json\" is not in res/DataTable"), std::string::npos) << ErrorScreenText();

  // From a folder of files, the error line carries the folder, "/", the listed path.
  TearDown();
  SetUp();
  const fs::path streaming = dir.path() / "streaming";
  fs::create_directories(streaming / "settings");
  fs::create_directories(streaming / "res/DataTable");
  // The manifest below is enciphered with the fixture's keys, so this folder must carry the same
  // crypto settings or its line would not decipher.
  std::ofstream(streaming / "settings/crypto.json") << cryptoText;
  std::ofstream(streaming / "settings/services.json") << ReadText(ContentDir() + "/settings/services.json");
  std::ofstream(streaming / "res/DataTable/a.json") << "[changed]";
  // The hash is that of "[1]" while the file holds "[changed]", so the path is accepted and the
  // content check is what fails.
  std::ofstream(streaming / "theVersion.txt") << Line("res/DataTable/a.json:" + core::crypto::Md5Hex("[1]"));
  // Prefs was built on the old Storage, so it goes before that Storage is replaced. Both new
  // objects are then made current, ahead of MakeGame.
  prefs.reset();
  storage = std::make_unique<engine::Storage>(streaming, dir.path() / "user");
  prefs = std::make_unique<engine::Prefs>(*storage);
  engine::Storage::SetCurrent(storage.get());
  engine::Prefs::SetCurrent(prefs.get());
  enginetest::LogCapture log;
  g = MakeGame();
  backend->StepFrames(3);
  EXPECT_EQ(g->Phase(), StartPhase::Failed);
  EXPECT_TRUE(log.Contains("文件出错！" + storage->StreamingRoot() + "/res/DataTable/a.json"))
      << storage->StreamingRoot();
}

// The shipped content copied to a folder of the test's own, to change what it ships.
class ShippedCopy : public ::testing::Test {
 protected:
  // The user folder starts out empty, as on a first run. The crypto settings come from the copied
  // content, so that a test can decipher the manifest lines shipped with it.
  void SetUp() override {
    fs::copy(RUINCITY_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::create_directories(user);
    crypto = *core::CryptoSettings::Parse(ReadText(assets / "settings/crypto.json"));
  }
  // Also runs when a failed ASSERT leaves a test before its Stop, so the singletons' state does
  // not reach the next test in the process.
  void TearDown() override { ResetSingletons(); }
  // The game started on the copy; runs frames until it is entered or stops.
  std::unique_ptr<game::GameStartup> Start(std::string culture = "zh-CN") {
    engine::headless::HeadlessOptions o;
    o.dataDir = assets.string();
    o.userDir = user.string();
    o.culture = std::move(culture);
    // The backend is kept in the fixture because the returned GameStartup works on its engine and
    // must not outlive it. Calling Start again replaces the backend, so the earlier run has to be
    // stopped first.
    backend = std::make_unique<engine::headless::HeadlessBackend>(o);
    game::GameStartupOptions options;
    options.autoConfirmLogin = true;
    auto startup = std::make_unique<game::GameStartup>(backend->GetEngine(), options);
    // At most 20 frames: a start that hangs comes back in whatever phase it is in and fails the
    // caller's check instead of looping forever.
    for (int i = 0; i < 20 && !startup->GetGame().gameEntered && startup->GetGame().Phase() != StartPhase::Failed; ++i)
      backend->StepFrame();
    return startup;
  }
  // A missing panel or text gives an empty string, so the caller's check fails with a message
  // instead of following a null pointer.
  std::string Screen(const std::string& part) {
    engine::GameObject* o = backend->Find("OverlayCanvas/StartupErrorPanel/Content/" + part);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : std::string();
  }
  // The game goes before the backend whose engine it uses, and the singletons are reset last. The
  // caller's pointer is null afterwards, and references taken from it, such as a Game&, must not
  // be used again.
  void Stop(std::unique_ptr<game::GameStartup>& startup) {
    startup.reset();
    backend.reset();
    ResetSingletons();
  }
  fs::path SavePath() const { return user / "Archives/archive_0/GameInfo.sav"; }

  // Declared first because members are initialised in order of declaration, and assets and user
  // are built from its path. It is also destroyed last, after the backend.
  testsupport::TempDir dir;
  fs::path assets = dir.path() / "assets";
  fs::path user = dir.path() / "user";
  core::CryptoSettings crypto;
  std::unique_ptr<engine::headless::HeadlessBackend> backend;
};

TEST_F(ShippedCopy, ASaveThatCannotBeReadStopsStartUpAndNothingIsWritten) {
  // A first start makes the account and its save.
  auto startup = Start();
  ASSERT_EQ(startup->GetGame().Phase(), StartPhase::Entered) << startup->GetGame().Failure();
  ASSERT_TRUE(state::ArchiveManager::Instance().Save());
  Stop(startup);
  // Read after Stop, so these are the final bytes of the first run. Both the newer-build case and
  // the repair at the end of each round start from them.
  const std::string save = ReadText(SavePath());

  struct Case {
    const char* name;
    std::function<void()> damage;
    game::StartupFailure kind;
    const char* sentence;
  } cases[] = {
      {"a folder where the save should be",
       [&] {
         // The good file is moved out of the user folder, then create_directories makes
         // GameInfo.sav itself a folder with one folder in it, so it can be neither opened as a
         // file nor removed as an empty folder.
         fs::rename(SavePath(), dir.path() / "kept.sav");
         fs::create_directories(SavePath() / "inside");
       },
       game::StartupFailure::SaveUnreadable, "存档无法读取，游戏没有改动它"},
      {"a save from a newer build",
       [&] {
         std::string newer = save;
         newer[4] = 2;  // envelope version 2
         std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << newer;
       },
       game::StartupFailure::SaveForeign, "这个存档由更新版本的游戏或在其他设置下写成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    // Taken after the damage and before the start, so the damage itself does not count as a
    // change.
    const auto before = Tree(user / "Archives");
    // A missing prefs.json reads as an empty string here and in the later check, so a start that
    // creates one with content is caught.
    const auto prefsBefore = fs::exists(user / "prefs.json") ? ReadText(user / "prefs.json") : std::string();
    startup = Start();
    const game::Game& g = startup->GetGame();
    EXPECT_EQ(g.Phase(), StartPhase::Failed);
    EXPECT_EQ(g.FailureKind(), c.kind);
    EXPECT_NE(Screen("Sentence").find(c.sentence), std::string::npos) << Screen("Sentence");
    EXPECT_NE(Screen("Detail").find("Archives/archive_0/GameInfo.sav"), std::string::npos) << Screen("Detail");
    // No account may be in place: a fresh one could later be saved over the file that was refused.
    EXPECT_EQ(state::RoleManager::Instance().CurGameInfo, nullptr);
    // Stopped before the folder is compared, so that writes made while shutting down are caught as
    // well.
    Stop(startup);
    EXPECT_EQ(Tree(user / "Archives"), before) << "nothing moved, nothing written";
    EXPECT_EQ(fs::exists(user / "prefs.json") ? ReadText(user / "prefs.json") : std::string(), prefsBefore);
    // Put the good save back for the next case.
    fs::remove_all(SavePath());
    std::ofstream(SavePath(), std::ios::binary) << save;
  }
}

TEST_F(ShippedCopy, ADamagedSaveIsToldOnEntryInThePlayersLanguage) {
  for (const char* culture : {"zh-CN", "en-US"}) {
    SCOPED_TRACE(culture);
    // Wiped for each language; otherwise the second round would still hold the account and the
    // set-aside file of the first.
    fs::remove_all(user);
    fs::create_directories(SavePath().parent_path());
    std::ofstream(SavePath(), std::ios::binary) << "not a save";
    auto startup = Start(culture);
    // Unlike an unreadable or foreign save, a damaged one does not stop the start: it is moved
    // aside and the game is entered with a new account.
    ASSERT_EQ(startup->GetGame().Phase(), StartPhase::Entered) << startup->GetGame().Failure();
    backend->StepFrames(2);
    auto* hint = ui::PanelManager::Instance().GetPanel<ui::OnlyOkHintPanel>();
    ASSERT_NE(hint, nullptr) << "the player is told";
    const std::string text = hint->txt_content->GetText();
    const auto& aside = state::ArchiveManager::Instance().LastLoad().movedAside;
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(text.find(aside[0]), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(culture) == "zh-CN" ? "已开始新的账号" : "a new account was started"),
              std::string::npos)
        << text;
    // The name told to the player is a path relative to the user folder, and the file there must
    // still hold the original bytes.
    EXPECT_EQ(ReadText(user / aside[0]), "not a save");
    Stop(startup);
  }
}

// A save that fails in the running game (a full disk, told as a size limit): the player is told
// once, in the language in force, with the reason, and plays on.
TEST_F(ShippedCopy, AFailedSaveIsToldToThePlayerOnceInTheirLanguage) {
  auto startup = Start("en-US");
  ASSERT_EQ(startup->GetGame().Phase(), StartPhase::Entered) << startup->GetGame().Failure();
  auto& archive = state::ArchiveManager::Instance();
  // Shows that saving works under the normal limit, so the failures below come from the lowered
  // one.
  ASSERT_TRUE(archive.Save());
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with an error that the game can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
  // again without privileges.
  rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The results are kept and checked only after the limit is back, since it applies to every file
  // this process writes, not just the save.
  const bool first = archive.Save();
  const bool second = archive.Save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  backend->StepFrames(2);
  std::vector<ui::PanelBase*> hints;
  for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
    if (dynamic_cast<ui::OnlyOkHintPanel*>(p)) hints.push_back(p);
  // Two saves failed, yet only one panel is open.
  ASSERT_EQ(hints.size(), 1u) << "told once";
  const std::string text = static_cast<ui::OnlyOkHintPanel*>(hints[0])->txt_content->GetText();
  EXPECT_EQ(text,
            "The game could not be saved: the file is larger than the system allows. You can keep playing; it tries "
            "again at the next save point.");
  EXPECT_TRUE(archive.Save()) << "the next save point tries again";
  Stop(startup);
}

TEST_F(ShippedCopy, TheTablesLoadOnlyWhatTheManifestListsAndThisStartVerified) {
  // Drop the manifest's line of one table; an old copy of it lies in the user folder.
  std::string manifest = ReadText(assets / "theVersion.txt");
  std::string kept;
  std::istringstream lines(manifest);
  bool dropped = false;
  for (std::string line; std::getline(lines, line);) {
    auto plain = core::crypto::TryDecryptDesBase64(line, crypto);
    // rfind with position 0 matches only at the start of the line, so this is a prefix test. Lines
    // that are kept go back in their enciphered form.
    if (plain && plain->rfind("res/DataTable/tbnpc.json:", 0) == 0) {
      dropped = true;
      continue;
    }
    kept += line + "\n";
  }
  // Without this, a renamed table would leave the manifest whole and the rest of the test would be
  // checking something else.
  ASSERT_TRUE(dropped);
  std::ofstream(assets / "theVersion.txt", std::ios::trunc) << kept;
  fs::create_directories(user / "res/DataTable");
  // The copy is identical to the shipped file, so only the missing manifest line can be the reason
  // for the refusal.
  fs::copy_file(assets / "res/DataTable/tbnpc.json", user / "res/DataTable/tbnpc.json");
  auto startup = Start();
  EXPECT_EQ(startup->GetGame().Phase(), StartPhase::Failed);
  EXPECT_NE(startup->GetGame().Failure().find("res/DataTable/tbnpc.json"), std::string::npos)
      << startup->GetGame().Failure();
  EXPECT_NE(startup->GetGame().Failure().find("not listed in theVersion.txt"), std::string::npos);
  EXPECT_EQ(cfg::DataTable::table, nullptr);
  Stop(startup);

  // An empty manifest verifies nothing, so nothing loads.
  std::ofstream(assets / "theVersion.txt", std::ios::trunc) << "";
  startup = Start();
  EXPECT_EQ(startup->GetGame().Phase(), StartPhase::Failed);
  // The number follows the set of tables the game loads, so adding or removing one changes it.
  EXPECT_NE(startup->GetGame().Failure().find("41 table files are not listed"), std::string::npos)
      << startup->GetGame().Failure();
  Stop(startup);
}

TEST_F(ShippedCopy, PlantedLinksInTheUserFolderLeadTheCopyNowhere) {
  const fs::path outside = dir.path() / "outside.txt";
  std::ofstream(outside) << "keep me";
  fs::create_directories(user / "res/DataTable");
  fs::create_symlink(outside, user / "res/DataTable/item_tbitem.json.copying");
  // The copy runs in this same process, so the planted names can carry its real pid: for pid 1234
  // they run from .item_tbitem.json.tmp1234-0 to -49.
  for (int n = 0; n < 50; ++n)
    fs::create_symlink(outside, user / "res/DataTable" /
                                    (".item_tbitem.json.tmp" + std::to_string(::getpid()) + "-" + std::to_string(n)));
  fs::create_symlink(outside, user / "res/DataTable/tbnpc.json");  // the copy itself a link out
  auto startup = Start();
  EXPECT_EQ(ReadText(outside), "keep me");
  // The planted names must not stop this table either: its copy arrives whole while the link's
  // target keeps its text.
  EXPECT_EQ(ReadText(user / "res/DataTable/item_tbitem.json"), ReadText(assets / "res/DataTable/item_tbitem.json"));
  // The copy through a link out of the folder is refused and named; nothing loads from it.
  EXPECT_EQ(startup->GetGame().Phase(), StartPhase::Failed);
  EXPECT_NE(startup->GetGame().Failure().find("res/DataTable/tbnpc.json cannot be written"), std::string::npos)
      << startup->GetGame().Failure();
  Stop(startup);
  // Removes the link itself, not the file it points to. The test clears no other planted link, and
  // the game must still be entered.
  fs::remove(user / "res/DataTable/tbnpc.json");
  startup = Start();
  EXPECT_EQ(startup->GetGame().Phase(), StartPhase::Entered) << startup->GetGame().Failure();
  EXPECT_EQ(ReadText(outside), "keep me");
  Stop(startup);
}

TEST_F(ShippedCopy, ASecondGameOnTheFolderSaysSoQuitsAndWritesNothing) {
  // Another process holds the folder (as a running game does).
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // The child holds the lock for as long as this Storage lives. It reports y or n, then blocks
    // in read until the parent writes its byte.
    engine::Storage storage(assets, user);
    const char ok = storage.LockFolder().ok ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    char wait;
    (void)!::read(done[0], &wait, 1);
    ::_exit(0);
  }
  char ok = 0;
  // Waiting for the byte ensures that the lock is held before the second game starts, and that any
  // file made by locking is already in the snapshot.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  const auto before = Tree(user);
  {
    enginetest::LogCapture log;
    auto startup = Start();
    const game::Game& g = startup->GetGame();
    EXPECT_EQ(g.Phase(), StartPhase::Failed);
    EXPECT_EQ(g.FailureKind(), game::StartupFailure::AlreadyRunning);
    EXPECT_TRUE(backend->GetEngine().QuitRequested());
    EXPECT_NE(Screen("Sentence").find("游戏已经在运行"), std::string::npos) << Screen("Sentence");
    // The log must name the holder, so the child's pid from fork is expected in the line.
    EXPECT_TRUE(log.Contains("in use by another running game (process " + std::to_string(holder) + ")"));
    Stop(startup);
  }
  EXPECT_EQ(Tree(user), before) << "the second game wrote nothing";
  (void)!::write(done[1], "x", 1);
  // The holder is waited for before the next start; otherwise that start could still find the
  // folder locked.
  int status = 0;
  ::waitpid(holder, &status, 0);
  // Once the first has gone, the folder is free.
  auto startup = Start();
  EXPECT_EQ(startup->GetGame().Phase(), StartPhase::Entered) << startup->GetGame().Failure();
  Stop(startup);
}

}  // namespace
}  // namespace apptest
