// ruincity-cipher: enciphers and deciphers data files the way the game reads them (Base64 of
// DES-CBC-PKCS7 under the data password and IV of the crypto settings), and prints MD5 values.
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "engine/FileRead.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: ruincity-cipher [--settings FILE] encrypt IN OUT\n"
    "       ruincity-cipher [--settings FILE] decrypt IN OUT\n"
    "       ruincity-cipher md5 FILE...\n"
    "\n"
    "encrypt  writes the Base64 DES text of IN to OUT and prints OUT's MD5\n"
    "decrypt  writes the deciphered text of IN to OUT and prints OUT's MD5; a file that is not\n"
    "         enciphered under the settings is copied unchanged, as the game reads it\n"
    "md5      prints the upper-case MD5 of each file\n"
    "--settings defaults to content/settings/crypto.json\n";

// Writes next to the target and renames over it, so a failed write leaves the old file whole.
bool writeFile(const std::string& path, const std::string& data) {
  namespace fs = std::filesystem;
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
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

int fail(const std::string& message) {
  fmt::print(stderr, "ruincity-cipher: {}\n", message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string settingsPath = "content/settings/crypto.json";
  if (args.size() >= 2 && args[0] == "--settings") {
    settingsPath = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    fmt::print(args.empty() ? stderr : stdout, "{}", kUsage);
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];

  if (command == "md5") {
    if (args.size() < 2) return fail("md5 needs at least one file");
    int rc = 0;
    for (size_t i = 1; i < args.size(); ++i) {
      auto data = engine::ReadWholeFile(args[i]);
      if (!data) {
        rc = fail("cannot read " + args[i]);
        continue;
      }
      fmt::print("{}  {}\n", core::crypto::Md5Hex(*data), args[i]);
    }
    return rc;
  }

  if (command != "encrypt" && command != "decrypt") {
    fmt::print(stderr, "{}", kUsage);
    return 2;
  }
  if (args.size() != 3) return fail(command + " needs IN and OUT");
  std::string error;
  auto settings = core::CryptoSettings::LoadFile(settingsPath, &error);
  if (!settings) return fail(error);
  if (!core::crypto::Available()) return fail("OpenSSL cannot provide DES-CBC and MD5 (legacy provider missing?)");

  auto input = engine::ReadWholeFile(args[1]);
  if (!input) return fail("cannot read " + args[1]);

  std::string output;
  if (command == "encrypt") {
    if (!core::crypto::IsValidUtf8(*input)) return fail(args[1] + " is not UTF-8 text");
    auto enc = core::crypto::EncryptDesBase64(*input, *settings);
    if (!enc) return fail("enciphering " + args[1] + " failed");
    output = std::move(*enc);
  } else {
    auto plain = core::crypto::TryDecryptDesBase64(*input, *settings);
    if (plain) {
      output = std::move(*plain);
    } else {
      fmt::print(stderr, "ruincity-cipher: {} is not enciphered under these settings; copied unchanged\n", args[1]);
      output = *input;
    }
  }
  if (!writeFile(args[2], output)) return fail("cannot write " + args[2]);
  fmt::print("{}  {}\n", core::crypto::Md5Hex(output), args[2]);
  return 0;
}
