#include "config/TableFileReader.h"

#include <simdjson.h>

#include <chrono>

#include <fmt/format.h>

#include "config/DataTableFile.h"
#include "config/LoadError.h"

namespace cfg {

const char* JsonKindName(simdjson::dom::element_type type);

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

[[noreturn]] void Fail(const std::string& file, std::string message) {
  LoadError error;
  error.file = file;
  error.message = std::move(message);
  throw TableLoadError(std::move(error));
}

}  // namespace

struct TableFileReader::Impl {
  explicit Impl(const LoadOptions& options) : options(options) {}
  const LoadOptions& options;
  simdjson::dom::parser parser;
  LoadStats stats;
};

TableFileReader::TableFileReader(const LoadOptions& options) : impl_(std::make_unique<Impl>(options)) {}

Tables::Loader TableFileReader::AsLoader() {
  return [this](const std::string& fileName) { return (*this)(fileName); };
}
TableFileReader::~TableFileReader() = default;

const LoadStats& TableFileReader::Stats() const { return impl_->stats; }

JsonNode TableFileReader::operator()(const std::string& fileName) {
  LoadStats& stats = impl_->stats;
  const std::string path = TableFilePath(fileName);
  auto start = Clock::now();
  const auto& read = impl_->options.sources.readTable;
  std::optional<std::string> text = read ? read(fileName) : std::nullopt;
  stats.read += Since(start);
  if (!text) Fail(path, "the file is missing");
  stats.files += 1;
  stats.fileBytes += text->size();
  bool plain = false;
  std::string json = DecodeTableText(path, std::move(*text), impl_->options.cipher, &stats, &plain);
  stats.jsonBytes += json.size();
  start = Clock::now();
  simdjson::dom::element root;
  auto error = impl_->parser.parse(json).get(root);
  stats.parse += Since(start);
  if (error) {
    if (!plain) Fail(path, fmt::format("not valid JSON: {} (after deciphering)", simdjson::error_message(error)));
    // A text that is neither: both reasons, the likelier first (an enciphered file with one bad
    // character lands here as well as a plain table with a typing error).
    std::string notBase64 = Base64Problem(json);
    if (notBase64.empty()) notBase64 = "it does not decode";
    const size_t first = json.find_first_not_of(" \t\r\n");
    const bool looksJson = first != std::string::npos && (json[first] == '[' || json[first] == '{');
    Fail(path, looksJson
                   ? fmt::format("not valid JSON: {}; nor Base64 text: {}", simdjson::error_message(error), notBase64)
                   : fmt::format("not Base64 text: {}; nor valid JSON: {}", notBase64, simdjson::error_message(error)));
  }
  if (!root.is_array()) Fail(path, std::string("the root is not an array but ") + JsonKindName(root.type()));
  return root;
}

}  // namespace cfg
