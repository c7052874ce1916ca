#pragma once
// The loader callback of the registry: reads one table file, deciphers it and parses it.
#include <memory>
#include <string>
#include <vector>

#include "config/Json.h"
#include "config/LoadOptions.h"
#include "config/Tables.h"

namespace cfg {

class TableFileReader {
 public:
  explicit TableFileReader(const LoadOptions& options);
  ~TableFileReader();
  TableFileReader(const TableFileReader&) = delete;
  TableFileReader& operator=(const TableFileReader&) = delete;

  // Reads these files now, in this order, and deciphers them on the options' worker threads
  // (see TablePrefetch); the calls for them then wait for their text. Without workers in the
  // options nothing happens here and each call reads its own file.
  void ReadAhead(const std::vector<std::string>& fileNames);

  // The root array of the file; valid until the next call. Throws TableLoadError naming the
  // file when it is missing, empty, does not decipher, is not JSON or its root is not an
  // array.
  JsonNode operator()(const std::string& fileName);

  // This reader as the loader callback of Tables; the reader must outlive it.
  Tables::Loader AsLoader();

  // Time spent in the calls so far.
  const LoadStats& Stats() const;
  // Seconds the calling thread spent in ReadAhead and the calls.
  double CallerSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cfg
