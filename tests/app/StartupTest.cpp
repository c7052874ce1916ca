// The copy-and-check step and the table phase of start-up.
#include "app/game/ManifestCheck.h"
#include "tests/app/GameFixture.h"

namespace apptest {
namespace {

using game::StartPhase;

// Feeds hand-made manifests and step lists to the start-up and checks what is parsed, copied, run
// and shown. The manifest's lines are deciphered and checked for path and hash, good files are
// copied to the user folder, and only when no line failed does the table phase run its steps in
// order. A failure in either phase ends in StartPhase::Failed with the reason on the error screen.
// The fixture's tableRuns tells whether the table phase was reached, and the last test pins the
// order of the real steps without running them.
TEST_F(GameFixture, ManifestLinesAreParsedOrReportedWithTheirLineNumber) {
  // 32 characters, the length of an MD5 in hex. Parsing looks only at the form, so no file with
  // this hash is needed.
  const std::string hash(32, 'A');
  const std::string text = Line("res/DataTable/a.json:" + hash) + "\n" +             // 1 good
                           Line("res/DataTable/b.json:" + hash + ":extra") + "\n" +  // 2 good, extra ignored
                           "\n" +                                                    // 3 blank, skipped
                           "not base64 at all!" + "\n" +                             // 4 does not decipher
                           Line("no colon here") + "\n" +                            // 5
                           Line("../escape.json:" + hash) + "\n" +                   // 6
                           Line("/abs.json:" + hash) + "\n" +                        // 7
                           Line("res/Other/x.json:" + hash) + "\n" +                 // 8
                           Line("res/DataTable/deep/x.json:" + hash) + "\n" +        // 9
                           Line("top.json:" + hash) + "\n" +                         // 10 the user folder itself
                           Line("prefs.json:" + hash) + "\n" +                       // 11 a file the game writes
                           Line("store_profile.json:" + hash) + "\n" +               // 12 the store login
                           Line("res/DataTable/.a.json.tmp1-0:" + hash) + "\n" +     // 13 a temporary's name
                           Line("res/Maps/m.json:" + hash) + "\r\n";                 // 14 good, CRLF
  game::Manifest m = game::ParseManifest(text, crypto);
  ASSERT_EQ(m.entries.size(), 3u);
  EXPECT_EQ(m.entries[0].path, "res/DataTable/a.json");
  // The hash ends at the second colon, so ":extra" is not part of it.
  EXPECT_EQ(m.entries[1].hash, hash);
  EXPECT_EQ(m.entries[2].path, "res/Maps/m.json");
  // Blank and bad lines are counted too, so the number is the one an editor shows. This line ends
  // in CRLF, and the carriage return must not spoil the deciphering.
  EXPECT_EQ(m.entries[2].line, 14);
  std::vector<int> lines;
  for (auto& p : m.problems) lines.push_back(p.line);
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_NE(m.problems[0].ToString().find("theVersion.txt line 4"), std::string::npos);
  // The path check can be called by itself and returns the complaint as text, with the offending
  // path in quotes.
  EXPECT_EQ(game::CheckManifestPath("prefs.json"), "\"prefs.json\" is not in res/DataTable, res/Maps or res/Mods");
}

TEST_F(GameFixture, AnEmptyManifestCopiesNothingAndRunsTheTables) {
  // The file is there but empty, which counts as a passed check; a manifest that is absent stops
  // the start instead.
  files->Add("theVersion.txt", "");
  enginetest::LogCapture log;
  game::Game* g = MakeGame();
  backend->StepFrames(3);
  EXPECT_TRUE(log.Contains("所有文件加载成功！"));
  // The table phase runs here because the fixture puts its own counting step in place of the real
  // table loading, which would refuse tables that are not listed.
  EXPECT_EQ(tableRuns, 1);
  EXPECT_EQ(g->Phase(), StartPhase::WaitingForLogin);
  // The manifest itself is copied to the user folder even though it lists no files.
  EXPECT_TRUE(std::filesystem::exists(Persistent("theVersion.txt")));
}

TEST_F(GameFixture, AWrongOrLowerCaseHashFailsItsFileButTheGoodOnesAreStillCopied) {
  std::string manifest = AddFile("res/DataTable/a.json", "[1]") + "\n";
  files->Add("res/DataTable/b.json", "[2]");
  std::string lower = core::crypto::Md5Hex("[2]");
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF. The hash is right except for its case, so b.json can fail only on that.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  manifest += Line("res/DataTable/b.json:" + lower) + "\n";
  files->Add("res/DataTable/c.json", "[3]");
  // A well-formed hash of different content, so c.json fails on the comparison and not on its
  // form.
  manifest += Line("res/DataTable/c.json:" + core::crypto::Md5Hex("[other]")) + "\n";
  manifest += AddFile("res/Maps/m.json", "{}");
  files->Add("theVersion.txt", manifest);
  // A stale copy of a bad file stays as it was.
  std::filesystem::create_directories(Persistent("res/DataTable"));
  // The old text differs from the shipped "[2]", so a copy made in spite of the failed check would
  // show.
  std::ofstream(Persistent("res/DataTable/b.json")) << "stale";

  enginetest::LogCapture log;
  game::Game* g = MakeGame();
  backend->StepFrames(3);
  EXPECT_EQ(ReadText(Persistent("res/DataTable/a.json")), "[1]");
  // m.json is listed after both bad files, so a failure does not end the copying.
  EXPECT_EQ(ReadText(Persistent("res/Maps/m.json")), "{}");
  EXPECT_EQ(ReadText(Persistent("res/DataTable/b.json")), "stale");
  // c.json had no earlier copy, so a failed check must not leave one behind, not even a partial
  // one.
  EXPECT_FALSE(std::filesystem::exists(Persistent("res/DataTable/c.json")));
  EXPECT_TRUE(log.Contains("文件出错！/res/DataTable/b.json"));
  EXPECT_TRUE(log.Contains("文件出错！/res/DataTable/c.json"));
  EXPECT_FALSE(log.Contains("所有文件加载成功！"));
  EXPECT_EQ(tableRuns, 0);
  EXPECT_EQ(g->Phase(), StartPhase::Failed);
  const std::string screen = ErrorScreenText();
  EXPECT_NE(screen.find("res/DataTable/b.json"), std::string::npos) << screen;
  EXPECT_NE(screen.find("res/DataTable/c.json"), std::string::npos) << screen;
  // Only the failed files are named. Neither b.json nor c.json contains "a.json", so the search
  // cannot match by accident.
  EXPECT_EQ(screen.find("a.json"), std::string::npos) << screen;
}

TEST_F(GameFixture, BadPathsAndUndecipherableLinesFailTheCheckAndWriteNothingOutside) {
  std::string manifest = AddFile("res/DataTable/a.json", "[1]") + "\n";
  files->Add("../escape.json", "x");
  // The file exists and its hash is correct, so the path alone must be what refuses it. If it were
  // followed, "../" would lead from the user folder to escape.json beside it.
  manifest += Line("../escape.json:" + core::crypto::Md5Hex("x")) + "\n";
  // A path inside the user folder but outside the allowed folders; accepting it would let a
  // manifest replace the player's save.
  manifest += Line("Archives/archive_0/GameInfo.sav:" + core::crypto::Md5Hex("x")) + "\n";
  manifest += "####\n";
  files->Add("theVersion.txt", manifest);
  game::Game* g = MakeGame();
  backend->StepFrames(3);
  EXPECT_EQ(g->Phase(), StartPhase::Failed);
  EXPECT_EQ(tableRuns, 0);
  // The good first line is still copied although the three after it fail.
  EXPECT_TRUE(std::filesystem::exists(Persistent("res/DataTable/a.json")));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.json"));
  EXPECT_FALSE(std::filesystem::exists(Persistent("Archives")));
  const std::string screen = ErrorScreenText();
  for (const char* part : {"line 2", "line 3", "line 4", "does not decipher"})
    EXPECT_NE(screen.find(part), std::string::npos) << part << " in " << screen;
}

TEST_F(GameFixture, AMissingManifestOrSettingsStopsStartUpOnTheErrorScreen) {
  // The manifest was never added, so the start fails on its absence.
  game::Game* g = MakeGame();
  backend->StepFrames(2);
  EXPECT_EQ(g->Phase(), StartPhase::Failed);
  EXPECT_NE(ErrorScreenText().find("theVersion.txt"), std::string::npos);

  // A fresh world for the second half, since the first game has already failed.
  TearDown();
  SetUp();
  // With an empty manifest the start would otherwise pass, so the failure must come from the
  // settings, which here lack their content.
  files->Add("settings/services.json", "{}");
  files->Add("theVersion.txt", "");
  g = MakeGame();
  backend->StepFrames(2);
  EXPECT_EQ(g->Phase(), StartPhase::Failed);
  EXPECT_NE(ErrorScreenText().find("settings/services.json"), std::string::npos) << ErrorScreenText();
}

TEST_F(GameFixture, TableOKStopsAtTheFailingStepAndRunsNothingLater) {
  struct Case {
    const char* name;
    // Built afresh in each case: one step reports its error as a returned string, the other
    // throws, and both must end the same way.
    std::function<std::optional<std::string>()> failing;
    const char* shown;
  };
  const Case cases[] = {
      {"returns an error", [] { return std::optional<std::string>("item_tbitem: row 3 (id 10005), field \"price\""); },
       "item_tbitem: row 3"},
      {"throws", []() -> std::optional<std::string> { throw std::runtime_error("Init blew up"); }, "Init blew up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    files->Add("theVersion.txt", "");
    std::vector<std::string> ran;
    // Makes a step that notes its name and succeeds. The name is captured by value because the
    // lambda outlives the call to rec, while ran is captured by reference so that the steps share
    // one list in the order they run.
    auto rec = [&ran](std::string n) {
      return [&ran, n]() -> std::optional<std::string> {
        ran.push_back(n);
        return std::nullopt;
      };
    };
    // A step without a function is a placeholder: it is passed over without an error, and the next
    // step still runs.
    std::vector<game::StartStep> steps = {{"First", rec("First")},
                                          {"NotBuiltYet", nullptr},
                                          {"Failing",
                                           [&ran, &c] {
                                             // Noted before the failure, so the step is in the
                                             // list even when it throws.
                                             ran.push_back("Failing");
                                             return c.failing();
                                           }},
                                          {"Later", rec("Later")},
                                          {"TapSDKManager.Init", rec("TapSDKManager.Init")}};
    game::Game* g = MakeGame(steps);
    backend->StepFrames(3);
    // NotBuiltYet leaves no trace, and neither step after the failure ran.
    EXPECT_EQ(ran, (std::vector<std::string>{"First", "Failing"}));
    EXPECT_EQ(g->Phase(), StartPhase::Failed);
    // The screen gives both the name of the step and its reason, whether that was returned or
    // thrown.
    EXPECT_NE(ErrorScreenText().find("Failing"), std::string::npos);
    EXPECT_NE(ErrorScreenText().find(c.shown), std::string::npos) << ErrorScreenText();
  }
}

// Later steps may rely on what earlier ones set up, so a change of order has to be made here as
// well, on purpose.
TEST(StartOrder, IsPinned) {
  const std::vector<std::string> expected = {"DataTable.LoadTableData",
                                             "RoleManager.Init",
                                             "GameLinks",
                                             "SingleGameManager",
                                             "GameSceneManager",
                                             "ItemManager",
                                             "NPCManager",
                                             "ShopManager",
                                             "MapManager",
                                             "BuffManager",
                                             "PropertyManager",
                                             "TalentManager",
                                             "WeatherManager",
                                             "BaoXiangManager",
                                             "AchivementManager",
                                             "UpgradeManager",
                                             "DialogManager",
                                             "RecordManager",
                                             "JudgeManager",
                                             "GameTimeManager",
                                             "EndDayManager",
                                             "SmallGameManager",
                                             "NewGuideManager",
                                             "ResultManager",
                                             "BuildingManager",
                                             "BattleManager",
                                             "BattleShowManager",
                                             "TaskManager",
                                             "AdoptionManager",
                                             "StudyManager",
                                             "ActivityManager",
                                             "ExamManager",
                                             "CookManager",
                                             "ZuFangZhongJieManager",
                                             "FarmManager",
                                             "FishingManager",
                                             "ReputationManager",
                                             "SonTalentManager",
                                             "PeiXunJiGouManager",
                                             "TalkToChildManager",
                                             "WaiMaiManager",
                                             "MatchManager",
                                             "SonMailManager",
                                             "StartStoryManager",
                                             "LimitADManager",
                                             "AchievementManager",
                                             "AuditionManager.Init",
                                             "ScreenFit.Refresh",
                                             "LanguageUtil.Init",
                                             "TapSDKManager.Init"};
  std::vector<std::string> names;
  // Only the names are read; the steps are built but not called, so no game or data is needed.
  for (const game::StartStep& step : game::TableOKSteps({})) names.push_back(step.name);
  // Comparing whole vectors catches a step that is added, dropped, renamed or moved.
  EXPECT_EQ(names, expected);
  for (const game::StartStep& step : game::TableOKSteps({}))
    if (step.name == "DataTable.LoadTableData" || step.name == "RoleManager.Init" ||
        step.name == "TapSDKManager.Init") {
      // Other steps may still be placeholders, but these three must have a function: an empty one
      // would be passed over silently and the start would go on without it.
      EXPECT_FALSE(step.IsPlaceholder()) << step.name;
    }
}

}  // namespace
}  // namespace apptest
