#pragma once
// Reads table files ahead, one after the other in the order given, on a thread of its own, and
// deciphers them on worker threads while the loading thread parses the earlier files and builds
// their rows.
//
// Reading stops at the first missing file, as a load that reads file by file would. A file's
// DES-CBC ciphertext is deciphered in pieces of kPieceBytes at the same time (piece k with the
// last cipher block of piece k-1 as its IV; only the last piece unpads), so one large file also
// spreads over the workers. A worker then parses the file's JSON into a document of its own, so
// the loading thread only builds the rows; a parse error is given with the file when it is
// taken, in load order. Work on earlier files comes first. Nothing is logged from a worker.
#include <memory>
#include <string>
#include <vector>

#include "config/Json.h"
#include "config/LoadOptions.h"

namespace cfg {

class TablePrefetch {
 public:
  // A file as taken: its JSON text and what parsing it gave.
  struct Taken {
    std::string json;
    bool plain = false;                                 // the text was not Base64 and is taken as JSON as it stands
    std::unique_ptr<simdjson::dom::document> document;  // holds `root`
    simdjson::error_code parseError = simdjson::SUCCESS;
    JsonNode root;
  };

  static constexpr std::size_t kPieceBytes = 16 * 1024;
  // Room kept after each deciphered text, so that the JSON parser reads it without a copy.
  static constexpr std::size_t kParserPadding = 64;

  // Starts `workers` threads (at least one) and the reading thread. `stats` must outlive this.
  TablePrefetch(const LoadOptions& options, const std::vector<std::string>& fileNames, int workers, LoadStats& stats);
  // Stops the reading and the workers; files not taken are dropped.
  ~TablePrefetch();
  TablePrefetch(const TablePrefetch&) = delete;
  TablePrefetch& operator=(const TablePrefetch&) = delete;

  // Whether the file was asked for ahead (a missing file counts, those after it do not); waits
  // until reading has come to the file.
  bool Has(const std::string& fileName) const;
  // The file, once deciphered and parsed; the loading thread helps with the file's jobs while it
  // waits. Throws TableLoadError naming the file when it is missing, empty, or does not
  // decipher, with the messages of DecodeTableText. Each file can be taken once.
  Taken Take(const std::string& fileName);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cfg
