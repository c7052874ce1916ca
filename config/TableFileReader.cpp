#include "config/TableFileReader.h"

#include <simdjson.h>

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "config/DataTableFile.h"
#include "config/LoadError.h"
#include "config/TablePrefetch.h"

namespace cfg {

const char* JsonKindName(simdjson::dom::element_type type);

namespace {

using Clock = std::chrono::steady_clock;
double ReadSecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

[[noreturn]] void FailRead(const std::string& file, std::string message) {
  LoadError error;
  error.file = file;
  error.message = std::move(message);
  throw TableLoadError(std::move(error));
}

// The parser's room is made once for the largest table rather than grown file by file (every
// growth is fresh memory touched again). Every shipped table fits the first room (the language
// table, the largest, has under 400 KB of JSON); what a load does not reach is never touched.
constexpr std::size_t kFirstParserCapacity = 512 << 10;

// Room for a text of `size` bytes: the first room, or twice the last, or the size.
simdjson::error_code MakeParserRoom(simdjson::dom::parser& parser, std::size_t size) {
  if (size <= parser.capacity()) return simdjson::SUCCESS;
  return parser.allocate(std::max({size, parser.capacity() * 2, kFirstParserCapacity}));
}

}  // namespace

static_assert(TablePrefetch::kParserPadding >= simdjson::SIMDJSON_PADDING &&
              kJsonPadding >= simdjson::SIMDJSON_PADDING);

struct TableFileReader::Impl {
  explicit Impl(const LoadOptions& options) : options(options) {}
  const LoadOptions& options;
  simdjson::dom::parser parser;
  engine::FileBytes room;  // the JSON of the file being read, when the loading thread deciphers it
  LoadStats stats;
  double callerSeconds = 0;
  std::unique_ptr<TablePrefetch> prefetch;
  TablePrefetch::Taken taken;  // the last file taken from it: its document holds the root given
};

TableFileReader::TableFileReader(const LoadOptions& options) : impl_(std::make_unique<Impl>(options)) {}

Tables::Loader TableFileReader::AsLoader() {
  return [this](const std::string& fileName) { return (*this)(fileName); };
}
TableFileReader::~TableFileReader() = default;

const LoadStats& TableFileReader::Stats() const { return impl_->stats; }
double TableFileReader::CallerSeconds() const { return impl_->callerSeconds; }

void TableFileReader::ReadAhead(const std::vector<std::string>& fileNames) {
  const int workers = impl_->options.Workers();
  impl_->stats.workers = workers;
  if (workers <= 0) return;
  auto start = Clock::now();
  impl_->prefetch = std::make_unique<TablePrefetch>(impl_->options, fileNames, workers, impl_->stats);
  impl_->callerSeconds += ReadSecondsSince(start);
}

JsonNode TableFileReader::operator()(const std::string& fileName) {
  const auto called = Clock::now();
  struct Count {
    Impl& impl;
    Clock::time_point called;
    ~Count() { impl.callerSeconds += ReadSecondsSince(called); }
  } count{*impl_, called};
  LoadStats& stats = impl_->stats;
  const std::string path = TableFilePath(fileName);
  bool plain = false;
  std::string_view json;
  simdjson::dom::element root;
  simdjson::error_code error = simdjson::SUCCESS;
  const bool ahead = impl_->prefetch && impl_->prefetch->Has(fileName);
  if (ahead) {
    impl_->taken = TablePrefetch::Taken();
    impl_->taken = impl_->prefetch->Take(fileName);
    plain = impl_->taken.plain;
    json = impl_->taken.json;
    root = impl_->taken.root;
    error = impl_->taken.parseError;
  } else {
    auto start = Clock::now();
    const auto& read = impl_->options.sources.readTable;
    std::optional<engine::FileBytes> file;
    try {
      if (read) file = read(fileName);
    } catch (const std::exception& e) {
      FailRead(path, std::string("the file cannot be read: ") + e.what());
    }
    stats.read += ReadSecondsSince(start);
    if (!file) FailRead(path, "the file is missing");
    stats.files += 1;
    stats.fileBytes += file->size();
    json = DecodeTableText(path, *file, impl_->options.cipher, impl_->room, &stats, &plain);
  }
  stats.jsonBytes += json.size();
  if (!ahead) {
    auto start = Clock::now();
    simdjson::dom::parser& parser = impl_->parser;
    error = MakeParserRoom(parser, json.size());
    if (!error) error = parser.parse(json.data(), json.size(), false).get(root);  // the room has the padding
    stats.parse += ReadSecondsSince(start);
  }
  if (error) {
    if (!plain) FailRead(path, fmt::format("not valid JSON: {} (after deciphering)", simdjson::error_message(error)));
    // A text that is neither: both reasons, the likelier first (an enciphered file with one bad
    // character lands here as well as a plain table with a typing error).
    std::string notBase64 = Base64Problem(json);
    if (notBase64.empty()) notBase64 = "it does not decode";
    const size_t first = json.find_first_not_of(" \t\r\n");
    const bool looksJson = first != std::string::npos && (json[first] == '[' || json[first] == '{');
    FailRead(path,
             looksJson
                 ? fmt::format("not valid JSON: {}; nor Base64 text: {}", simdjson::error_message(error), notBase64)
                 : fmt::format("not Base64 text: {}; nor valid JSON: {}", notBase64, simdjson::error_message(error)));
  }
  if (!root.is_array()) FailRead(path, std::string("the root is not an array but ") + JsonKindName(root.type()));
  return root;
}

}  // namespace cfg
