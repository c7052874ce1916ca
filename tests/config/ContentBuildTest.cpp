// The content build: joined table folders, enciphered files, the manifest and the copied
// folders, read back through the real loader.
#include <gtest/gtest.h>
#include "core/InstanceRegistry.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "ContentBuild.h"
#include "config/DataTable.h"
#include "config/validate/Validator.h"
#include "core/Crypto.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"

namespace cfg {
namespace {

namespace fs = std::filesystem;

using testsupport::ReadText;

// Runs the content build on the test data folder, or on a small faulty one, and checks both the
// files it writes and what the table loader and the validator make of them. Each test builds into
// its own temporary folder with the cipher settings found in the content, and the same settings
// are needed to read the result back. The loader fills static tables, so the instance registry is
// reset before and after each test.
class ContentBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::InstanceRegistry::ResetAll();
    content = fs::path(RUINCITY_TEST_DATA_DIR) / "content";
    // The process id and the test name make the folder unique, so tests running in parallel
    // processes do not overwrite each other's output.
    out = fs::temp_directory_path() / ("ruincity-assets-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    settings = testsupport::ContentCryptoSettings(content);
  }
  void TearDown() override {
    core::InstanceRegistry::ResetAll();
    // Also fine for tests that wrote nothing: remove_all does not fail on a path that does not
    // exist.
    fs::remove_all(out);
  }

  // Builds without generated folders, which is what the empty last member stands for.
  contentbuild::BuildResult Build(const fs::path& from) {
    return contentbuild::Build({from.string(), out.string(), settings, {}});
  }

  fs::path content;
  fs::path out;
  core::CryptoSettings settings;
};

TEST_F(ContentBuildTest, BuildsAssetsTheLoaderReads) {
  auto result = Build(content);
  ASSERT_TRUE(result.Ok()) << result.errors.front();
  EXPECT_EQ(result.tables, (std::vector<std::string>{"tbglobal", "tblanguage"}));  // load order
  // The 2 tables built and the 39 without content add up to 41. Missing tables do not make the
  // build fail.
  EXPECT_EQ(result.missing.size(), 39u);

  // The table files are enciphered, and each manifest line names one with its MD5.
  const std::string global = ReadText(out / "res/DataTable/tbglobal.json");
  // A plain table file is a JSON array and so has a bracket; the Base64 alphabet has none.
  EXPECT_EQ(global.find('['), std::string::npos);
  std::istringstream manifest(ReadText(out / "theVersion.txt"));
  std::vector<std::string> lines;
  // Every manifest line is enciphered separately, so the text is split first and deciphered line
  // by line.
  for (std::string line; std::getline(manifest, line);)
    lines.push_back(core::crypto::TryDecryptDesBase64(line, settings).value());
  ASSERT_EQ(lines.size(), 2u);
  // The MD5 is taken over the enciphered file as it lies on disk, not over the JSON inside it.
  EXPECT_EQ(lines[0], "res/DataTable/tbglobal.json:" + core::crypto::Md5Hex(global));
  EXPECT_EQ(lines[1],
            "res/DataTable/tblanguage.json:" + core::crypto::Md5Hex(ReadText(out / "res/DataTable/tblanguage.json")));

  // Other folders and the settings are copied as they are.
  EXPECT_EQ(ReadText(out / "UIPanel/MainPanel.json"), ReadText(content / "UIPanel/MainPanel.json"));
  EXPECT_EQ(ReadText(out / "settings/crypto.json"), ReadText(content / "settings/crypto.json"));
  // The plain source tables must not end up beside the enciphered ones.
  EXPECT_FALSE(fs::exists(out / "tables"));

  // The real loader reads it; the tables without content are given as empty arrays here.
  LoadOptions options = testsupport::AssetsLoadOptions(out, settings);
  // The capture copies the old reader before the assignment replaces it; the lambda then calls
  // that copy and not itself.
  options.sources.readTable = [folder = options.sources.readTable](const std::string& name) {
    return folder(name).value_or("[]");
  };
  auto error = DataTable::LoadTableData(options);
  ASSERT_FALSE(error.has_value()) << error->ToString();
  EXPECT_EQ(DataTable::table->TbGlobal().Get(30).Param, "10|20|30");
  // The folder's files are joined in file-name order: a.json's row comes first and wins.
  const auto& language = DataTable::table->TbLanguage().DataList();
  ASSERT_EQ(language.size(), 3u);
  EXPECT_EQ(language[0]->Id, 1);
  EXPECT_EQ(language[2]->Id, 3);
  EXPECT_EQ(DataTable::languageDic.at("开始"), "Start");
  EXPECT_EQ(DataTable::nodeDic.count(10059), 1u);
}

TEST_F(ContentBuildTest, ValidatorReportsWhatIsShippedAndWhatIsNot) {
  ASSERT_TRUE(Build(content).Ok());
  validate::ValidatorOptions options;
  options.assets = out.string();
  options.cipher = TableCipher::FromSettings(settings);
  std::ostringstream report;
  auto summary = validate::ValidateAssets(options, report);
  EXPECT_EQ(summary.loadErrors, 0) << report.str();
  EXPECT_EQ(summary.violations, 0) << report.str();
  EXPECT_EQ(summary.missing.size(), 39u);
  // With no load errors and no violations, the 39 missing tables alone decide: they are accepted
  // with false and fail the check with true.
  EXPECT_TRUE(summary.Passed(false));
  EXPECT_FALSE(summary.Passed(true));
  EXPECT_NE(report.str().find("note: 39 of 41 table files are not shipped yet: item_tbitem"), std::string::npos)
      << report.str();

  // A table enciphered under other settings is a load error, not a missing table.
  options.cipher = TableCipher::FromSettings(testsupport::ContentCryptoSettings());
  std::ostringstream other;
  summary = validate::ValidateAssets(options, other);
  // Both shipped tables fail to decipher, which gives 2.
  EXPECT_EQ(summary.loadErrors, 2) << other.str();
  EXPECT_NE(other.str().find("load error: res/DataTable/tbglobal.json: the file is Base64 text that does not decipher"),
            std::string::npos)
      << other.str();
}

TEST_F(ContentBuildTest, ARebuildReplacesTheOldOutput) {
  fs::create_directories(out / "res/DataTable");
  // The content has no tbshop, so the build would never overwrite this file; it only goes away if
  // old output is cleared.
  std::ofstream(out / "res/DataTable/tbshop.json") << "stale";
  ASSERT_TRUE(Build(content).Ok());
  EXPECT_FALSE(fs::exists(out / "res/DataTable/tbshop.json"));
}

TEST_F(ContentBuildTest, BadContentFailsNamingTheFileAndWritesNothing) {
  const fs::path bad = fs::temp_directory_path() / ("ruincity-bad-content-" + std::to_string(::getpid()));
  fs::remove_all(bad);
  fs::create_directories(bad / "tables/tblanguage");
  fs::create_directories(bad / "tables/tbshop");
  std::ofstream(bad / "tables/tbitem.json") << "[]";      // no such table
  std::ofstream(bad / "tables/tblanguage.json") << "[]";  // file and folder
  std::ofstream(bad / "tables/tblanguage/a.json") << "[]";
  std::ofstream(bad / "tables/tbshop/a.json") << "{\"id\":1}";    // not an array
  std::ofstream(bad / "tables/tbglobal.json") << "[{\"id\":1,]";  // not JSON
  // The cipher settings still come from the good content; the faulty folder has none of its own.
  auto result = Build(bad);
  std::vector<std::string> errors = result.errors;
  // Cuts off the temporary path, which differs from run to run.
  for (std::string& e : errors) e = e.substr(e.find("tables/"));
  // Sorting makes the indexes below independent of the order in which the build finds the faults.
  std::sort(errors.begin(), errors.end());
  // Five files give four errors, because tblanguage.json and the folder tblanguage clash as one.
  ASSERT_EQ(errors.size(), 4u);
  // The first 40 characters end just inside the parser's own message, so its further wording is
  // not tested.
  EXPECT_EQ(errors[0].substr(0, 40), "tables/tbglobal.json: not valid JSON: Th");
  EXPECT_EQ(errors[1], "tables/tbitem.json: no table has the file name \"tbitem\"");
  EXPECT_NE(errors[2].find("tblanguage"), std::string::npos);
  EXPECT_NE(errors[2].find("both as a file and as a folder"), std::string::npos);
  EXPECT_EQ(errors[3], "tables/tbshop/a.json: the root is not an array");
  // One faulty table stops the whole build before the output folder is created.
  EXPECT_FALSE(fs::exists(out));
  fs::remove_all(bad);
}

// A build replaces its output folder, so one that contains the content, or lies within it, would
// put the sources at risk. The last check confirms they are still there.
TEST_F(ContentBuildTest, RefusesAnOutputFolderAroundOrInsideTheContent) {
  EXPECT_FALSE(contentbuild::Build({content.string(), (content / "assets").string(), settings, {}}).Ok());
  EXPECT_FALSE(contentbuild::Build({content.string(), content.parent_path().string(), settings, {}}).Ok());
  EXPECT_TRUE(fs::exists(content / "tables/tbglobal.json"));
}

// Generated assets (the synthesised sound clips) are copied in after the content; a generated
// folder that is not there fails the build rather than shipping without it.
TEST_F(ContentBuildTest, CopiesGeneratedAssets) {
  // Lies beside the output folder, not in it, so replacing the output does not touch it. TearDown
  // does not remove it either; the test does that at its end.
  const fs::path generated = out.string() + "-generated";
  fs::create_directories(generated / "Audio");
  std::ofstream(generated / "Audio" / "Click.wav", std::ios::binary) << "RIFF";
  auto result = contentbuild::Build({content.string(), out.string(), settings, {generated.string()}});
  ASSERT_TRUE(result.Ok()) << result.errors.front();
  EXPECT_EQ(ReadText(out / "Audio" / "Click.wav"), "RIFF");
  EXPECT_TRUE(fs::exists(out / "res/DataTable/tbglobal.json"));

  auto missing = contentbuild::Build({content.string(), out.string(), settings, {(generated / "nope").string()}});
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.errors.front().find("nope"), std::string::npos);
  fs::remove_all(generated);
}

}  // namespace
}  // namespace cfg
