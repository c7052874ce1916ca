// The one-time load: file decoding, the fixed order, the failures that stop it and the
// dictionaries built after it.
#include <gtest/gtest.h>
#include "core/InstanceRegistry.h"

#include "TableFixture.h"
#include "config/DataTableFile.h"
#include "config/TablePrefetch.h"
#include "core/Crypto.h"
#include "engine/Log.h"
#include "tests/support/ContentFiles.h"

#include <stdexcept>

namespace cfg {
namespace {

using test::GlobalRow;
using test::TableFixture;

// Read anew on each call, so a test can change its copy, as the one with another password does,
// without touching the others.
core::CryptoSettings TestSettings() {
  return testsupport::CryptoSettingsFile(std::filesystem::path(RUINCITY_TEST_DATA_DIR) / "crypto.json");
}

class LoadTest : public ::testing::Test {
 protected:
  // The loaded tables are static and a second load is refused while they are there. Resetting on
  // both sides keeps a test free of what ran before it, and leaves nothing behind even if it stops
  // halfway.
  void SetUp() override { core::InstanceRegistry::ResetAll(); }
  void TearDown() override { core::InstanceRegistry::ResetAll(); }

  // The state a failed load must leave: nothing loaded.
  static void ExpectNothingLoaded() {
    // The tables and both dictionaries are checked, because a load that failed late could leave
    // one of them filled while the others are empty.
    EXPECT_EQ(DataTable::table, nullptr);
    EXPECT_TRUE(DataTable::languageDic.empty());
    EXPECT_TRUE(DataTable::nodeDic.empty());
  }
};

TEST_F(LoadTest, RequestsEveryFileOnceInLoadOrder) {
  TableFixture fixture;
  // No file is set here, and the load still succeeds: the fixture answers with empty tables, as
  // the last check on TbItem shows. Tests therefore only set the files they care about.
  ASSERT_FALSE(fixture.Load().has_value());
  // The order matters beyond this test: when several files are broken, the first in this list is
  // the one reported. A new table needs its place here.
  const char* expected[] = {"item_tbitem",  "tbscreening",   "tbrdmname",        "tbproperty",
                            "tbnpc",        "tbbaoxiang",    "tbscene",          "tbposcostxingdongli",
                            "tbbuff",       "tbshop",        "tbtalent",         "tbzhanling",
                            "tbupgrade",    "tbweather",     "tbsmallgamelevel", "tbnewguide",
                            "tbresult",     "tbbuilding",    "tbweapon",         "tbglobal",
                            "tbenemy",      "tbtask",        "tbwujin",          "tblanguage",
                            "tbstudy",      "tbstudyevents", "tbactivity",       "tbafterexamdialog",
                            "tbcaipu",      "tbsonmail",     "tbplant",          "tbfishingpos",
                            "tbnpcstory",   "tbsontalent",   "tbtalktochild",    "tbpeixunjigou",
                            "tbaccompany",  "tbtaoquan",     "tbstartstory",     "tblimitad",
                            "tbdailyadtask"};
  // The sizes have to agree before the loop, which indexes both lists by the same counter.
  ASSERT_EQ(fixture.requested.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(fixture.requested[i], expected[i]);
  for (const TableInfo& info : Tables::Infos()) {
    std::string file = info.registrationName;
    // The file name follows from the registration name by lowering the letters and turning dots
    // into underscores, so item.TbItem would give item_tbitem. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    for (char& c : file) c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(file, info.fileName);
  }
  ASSERT_NE(DataTable::table, nullptr);
  EXPECT_TRUE(DataTable::table->TbItem().DataList().empty());
}

TEST_F(LoadTest, PlainAndEncipheredFilesLoadAlike) {
  // The ids are out of order on purpose: DataList keeps the order of the file, 7 before 3, while
  // Get finds a row by its id.
  const std::string rows = "[" + GlobalRow(7, "甲", "1|2") + "," + GlobalRow(3, "乙") + "]";
  core::CryptoSettings settings = TestSettings();
  const std::string cipherText = core::crypto::EncryptDesBase64(rows, settings).value();
  // Plain, enciphered, and enciphered with a line break at the end as an editor leaves it.
  for (const std::string& text : {rows, cipherText, cipherText + "\r\n"}) {
    DataTable::Reset();
    TableFixture fixture;
    // The cipher is set for the plain text too, so the loader has to tell from the text itself
    // whether there is anything to decipher.
    fixture.cipher = TableCipher::FromSettings(settings);
    fixture.files["tbglobal"] = text;
    ASSERT_FALSE(fixture.Load().has_value()) << text;
    const auto& list = DataTable::table->TbGlobal().DataList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id, 7);
    EXPECT_EQ(list[0]->Name, "甲");
    EXPECT_EQ(list[0]->Param, "1|2");
    EXPECT_EQ(DataTable::table->TbGlobal().Get(3).Name, "乙");
  }
}

// One room serves the files of a load in turn: larger and smaller, enciphered and plain. Each
// text comes back whole, with the parser's padding zeroed after it, whatever the room held.
TEST_F(LoadTest, OneRoomDecodesFilesOfEverySizeAndKindInTurn) {
  const core::CryptoSettings settings = TestSettings();
  const TableCipher cipher = TableCipher::FromSettings(settings);
  auto rows = [](int count) {
    std::string json = "[";
    for (int id = 1; id <= count; ++id) json += (id > 1 ? "," : "") + GlobalRow(id, "第" + std::to_string(id) + "行");
    return json + "]";
  };
  struct File {
    // Short texts follow long ones, so bytes of the earlier file would still lie behind the new
    // text if the decoder did not clear them. The kinds alternate as well, so plain and enciphered
    // files both meet a used room.
    std::string json;
    bool enciphered;
    std::string after;  // white space an editor left
  } files[] = {
      {rows(200), true, ""},  {rows(2), false, ""}, {rows(40), true, "\r\n"},
      {rows(400), false, ""}, {rows(30), true, ""}, {rows(1), true, "\n"},
  };
  engine::FileBytes room;
  for (const File& f : files) {
    SCOPED_TRACE(f.json.size());
    const std::string text = f.enciphered ? core::crypto::EncryptDesBase64(f.json, settings).value() + f.after : f.json;
    bool plain = false;
    // The returned view points into room, so it holds only until the next file is decoded there.
    // plain is set by the call and tells which way the text came in.
    const std::string_view json = DecodeTableText("t.json", text, cipher, room, nullptr, &plain);
    EXPECT_EQ(json, f.json);
    EXPECT_EQ(plain, !f.enciphered);
    // The last check reads kJsonPadding bytes past the end of the view. They belong to room only
    // if it is at least this large, so the test has to stop here otherwise.
    ASSERT_GE(room.size(), json.size() + kJsonPadding);
    // The text must start at the beginning of the room for plain files too, which means they are
    // copied in and not handed back as a view of the input.
    EXPECT_EQ(json.data(), room.data());
    EXPECT_EQ(std::string(json.data() + json.size(), kJsonPadding), std::string(kJsonPadding, '\0'));
  }
}

// Each failure names the file (and row and member where there is one) and nothing is kept.
// The first failure in load order is the one reported, with or without worker threads, even
// when a later file is broken too; without workers the files after it are not even read.
TEST_F(LoadTest, FailuresStopTheLoadAtTheirTable) {
  core::CryptoSettings settings = TestSettings();
  core::CryptoSettings other = settings;
  // Only the password differs, so text enciphered with it is still proper Base64 and fails at
  // deciphering, not at decoding.
  other.dataPassword = "00000000";
  const std::string good = "[" + GlobalRow(1) + "]";
  struct Case {
    const char* name;
    const char* file;
    std::string text;  // empty optional below means: missing file
    // Needed beside the text, since an empty file and a missing one both have an empty text here
    // but must give different errors.
    bool missing;
    std::string error;
  };
  // Rows count from 0 and the id is added once it is known: in the duplicate case the ids are 5,
  // 6, 5, so the error names row 2 and points back to row 0. A row that is no object has no id to
  // show, and faults of the whole file name no row.
  const Case cases[] = {
      {"missing file", "tbnpc", "", true, "res/DataTable/tbnpc.json: the file is missing"},
      {"not a row object", "tbglobal", "[" + GlobalRow(1) + ",5]", false,
       "res/DataTable/tbglobal.json: row 1: the row is not an object but a number"},
      {"wrong member kind", "tbglobal", R"([{"id":1,"name":"a","param":2,"hideDes":""}])", false,
       "res/DataTable/tbglobal.json: row 0 (id 1), field \"param\": expected a string, got a number"},
      {"missing member", "tbglobal", R"([{"id":4,"name":"a","param":""}])", false,
       "res/DataTable/tbglobal.json: row 0 (id 4), field \"hideDes\": missing member"},
      {"duplicate id", "tbglobal", "[" + GlobalRow(5) + "," + GlobalRow(6) + "," + GlobalRow(5) + "]", false,
       "res/DataTable/tbglobal.json: row 2 (id 5), field \"id\": duplicate id 5 (first at row 0)"},
      {"unparsable JSON", "tbglobal", R"([{"id":1,"name":"a])", false, "res/DataTable/tbglobal.json: not valid JSON: "},
      {"empty file", "tbglobal", "", false, "res/DataTable/tbglobal.json: the file is empty"},
      {"blank file", "tbglobal", " \r\n", false, "res/DataTable/tbglobal.json: the file is empty"},
      {"object root", "tbglobal", "{\"a\":" + GlobalRow(1) + "}", false,
       "res/DataTable/tbglobal.json: the root is not an array but an object"},
      {"scalar root", "tbglobal", "17", false, "res/DataTable/tbglobal.json: the root is not an array but a number"},
      {"other password", "tbglobal", core::crypto::EncryptDesBase64(good, other).value(), false,
       "res/DataTable/tbglobal.json: the file is Base64 text that does not decipher under the data password and IV"},
      {"damaged ciphertext", "tbglobal", "QUJDREVGR0g=", false,
       "res/DataTable/tbglobal.json: the file is Base64 text that does not decipher under the data password and IV"},
  };
  // With 0 workers files are read and decoded one after another; with 3 the work overlaps. Both
  // have to report the same error.
  for (int workers : {0, 3}) {
    for (const Case& c : cases) {
      DataTable::Reset();
      TableFixture fixture;
      fixture.workers = workers;
      fixture.cipher = TableCipher::FromSettings(settings);
      fixture.files["tblanguage"] = R"([{"id":1,"Cn":"你好","En":"Hello"}])";
      // This is the last file in load order, so each case has a second broken file behind its own.
      // If a worker's early result were reported as soon as it was known, this file could win over
      // the expected one.
      fixture.files["tbdailyadtask"] = core::crypto::EncryptDesBase64(good, other).value();  // broken too
      if (c.missing)
        fixture.files.erase(c.file);
      else
        fixture.files[c.file] = c.text;
      auto error = fixture.Load();
      ASSERT_TRUE(error.has_value()) << c.name;
      // The message for unparsable JSON goes on with the parser's detail, so only the expected
      // beginning is compared.
      EXPECT_EQ(error->ToString().substr(0, c.error.size()), c.error) << c.name << ", " << workers << " workers";
      ASSERT_FALSE(fixture.requested.empty());
      // With workers, later files may already have been read by the time a decoding or row error
      // shows, so the last request says nothing then. A missing file is noticed while reading and
      // ends the requests in both modes.
      if (workers == 0 || c.missing) {
        EXPECT_EQ(fixture.requested.back(), c.file) << c.name;  // nothing after it was read
      }
      ExpectNothingLoaded();
    }
  }
}

// A source that throws fails the load at that file, as a missing file does, with or without
// the thread that reads ahead.
TEST_F(LoadTest, AReadThatThrowsFailsTheLoadAtItsFile) {
  for (int workers : {0, 3}) {
    DataTable::Reset();
    TableFixture fixture;
    fixture.workers = workers;
    LoadOptions options = fixture.Options();
    // The capture copies the fixture's reader before the assignment replaces it, so the new
    // function calls the old one and not itself.
    options.sources.readTable = [read = options.sources.readTable](const std::string& name) {
      // The fixture's reader runs first, even for the file that is to fail, so that the request is
      // recorded before the throw. The check on the last request below depends on this order.
      auto text = read(name);
      if (name == "tbnpc") throw std::runtime_error("device gone");
      return text;
    };
    auto error = DataTable::LoadTableData(options);
    ASSERT_TRUE(error.has_value()) << workers;
    EXPECT_EQ(error->ToString(), "res/DataTable/tbnpc.json: the file cannot be read: device gone") << workers;
    EXPECT_EQ(fixture.requested.back(), "tbnpc") << workers;  // nothing after it was read
    ExpectNothingLoaded();
  }
}

// A large enciphered file is deciphered in many pieces at once: the rows are those of the file
// deciphered whole, and a file whose padding is damaged fails as it does when read whole.
TEST_F(LoadTest, WorkersDecipherLargeFilesInPiecesToTheSameRows) {
  core::CryptoSettings settings = TestSettings();
  std::string rows = "[";
  // The row count only serves to make the file large enough. Mixing ASCII with characters of
  // several bytes lets piece borders fall inside a character, so pieces put together wrongly would
  // show in the text.
  for (int id = 1; id <= 8000; ++id)
    rows += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"Cn":"第)" + std::to_string(id) +
            R"(句话","En":"line )" + std::to_string(id) + "\"}";
  rows += "]";
  const std::string text = core::crypto::EncryptDesBase64(rows, settings).value();
  // Four Base64 characters carry three bytes, so this is about the size of the ciphertext. It must
  // exceed six pieces, or the run with workers would not really test the split; raise the row
  // count if kPieceBytes grows.
  ASSERT_GT(text.size() * 3 / 4, 6 * TablePrefetch::kPieceBytes);
  std::string damaged = text;
  char& changed = damaged[damaged.size() - 12];  // in the block before the last: the padding breaks
  // Whatever the character was, it becomes a different one that is still a Base64 symbol, so the
  // file decodes and fails only at deciphering.
  changed = changed == 'A' ? 'B' : 'A';

  // Results are kept by worker count and compared after the loop, with the run without workers as
  // the reference.
  std::map<int, std::vector<std::string>> loaded;
  std::map<int, std::string> damagedErrors;
  for (int workers : {0, 4}) {
    DataTable::Reset();
    TableFixture fixture;
    fixture.workers = workers;
    fixture.cipher = TableCipher::FromSettings(settings);
    fixture.files["tblanguage"] = text;
    LoadStats stats;
    LoadOptions options = fixture.Options();
    options.stats = &stats;
    ASSERT_FALSE(DataTable::LoadTableData(options).has_value()) << workers;
    // Makes sure the load really used the workers asked for; otherwise both runs could take the
    // same path and agree for no reason.
    EXPECT_EQ(stats.workers, workers);
    // The rows are copied into strings because the reset below drops the tables they belong to.
    for (const LanguageSetting* row : DataTable::table->TbLanguage().DataList())
      loaded[workers].push_back(std::to_string(row->Id) + row->Cn + row->En);

    // Without this reset the broken load would be refused for being a second one, and the error
    // would say nothing about the damage.
    DataTable::Reset();
    TableFixture broken;
    broken.workers = workers;
    broken.cipher = TableCipher::FromSettings(settings);
    broken.files["tblanguage"] = damaged;
    auto error = broken.Load();
    ASSERT_TRUE(error.has_value()) << workers;
    damagedErrors[workers] = error->ToString();
    EXPECT_NE(damagedErrors[workers].find("does not decipher"), std::string::npos) << damagedErrors[workers];
    ExpectNothingLoaded();
  }
  ASSERT_EQ(loaded[0].size(), 8000u);
  // Id, Cn and En of the last row joined together; the end of the file is where a lost or short
  // final piece would show.
  EXPECT_EQ(loaded[0].back(), "8000第8000句话line 8000");
  EXPECT_EQ(loaded[4], loaded[0]);
  // The whole message has to match, so deciphering in pieces may not add or lose detail.
  EXPECT_EQ(damagedErrors[4], damagedErrors[0]);
}

TEST_F(LoadTest, AMissingFifthFileLeavesTheFirstFourRead) {
  TableFixture fixture;
  fixture.files.erase("tbnpc");
  auto error = fixture.Load();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file, "res/DataTable/tbnpc.json");
  // A fault of the whole file belongs to no row, which is shown as -1, since 0 is the first row.
  EXPECT_EQ(error->row, -1);
  // The missing file is in the list itself, as it has to be asked for before it can be found
  // missing. The 36 files behind it are not requested.
  EXPECT_EQ(fixture.requested,
            (std::vector<std::string>{"item_tbitem", "tbscreening", "tbrdmname", "tbproperty", "tbnpc"}));
  ExpectNothingLoaded();
}

TEST_F(LoadTest, ErrorRecordCarriesRowAndFieldAndIsLogged) {
  struct Seen {
    std::vector<std::string> lines;
  } seen;
  // The sink takes a function and a separate user pointer, so the lambda captures nothing and
  // reaches seen through user. Lines below Error level are left out, so the count further down
  // covers errors alone.
  engine::log::SetTestSink(
      [](engine::log::Level level, std::string_view message, void* user) {
        if (level == engine::log::Level::Error) static_cast<Seen*>(user)->lines.emplace_back(message);
      },
      &seen);
  TableFixture fixture;
  // The number in rate is quoted, which must be an error and not a silent conversion. The members
  // before it are of the right kind, so this is the first fault in the row.
  fixture.files["tbweather"] =
      R"([{"id":1,"name":"晴","icon":"","rate":"10","temperature":20,"record":"","des":"","news":""}])";
  auto error = fixture.Load();
  // The sink holds a pointer to seen, a local, so it is taken away before the first ASSERT, which
  // could leave the function early.
  engine::log::SetTestSink(nullptr, nullptr);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->file, "res/DataTable/tbweather.json");
  EXPECT_EQ(error->row, 0);
  EXPECT_TRUE(error->hasRowId);
  EXPECT_EQ(error->rowId, 1);
  EXPECT_EQ(error->field, "rate");
  EXPECT_EQ(error->message, "expected a number, got a string");
  // One failure gives one error line, so the fault is not logged again on its way up.
  ASSERT_EQ(seen.lines.size(), 1u);
  EXPECT_NE(seen.lines[0].find(error->ToString()), std::string::npos) << seen.lines[0];
}

TEST_F(LoadTest, LanguageDictionaryKeepsTheFirstRowOfAText) {
  TableFixture fixture;
  // Rows 1 and 3 share the Cn text but not the id, so the table itself loads all three. The
  // dictionary is keyed by Cn and holds two entries, with Start kept over the later Begin.
  fixture.files["tblanguage"] =
      R"([{"id":1,"Cn":"开始","En":"Start"},{"id":2,"Cn":"退出","En":"Quit"},{"id":3,"Cn":"开始","En":"Begin"}])";
  ASSERT_FALSE(fixture.Load().has_value());
  EXPECT_EQ(DataTable::languageDic.size(), 2u);
  EXPECT_EQ(DataTable::languageDic.at("开始"), "Start");
  EXPECT_EQ(DataTable::FindLanguage("开始", false), "Start");
}

TEST_F(LoadTest, StoryGraphsAreIndexedByNpcWithTheFirstPathWinning) {
  TableFixture fixture;
  // Given out of order: the loader sorts by path.
  fixture.graphs = {
      {"Graphs/b_second.json", R"({"npcId":10059,"nodes":[{"type":"ChooseNode"}]})"},
      {"Graphs/c_other.json", R"({"npcId":10060,"nodes":[]})"},
      {"Graphs/a_first.json", R"({"npcId":10059,"nodes":[{"type":"StartNode"},{"type":"CommonNode"}]})"},
  };
  ASSERT_FALSE(fixture.Load().has_value());
  ASSERT_EQ(DataTable::nodeDic.size(), 2u);
  // Two graphs name NPC 10059. a_first sorts before b_second and has two nodes where the other has
  // one, so the size tells which was kept.
  EXPECT_EQ(DataTable::nodeDic.at(10059)->nodes.size(), 2u);
  EXPECT_NE(DataTable::nodeDic.at(10059)->FindNodeById("10059_1"), nullptr);
  // A graph without nodes is no error and still gets its entry.
  EXPECT_TRUE(DataTable::nodeDic.at(10060)->nodes.empty());
}

TEST_F(LoadTest, ABrokenGraphFailsTheLoadNamingItsFile) {
  TableFixture fixture;
  // The graph has one node, index 0, so link 4 is out of range. The tables are all good here, and
  // yet the last check wants them dropped too: a load is kept whole or not at all.
  fixture.graphs = {{"Graphs/x.json", R"({"npcId":1,"nodes":[{"type":"StartNode","nextNode":4}]})"}};
  auto error = fixture.Load();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ToString(), "Graphs/x.json: node 0, field \"nextNode\": link to node 4, which does not exist");
  ExpectNothingLoaded();
}

TEST_F(LoadTest, StatsSplitTheLoadIntoItsSteps) {
  core::CryptoSettings settings = TestSettings();
  TableFixture fixture;
  fixture.cipher = TableCipher::FromSettings(settings);
  fixture.files["tbglobal"] = core::crypto::EncryptDesBase64("[" + GlobalRow(1) + "]", settings).value();
  LoadStats stats;
  // The loader writes through this pointer, so stats has to live until the load returns.
  LoadOptions options = fixture.Options();
  options.stats = &stats;
  ASSERT_FALSE(DataTable::LoadTableData(options).has_value());
  EXPECT_EQ(stats.files, Tables::kCount);
  // Only tbglobal is enciphered here, and that one file must make the sum of file bytes the larger
  // one.
  EXPECT_GT(stats.fileBytes, stats.jsonBytes);  // Base64 of ciphertext is longer than the JSON
  EXPECT_GT(stats.des, 0.0);
  EXPECT_GE(stats.rows, 0.0);
}

TEST_F(LoadTest, ASecondLoadIsRefused) {
  TableFixture fixture;
  ASSERT_FALSE(fixture.Load().has_value());
  const Tables* first = DataTable::table.get();
  // The refusal comes back as an error and leaves the loaded tables as they were: the pointer is
  // the same, so rows already handed out stay valid.
  EXPECT_TRUE(fixture.Load().has_value());
  EXPECT_EQ(DataTable::table.get(), first);
}

TEST_F(LoadTest, FolderSourcesReadTheDataTableFolder) {
  auto sources = DataSources::FromFolders(std::string(RUINCITY_TEST_DATA_DIR) + "/persistent",
                                          std::string(RUINCITY_TEST_DATA_DIR) + "/assets");
  auto text = sources.readTable("tbglobal");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->View().find("\"id\""), std::string::npos);
  // A table without a file gives an empty result instead of throwing, which the loader can then
  // report as a missing file.
  EXPECT_FALSE(sources.readTable("tbnothing").has_value());
  auto graphs = sources.graphAssets();
  // The count is that of the graphs in the test data folder, so adding one there means changing
  // this test. The path is relative to the assets folder, in the form the graph errors show.
  ASSERT_EQ(graphs.size(), 1u);
  EXPECT_EQ(graphs[0].path, "Graphs/npc_10059.json");
}

}  // namespace
}  // namespace cfg
