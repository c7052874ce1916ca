// Rows and files a hostile data folder could hold: numbers at and past the range of their field,
// ids no integer holds, an enciphered file with one character changed. Each is a clear load error
// naming file, row and field (the reproducers of earlier faults are in fuzz/regressions).
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "core/Crypto.h"
#include "engine/FileRead.h"
#include "tests/support/ContentFiles.h"

namespace cfg {
namespace {

using test::Row;
using test::Rows;
using test::TableFixture;

class HostileRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { DataTable::Reset(); }
  void TearDown() override { DataTable::Reset(); }
  // Loads `text` as table `file`; the error, if any.
  std::optional<LoadError> LoadAs(const std::string& file, const std::string& text) {
    DataTable::Reset();
    TableFixture fixture;
    fixture.cipher = TableCipher::FromSettings(settings);
    fixture.files[file] = text;
    return fixture.Load();
  }
  // A reproducer without its fuzz selector byte.
  static std::string Regression(const std::string& name) {
    auto text = engine::ReadWholeFile(std::string(RUINCITY_SOURCE_DIR) + "/fuzz/regressions/table_decoder/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    return text ? text->substr(1) : std::string();
  }
  core::CryptoSettings settings =
      testsupport::CryptoSettingsFile(std::filesystem::path(RUINCITY_TEST_DATA_DIR) / "crypto.json");
};

TEST_F(HostileRowsTest, NumbersPastTheirFieldAreOutOfRangeAndTheBoundsThemselvesRead) {
  struct Case {
    const char* name;
    const char* field;
    const char* value;
    bool loads;
  } cases[] = {
      // price is an int64: 2^63 is a double but no int64 (it used to pass the check and overflow).
      {"price 2^63", "price", "9223372036854775808.0", false},
      {"price 2^63 as an integer", "price", "9223372036854775808", false},
      {"price 1e300", "price", "1e300", false},
      {"price, the largest double below 2^63", "price", "9223372036854774784.0", true},
      {"price -2^63", "price", "-9223372036854775808.0", true},
      {"price int64 max", "price", "9223372036854775807", true},
      // Int fields: [-2^31, 2^31).
      {"hidePrice 2^31", "hidePrice", "2147483648.0", false},
      {"hidePrice 2^31 - 1", "hidePrice", "2147483647.0", true},
      {"hidePrice -2^31", "hidePrice", "-2147483648", true},
      {"hidePrice -2^31 - 1", "hidePrice", "-2147483649.0", false},
      {"hidePrice 2^31 as an integer", "hidePrice", "2147483648", false},
      {"hidePrice -2^31 - 1 as an integer", "hidePrice", "-2147483649", false},
      {"hidePrice 2^31 - 1 as an integer", "hidePrice", "2147483647", true},
      {"id 1e40", "id", "1e40", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> values = {{"id", "10001"}, {"overLay", "\"1\""}};
    values[c.field] = c.value;
    auto error = LoadAs("item_tbitem", Rows({Row("TbItem", values)}));
    EXPECT_EQ(!error.has_value(), c.loads) << (error ? error->ToString() : std::string());
    if (error) {
      EXPECT_EQ(error->field, c.field);
      EXPECT_EQ(error->message, "number out of range");
      EXPECT_EQ(error->file, "res/DataTable/item_tbitem.json");
    }
  }
  // Float fields: a number a float cannot hold, and the largest one it can.
  auto error = LoadAs("tbenemy", Rows({Row("TbEnemy", {{"id", "1"}, {"atk", "1e39"}})}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->field, "atk");
  EXPECT_EQ(error->message, "number out of range");
  EXPECT_FALSE(LoadAs("tbenemy", Rows({Row("TbEnemy", {{"id", "1"}, {"atk", "3.4028234e38"}})})));
}

TEST_F(HostileRowsTest, TheReproducersFailWithTheirField) {
  // The item row with price 2^63 (without its selector byte) loaded into the item table.
  auto price = LoadAs("item_tbitem", Regression("table-item-price-2pow63-item-table.bin"));
  ASSERT_TRUE(price);
  EXPECT_EQ(price->ToString(),
            "res/DataTable/item_tbitem.json: row 0 (id 10001), field \"price\": number out of range");
  // A row whose id no integer holds: the error leaves the id out instead of casting it.
  for (const char* name : {"table-rowid-1e40-TableBuild.h-34.bin", "table-rowid-1e40-readable.bin",
                           "table-crash-7772721373b37f6a425ffe77e7bb5c4120804d36"}) {
    SCOPED_TRACE(name);
    auto id = LoadAs("tbbaoxiang", Regression(name));
    ASSERT_TRUE(id);
    EXPECT_FALSE(id->hasRowId);
    EXPECT_EQ(id->row, 0);
    EXPECT_EQ(id->field, "id");
    EXPECT_EQ(id->message, "number out of range");
  }
  // An id with a fraction is shown by its whole part, as the reader takes it.
  auto fraction = LoadAs("tbglobal", R"([{"id": 12.5, "name": 5}])");
  ASSERT_TRUE(fraction);
  EXPECT_TRUE(fraction->hasRowId);
  EXPECT_EQ(fraction->rowId, 12);
}

TEST_F(HostileRowsTest, AFileThatIsNeitherBase64NorJsonSaysBoth) {
  const std::string rows = Rows({test::GlobalRow(1), test::GlobalRow(2)});
  const std::string enciphered = core::crypto::EncryptDesBase64(rows, settings).value();
  // One character changed to one that is no Base64 symbol: it used to say only "not valid JSON".
  std::string broken = enciphered;
  broken[broken.size() / 2] = '*';
  auto error = LoadAs("tbglobal", broken);
  ASSERT_TRUE(error);
  const std::string text = error->ToString();
  EXPECT_NE(text.find("not Base64 text: byte " + std::to_string(broken.size() / 2) + " ('*') is no Base64 symbol"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("nor valid JSON"), std::string::npos) << text;
  // One character dropped: the length gives it away.
  std::string shorter = enciphered;
  shorter.erase(10, 1);
  error = LoadAs("tbglobal", shorter);
  ASSERT_TRUE(error);
  EXPECT_NE(error->ToString().find("no multiple of four"), std::string::npos) << error->ToString();
  // A plain table with a typing error is reported as JSON first.
  error = LoadAs("tbglobal", "[{\"id\": 1,]");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString().rfind("res/DataTable/tbglobal.json: not valid JSON: ", 0), 0u) << error->ToString();
  EXPECT_NE(error->ToString().find("nor Base64 text: byte 0 ('[') is no Base64 symbol"), std::string::npos);
  // A file that deciphers to something other than JSON says so.
  error = LoadAs("tbglobal", core::crypto::EncryptDesBase64("not json", settings).value());
  ASSERT_TRUE(error);
  EXPECT_NE(error->ToString().find("(after deciphering)"), std::string::npos) << error->ToString();
}

}  // namespace
}  // namespace cfg
