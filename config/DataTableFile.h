#pragma once
// One table file: Base64 text of DES ciphertext of a JSON array of rows, or the JSON text
// itself.
#include <string>
#include <string_view>

#include "config/LoadStats.h"
#include "config/TableCipher.h"
#include "engine/FileRead.h"

namespace cfg {

// Bytes kept allocated after a decoded text, so that the JSON parser reads it without a copy.
inline constexpr std::size_t kJsonPadding = 64;

// The JSON text of a table file, written into `room` and given as a view of it: one room serves
// every file of a load (it is made larger, never zero-filled, when a file needs more), and at
// least kJsonPadding zero bytes follow the text. Text that is not Base64 is taken as plain JSON
// (then `plain`, when given, is set). Throws TableLoadError naming `file` when the file is empty
// (or only white space) or when its Base64 text does not decipher.
std::string_view DecodeTableText(const std::string& file, std::string_view text, const TableCipher& cipher,
                                 engine::FileBytes& room, LoadStats* stats = nullptr, bool* plain = nullptr);

// Why a text is not Base64 (the first symbol that is none, padding inside, a length that is no
// multiple of four); empty when it looks like Base64.
std::string Base64Problem(std::string_view text);

}  // namespace cfg
