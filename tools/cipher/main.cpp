// ruincity-cipher: enciphers and deciphers data files the way the game reads them (Base64 of
// DES-CBC-PKCS7 under the data password and IV of the crypto settings), and prints MD5 values.
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "tools/cli/ToolCli.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The same text answers --help on stdout and follows a usage error on stderr, so a change to the
// arguments below needs its wording changed here once.
constexpr const char* kUsage =
    "usage: ruincity-cipher [--settings FILE] encrypt IN OUT\n"
    "       ruincity-cipher [--settings FILE] decrypt IN OUT\n"
    "       ruincity-cipher md5 FILE...\n"
    "       ruincity-cipher --help | --version\n"
    "\n"
    "encrypt  writes the Base64 DES text of IN to OUT and prints OUT's MD5\n"
    "decrypt  writes the deciphered text of IN to OUT and prints OUT's MD5: a table file as one\n"
    "         text, a file of several lines (the manifest theVersion.txt) line by line; a file\n"
    "         that is not enciphered under the settings is copied unchanged, as the game reads it\n"
    "md5      prints the upper-case MD5 of each file\n"
    "--settings defaults to the installed assets' settings/crypto.json (the build tree's in a\n"
    "         build), else content/settings/crypto.json in the working folder\n";

// Writes next to the target and renames over it, so a failed write leaves the old file whole.
bool writeFile(const std::string& path, const std::string& data) {
  namespace fs = std::filesystem;
  // The temporary file sits in the target's own folder, which keeps the rename within one
  // directory. The inner block closes the stream before that rename.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // A write may still sit in the stream's buffer, so it is flushed before the state is tested.
    // Otherwise a full disk would show only in the destructor, where nobody could report it.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Returns the exit code for failed work, so a caller can print and leave in one statement, or keep
// the code and go on as the md5 loop does.
int fail(const std::string& message) {
  fmt::print(stderr, "ruincity-cipher: {}\n", message);
  return 1;
}

int usage(const std::string& message) {
  fmt::print(stderr, "ruincity-cipher: {}\n{}", message, kUsage);
  return tools::kUsageError;
}

// The views point into `text`, which must outlive them. A final newline adds no empty line, and a
// carriage return before a newline is dropped: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The deciphered manifest: each line deciphered on its own, blank lines kept. Lines that do not
// decipher stay as they are and are listed in `failed` (1-based).
std::string decipherLines(const std::vector<std::string_view>& lines, const core::CryptoSettings& settings,
                          std::vector<int>& failed, int& deciphered) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The newline goes before each line but the first, so the result has no final one; main adds
    // it back when the input had it.
    if (i) out += '\n';
    if (blank(lines[i])) {
      out += lines[i];
      continue;
    }
    if (auto plain = core::crypto::TryDecryptDesBase64(lines[i], settings)) {
      out += *plain;
      ++deciphered;
    } else {
      out += lines[i];
      failed.push_back(int(i) + 1);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settingsPath;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Arguments are handled from left to right, so --help wins over a mistake that comes after it
    // but not over one before it.
    if (tools::AnswersInfoFlag(arg, kUsage, "ruincity-cipher")) return 0;
    if (arg == "--settings") {
      // A missing value and an empty one are both refused; an empty path would otherwise look like
      // the option had not been given and select the default settings.
      if (i + 1 >= argc || !*argv[i + 1]) return usage("--settings needs a file");
      settingsPath = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to count as an option and is taken as an ordinary argument.
      return usage("unknown option " + arg);
    } else {
      args.push_back(arg);
    }
  }
  if (args.empty()) return usage("no command given");
  const std::string command = args[0];
  if (command == "md5") {
    if (args.size() < 2) return usage("md5 needs at least one file");
  } else if (command == "encrypt" || command == "decrypt") {
    if (args.size() != 3) return usage(command + " needs IN and OUT");
  } else {
    return usage("unknown command " + command);
  }

  // MD5 needs no password or IV, so this command finishes before the settings are looked for and
  // works without them.
  if (command == "md5") {
    int rc = 0;
    for (size_t i = 1; i < args.size(); ++i) {
      auto data = engine::ReadWholeFile(args[i]);
      if (!data) {
        // An unreadable file does not stop the others from being printed, but the exit code stays
        // 1 even when later files succeed.
        rc = fail("cannot read " + args[i]);
        continue;
      }
      fmt::print("{}  {}\n", core::crypto::Md5Hex(*data), args[i]);
    }
    return rc;
  }

  if (settingsPath.empty()) settingsPath = tools::DefaultCryptoSettings();
  std::string error;
  auto settings = core::CryptoSettings::LoadFile(settingsPath, &error);
  if (!settings) return fail(error);
  // OpenSSL 3 keeps single DES in its legacy provider, which may not be installed, so this is
  // asked before any input is read.
  if (!core::crypto::Available()) return fail("OpenSSL cannot provide DES-CBC and MD5 (legacy provider missing?)");

  auto input = engine::ReadWholeFile(args[1]);
  if (!input) return fail("cannot read " + args[1]);

  std::string output;
  int rc = 0;
  if (command == "encrypt") {
    if (!core::crypto::IsValidUtf8(*input)) return fail(args[1] + " is not UTF-8 text");
    auto enc = core::crypto::EncryptDesBase64(*input, *settings);
    if (!enc) return fail("enciphering " + args[1] + " failed");
    output = std::move(*enc);
  } else {
    std::vector<std::string_view> lines = splitLines(*input);
    size_t filled = 0;
    // Adds 1 for each line that is not blank. The count decides whether the input is tried as one
    // text or line by line.
    for (std::string_view line : lines) filled += !blank(line);
    std::optional<std::string> plain;
    // With at most one filled line the whole input is tried as a single cipher text. With two or
    // more, each line is a cipher text of its own, so this attempt is left out.
    if (filled <= 1) plain = core::crypto::TryDecryptDesBase64(*input, *settings);
    if (plain) {
      output = std::move(*plain);
    } else {
      std::vector<int> failed;
      int deciphered = 0;
      if (filled > 1) {
        output = decipherLines(lines, *settings, failed, deciphered);
        // splitLines does not report a final newline, so it is restored here.
        if (input->ends_with('\n')) output += '\n';
      }
      // Also reached when a single text did not decipher, as the count is then still 0. The
      // input's own bytes are copied, not the rejoined lines, so its line ends stay as they were,
      // and the exit code remains 0.
      if (deciphered == 0) {
        fmt::print(stderr, "ruincity-cipher: {} is not enciphered under these settings; copied unchanged\n", args[1]);
        output = *input;
      } else if (!failed.empty()) {
        std::string list;
        for (int n : failed) list += (list.empty() ? "" : ", ") + std::to_string(n);
        fmt::print(stderr, "ruincity-cipher: {}: {} line(s) do not decipher and are written as they stand: {}\n",
                   args[1], failed.size(), list);
        // The partly deciphered output is still written below; the exit code tells a script that
        // some lines were left as they stood.
        rc = 1;
      }
    }
  }
  if (!writeFile(args[2], output)) return fail("cannot write " + args[2]);
  // The MD5 is taken from the output in memory, which is what writeFile has just written.
  fmt::print("{}  {}\n", core::crypto::Md5Hex(output), args[2]);
  return rc;
}
