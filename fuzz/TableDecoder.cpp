// The table decoder: one table file (Base64 of DES ciphertext of a JSON array, or the JSON itself)
// into the rows of one table, then the content rules over it; or a story graph.
//
// Input: a selector byte, then the file. Selector % 42 is the table's place in the load order
// (41: a story graph); for a table, (selector / 42) % 2 == 1 enciphers the rest first, so that
// mutations reach the rows through the real cipher as well as the Base64 and DES checks.
#include "config/LoadError.h"
#include "config/LoadOptions.h"
#include "config/TableCipher.h"
#include "config/TableFileReader.h"
#include "config/Tables.h"
#include "config/graph/NewNodeGraph.h"
#include "config/validate/RuleSet.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "fuzz/FuzzTarget.h"

#include <string>
#include <vector>

namespace {

const core::CryptoSettings& Settings() {
  static const core::CryptoSettings settings = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    auto text = engine::ReadWholeFile(std::string(RUINCITY_SOURCE_DIR) + "/content/settings/crypto.json");
    auto parsed = text ? core::CryptoSettings::Parse(*text) : std::nullopt;
    if (!parsed) fuzz::Broken("the shipped crypto settings cannot be read");
    return *parsed;
  }();
  return settings;
}

const cfg::validate::RuleSet& Rules() {
  static const cfg::validate::RuleSet rules = cfg::validate::DefaultRules();
  return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const core::CryptoSettings& settings = Settings();
  const unsigned selector = data[0];
  std::string text(fuzz::Text(data + 1, size - 1));
  const unsigned index = selector % (cfg::Tables::kCount + 1);

  if (index == cfg::Tables::kCount) {
    try {
      auto graph = cfg::NewNodeGraph::Parse("Graphs/fuzz.json", text);
      if (!graph) fuzz::Broken("a parsed graph is null");
    } catch (const cfg::TableLoadError&) {
    }
    return 0;
  }

  if ((selector / (cfg::Tables::kCount + 1)) % 2 == 1) {
    auto enciphered = core::crypto::EncryptDesBase64(text, settings);
    if (!enciphered) return 0;
    text = std::move(*enciphered);
  }
  const std::string fileName = cfg::Tables::Infos()[index].fileName;
  cfg::LoadOptions options;
  options.sources.readTable = [&](const std::string& name) -> std::optional<std::string> {
    return name == fileName ? text : std::string("[]");
  };
  options.cipher = cfg::TableCipher::FromSettings(settings);
  cfg::TableFileReader reader(options);
  std::vector<cfg::LoadError> errors;
  auto tables = cfg::Tables::LoadEach(reader.AsLoader(), errors);
  if (errors.size() > 1) fuzz::Broken("an empty table failed to load");
  for (const cfg::LoadError& e : errors)
    if (e.file != cfg::TableFilePath(fileName) || e.message.empty()) fuzz::Broken("a load error names the wrong file");
  if (errors.empty()) {
    cfg::validate::ValidationReport report;
    Rules().Run(*tables, report);
  }
  return 0;
}
