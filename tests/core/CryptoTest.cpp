/*
 * Checks the crypto helpers from the encodings up to the settings that feed them: Base64, DES in
 * CBC mode, MD5, AES-GCM, the UTF-8 check and the CryptoSettings parser. Fixed answers anchor the
 * formats, while comparisons with a plainly written decoder or a whole-text decipher cover the
 * faster or piecewise paths. Most functions get their key and IV as arguments, but the CommonUtil
 * helpers read the IV from the current CryptoSettings, so their test has to set that first and
 * clear it afterwards. Failures show up as an empty optional, or as the input handed back
 * unchanged.
 */
#include "core/CommonUtil.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "tests/support/ContentFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace core;

// The sizes matter more than the values: DES wants 8 bytes for both password and IV, and the save
// key is 32 bytes. Tests copy this and spoil one field at a time.
CryptoSettings testSettings() {
  CryptoSettings s;
  s.dataPassword = "12345678";
  s.dataIv = "abcdefgh";
  s.saveKey = std::string(32, '\x5a');
  return s;
}

TEST(Crypto, ProvidersAreLoaded) { EXPECT_TRUE(crypto::Available()); }

TEST(Crypto, Base64KnownValuesAndStrictness) {
  struct Case {
    std::string plain, encoded;
  };
  // The last row needs an explicit length, since its text ends in a zero byte that a C string
  // would lose. Its bytes ff fe 00 split into the 6-bit values 63, 63, 56 and 0, which are the
  // symbols //4A.
  const Case cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"}};
  // Decoding into a buffer that held a longer text before gives the same bytes.
  std::string reused = "a longer text that the buffer held before";
  for (const auto& c : cases) {
    EXPECT_EQ(crypto::Base64Encode(c.plain), c.encoded);
    EXPECT_EQ(crypto::Base64Decode(c.encoded), c.plain) << c.encoded;
    ASSERT_TRUE(crypto::Base64DecodeInto(c.encoded, reused)) << c.encoded;
    EXPECT_EQ(reused, c.plain);
  }
  EXPECT_EQ(crypto::Base64Decode("Zm9v\r\nYmFy\n"), "foobar");  // line breaks are skipped
  ASSERT_TRUE(crypto::Base64DecodeInto("Zm9v\r\nYmFy\n", reused));
  EXPECT_EQ(reused, "foobar");
  // Besides foreign characters and wrong lengths, this refuses padding in the middle (Zg==Zg==),
  // the URL alphabet (- and _), and unused bits that are not zero. Zh== would give the same byte
  // as Zg==, so accepting it would let two texts stand for one value.
  for (const char* bad : {"{\"a\":1}", "[1,2]", "Zm9", "Zg=", "Z===", "Zg==Zg==", "Zh==", "Zm9=", "Zm-v", "Zm_v"}) {
    EXPECT_FALSE(crypto::Base64Decode(bad).has_value()) << bad;
    EXPECT_FALSE(crypto::Base64DecodeInto(bad, reused)) << bad;
  }
}

// The one-pass decoder against the rule written plainly (take the white space out, then decode
// strictly), on texts of alphabet symbols, padding, white space and other bytes.
TEST(Crypto, Base64OnePassAgreesWithCleaningFirst) {
  auto reference = [](std::string_view text) -> std::optional<std::string> {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string clean, out;
    for (char c : text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    if (clean.size() % 4 != 0) return std::nullopt;
    for (size_t q = 0; q < clean.size(); q += 4) {
      // Each group of four symbols is gathered into 24 bits, six at a time, with padding shifted
      // in as zeros so that the bytes end up in the same places whatever the padding.
      uint32_t v = 0;
      int pad = 0;
      for (size_t k = 0; k < 4; ++k) {
        const char c = clean[q + k];
        if (c == '=') {
          // Padding may stand only in the last group and only in its third or fourth place,
          // because one symbol carries 6 bits and cannot make a byte.
          if (q + 4 != clean.size() || k < 2) return std::nullopt;
          ++pad;
          v <<= 6;
          continue;
        }
        const size_t symbol = alphabet.find(c);
        // A symbol after padding is refused too, which catches a group such as "QQ=A".
        if (pad > 0 || symbol == std::string::npos) return std::nullopt;
        v = (v << 6) | uint32_t(symbol);
      }
      // The bits below the last real byte must be zero. For Zg== the low 16 bits are 0 and the
      // byte is "f"; for Zh== they are 0x1000, so the text is refused.
      if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
      out.push_back(char(v >> 16));
      if (pad < 2) out.push_back(char(v >> 8));
      if (pad < 1) out.push_back(char(v));
    }
    return out;
  };
  EXPECT_EQ(crypto::Base64Decode("Zg=\n="), "f");  // padding split by a line break
  EXPECT_EQ(crypto::Base64Decode(" Zm9v\t"), "foo");
  EXPECT_FALSE(crypto::Base64Decode("Zm9v\n{").has_value());
  // Long runs of symbols (every symbol of the alphabet among them) are decoded in blocks.
  const std::string pieces[] = {"Zm9v",
                                "Zg==",
                                "Zm8=",
                                "=",
                                "\n",
                                "\r\n",
                                " ",
                                "\t",
                                "QQ",
                                "{",
                                "-",
                                "A",
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"};
  // The fixed seed makes the random texts the same on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const int parts = int(seed % 7);
    for (int i = 0; i < parts; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The piece is picked from the upper bits because the low bits of such a generator repeat
      // after short periods.
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    // This extra step is needed: with zero parts the inner loop does not touch the seed, and
    // without it the remaining rounds would all test the empty text.
    seed = seed * 1103515245u + 12345u;
    EXPECT_EQ(crypto::Base64Decode(text), reference(text)) << "[" << text << "]";
  }
  // Running through the lengths covers each remainder modulo 3, hence no padding, one sign and two
  // signs, both for short texts and for long ones.
  for (size_t length = 0; length < 400; ++length) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes.push_back(char((i * 97 + length) & 0xFF));
    EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(bytes)), bytes) << length << " bytes";
  }
}

// A ciphertext split into pieces of a few blocks, each deciphered on its own with the block
// before it as IV, gives byte for byte what deciphering it whole gives; a bad padding fails alike.
TEST(Crypto, DesPiecesGiveTheWholeFileDecipher) {
  const std::string key = "k3y-8byt", iv = "iv-8byte";
  // The lengths sit around block borders. Padding is added even when the text fills its blocks, so
  // 0 bytes encrypt to 8, 8 bytes to 16 and 4099 bytes to 4104.
  for (size_t length : {0u, 1u, 7u, 8u, 9u, 64u, 1000u, 4099u}) {
    std::string plain;
    for (size_t i = 0; i < length; ++i) plain.push_back(char((i * 131 + length) & 0xFF));
    const std::string cipher = crypto::DesCbcEncrypt(plain, key, iv).value();
    const std::optional<std::string> whole = crypto::DesCbcDecrypt(cipher, key, iv);
    ASSERT_EQ(whole, plain);
    std::string damaged = cipher;
    damaged.back() = char(damaged.back() ^ 0x5A);  // the last block no longer unpads as it should
    // A damaged last block could still end in valid padding by chance, so the expected outcome is
    // taken from the whole decipher instead of being assumed to be a failure.
    for (const std::string& c : {cipher, damaged}) {
      const std::optional<std::string> expected = crypto::DesCbcDecrypt(c, key, iv);
      // One piece over its own input, as a load deciphers a file in place.
      std::string over = c;
      // Input and output are the same buffer here. The returned size is the length without
      // padding, and the bytes behind it are not compared.
      const std::optional<size_t> inPlace = crypto::DesCbcDecryptPiece(over, key, iv, true, over.data());
      ASSERT_EQ(inPlace.has_value(), expected.has_value()) << length << " bytes in place";
      if (inPlace) {
        EXPECT_EQ(over.substr(0, *inPlace), *expected) << length << " bytes in place";
      }
      // A piece of 64 blocks is larger than the short ciphertexts, so these sizes also cover a
      // text that fits into a single piece.
      for (size_t blocks : {1u, 2u, 3u, 64u}) {
        std::string out(c.size(), '\0');
        std::optional<size_t> text;
        size_t total = 0;
        for (size_t at = 0; at < c.size(); at += blocks * 8) {
          const size_t n = std::min(blocks * 8, c.size() - at);
          const bool last = at + n == c.size();
          // In CBC each block is combined with the ciphertext block before it, so a later piece
          // takes its IV from the 8 input bytes ahead of it. With two blocks a piece, the second
          // starts at 16 and uses bytes 8 to 15. They must come from the ciphertext, not from the
          // output.
          const std::string_view pieceIv = at == 0 ? std::string_view(iv) : std::string_view(c).substr(at - 8, 8);
          text = crypto::DesCbcDecryptPiece(std::string_view(c).substr(at, n), key, pieceIv, last, out.data() + at);
          // The loop runs at least once, as even an empty text has a padding block. After a
          // failure, text stays empty and is checked below the loop.
          if (!text) break;
          // Padding is stripped from the last piece alone, so an earlier one must report exactly
          // the bytes it was given.
          if (!last) {
            EXPECT_EQ(*text, n);
          }
          total += *text;
        }
        if (!expected) {
          EXPECT_FALSE(text.has_value()) << length << " bytes, " << blocks << " blocks a piece";
        } else {
          ASSERT_TRUE(text.has_value()) << length << " bytes, " << blocks << " blocks a piece";
          // The buffer was sized for the ciphertext, so the padding has to be cut away before
          // comparing.
          out.resize(total);
          EXPECT_EQ(out, *expected) << length << " bytes, " << blocks << " blocks a piece";
        }
      }
    }
  }
  std::string out(16, '\0');
  EXPECT_FALSE(crypto::DesCbcDecryptPiece("12345", key, iv, false, out.data()));  // not whole blocks
  EXPECT_FALSE(crypto::DesCbcDecryptPiece("", key, iv, true, out.data()));        // nothing to unpad
  EXPECT_FALSE(crypto::DesCbcDecryptPiece("12345678", "short", iv, false, out.data()));
}

TEST(Crypto, DesKnownAnswer) {
  // FIPS 81 CBC example: key 0123456789abcdef, IV 1234567890abcdef, "Now is the time for all ".
  const std::string key("\x01\x23\x45\x67\x89\xab\xcd\xef", 8);
  const std::string iv("\x12\x34\x56\x78\x90\xab\xcd\xef", 8);
  auto cipher = crypto::DesCbcEncrypt("Now is the time for all ", key, iv);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);  // 24 bytes of text and a full block of PKCS7 padding
  const std::string expected(
      "\xe5\xc7\xcd\xde\x87\x2b\xf2\x7c\x43\xe9\x34\x00\x8c\x38\x9c\x0f"
      "\x68\x37\x88\x49\x9a\x7c\x05\xf6",
      24);
  // The published answer covers the 24 text bytes; the fourth block is padding and is checked
  // through the round trip.
  EXPECT_EQ(cipher->substr(0, 24), expected);
  EXPECT_EQ(crypto::DesCbcDecrypt(*cipher, key, iv), "Now is the time for all ");
}

TEST(Crypto, DesBase64RoundTripAndPassThrough) {
  const auto s = testSettings();
  const std::string json = "[{\"Id\":1,\"Name\":\"钱\"},{\"Id\":2,\"Name\":\"行动力\"}]";
  auto enc = crypto::EncryptDesBase64(json, s);
  ASSERT_TRUE(enc);
  EXPECT_NE(*enc, json);
  EXPECT_EQ(crypto::TryDecryptDesBase64(*enc, s), json);
  EXPECT_EQ(crypto::DecryptDesBase64(*enc, s), json);
  // An empty text still encrypts to one block of padding, so it can be told apart from text that
  // was never encrypted and comes back empty.
  EXPECT_EQ(crypto::DecryptDesBase64(crypto::EncryptDesBase64("", s).value(), s), "");

  // Plain JSON, a wrong key, a cut text and a damaged length all come back unchanged.
  auto other = s;
  other.dataPassword = "87654321";
  // Four Base64 characters carry at most 3 bytes, so the rest still decodes but is no longer a
  // multiple of 8. "12345678" and "AAAA" fail the same way, with 6 and 3 bytes, while the JSON
  // text is not Base64.
  const std::string cut = enc->substr(0, enc->size() - 4);
  for (const std::string& text : {json, std::string("12345678"), cut, std::string("AAAA")}) {
    EXPECT_FALSE(crypto::TryDecryptDesBase64(text, s)) << text;
    EXPECT_EQ(crypto::DecryptDesBase64(text, s), text);
  }
  // Under a wrong key the last block may happen to end in valid padding, so the check asks no more
  // than that the real text does not appear.
  EXPECT_NE(crypto::DecryptDesBase64(*enc, other), json);

  // Keys and IVs of the wrong size fail instead of being cut or padded.
  auto shortKey = s;
  shortKey.dataPassword = "1234567";
  EXPECT_FALSE(crypto::EncryptDesBase64(json, shortKey));
  // The Try variant reports failure, whereas this one returns its input, so a caller cannot see
  // from the result alone that the key was unusable.
  EXPECT_EQ(crypto::DecryptDesBase64(*enc, shortKey), *enc);
  auto longIv = s;
  longIv.dataIv = "abcdefghi";
  EXPECT_FALSE(crypto::EncryptDesBase64(json, longIv));
}

TEST(Crypto, CommonUtilDesHelpersUseTheCurrentIv) {
  CryptoSettings::SetCurrent(testSettings());
  const std::string text = "10001|100$10002|10";
  std::string enc = CommonUtil::EncryptDES(text, "12345678");
  EXPECT_NE(enc, text);
  EXPECT_EQ(CommonUtil::DecryptDES(enc, "12345678"), text);
  // The key passed above equals the password in testSettings and the IV comes from the current
  // settings, so both routes must give the same ciphertext.
  EXPECT_EQ(enc, crypto::EncryptDesBase64(text, testSettings()).value());
  // EncryptDES takes the first 8 characters; DecryptDES wants exactly 8 bytes.
  EXPECT_EQ(CommonUtil::EncryptDES(text, "12345678xyz"), enc);
  EXPECT_EQ(CommonUtil::DecryptDES(enc, "12345678xyz"), enc);
  // A key of fewer than 8 characters leaves the text as it was, without an error.
  EXPECT_EQ(CommonUtil::EncryptDES(text, "1234"), text);
  EXPECT_EQ(CommonUtil::EncryptDES(text, "一二三四五六七八"), text);  // 8 characters, 24 bytes
  EXPECT_EQ(CommonUtil::DecryptDES("{\"plain\":true}", "12345678"), "{\"plain\":true}");
  // Clearing the settings also keeps later tests from depending on this IV.
  CryptoSettings::ClearCurrent();
  // Without settings there is no IV: both helpers hand the text back.
  EXPECT_EQ(CommonUtil::EncryptDES(text, "12345678"), text);
  EXPECT_EQ(CommonUtil::DecryptDES(enc, "12345678"), enc);
}

TEST(Crypto, Md5UpperCaseHex) {
  EXPECT_EQ(crypto::Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(crypto::Md5Hex("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
  // The two zero bytes must go in with an explicit length. The digest has 16 bytes, so its hex
  // form has 32 characters.
  EXPECT_EQ(crypto::Md5Hex(std::string("\0\0", 2)).size(), 32u);
}

TEST(Crypto, AesGcmSealsAndDetectsTampering) {
  const std::string key(32, '\x11');
  const std::string plain = "{\"version\":2000,\"name\":\"废城\"}";
  auto a = crypto::AesGcmEncrypt(plain, key, "GameInfo");
  auto b = crypto::AesGcmEncrypt(plain, key, "GameInfo");
  ASSERT_TRUE(a && b);
  // The sealed size is a 12-byte nonce, a ciphertext as long as the text, and a 16-byte tag; GCM
  // adds no padding.
  EXPECT_EQ(a->size(), 12 + plain.size() + 16);
  EXPECT_NE(*a, *b);  // fresh nonce each time
  EXPECT_EQ(crypto::AesGcmDecrypt(*a, key, "GameInfo"), plain);
  EXPECT_EQ(crypto::AesGcmEncrypt("", key).has_value(), true);
  EXPECT_EQ(crypto::AesGcmDecrypt(crypto::AesGcmEncrypt("", key).value(), key), "");

  // One bit is flipped at the start, just past the first 12 bytes and in the last byte.
  // Authentication covers the whole message, so no partly decrypted text may come back.
  for (size_t at : {size_t{0}, size_t{12}, a->size() - 1}) {
    std::string damaged = *a;
    damaged[at] = static_cast<char>(damaged[at] ^ 1);
    EXPECT_FALSE(crypto::AesGcmDecrypt(damaged, key, "GameInfo")) << at;
  }
  EXPECT_FALSE(crypto::AesGcmDecrypt(*a, std::string(32, '\x12'), "GameInfo"));
  // The label given when sealing must be given again when opening, so data sealed for one purpose
  // cannot be opened as another.
  EXPECT_FALSE(crypto::AesGcmDecrypt(*a, key, "Other"));
  // An empty text seals to 12 + 16 = 28 bytes, so 27 is one byte below the shortest possible
  // input.
  EXPECT_FALSE(crypto::AesGcmDecrypt(a->substr(0, 27), key, "GameInfo"));
  // AES itself also knows 16-byte keys, but this function insists on 32.
  EXPECT_FALSE(crypto::AesGcmEncrypt(plain, std::string(16, 'k')));
}

TEST(Crypto, Utf8Check) {
  EXPECT_TRUE(crypto::IsValidUtf8("abc 废城 😀"));
  // In order: an overlong two-byte form, an overlong three-byte form, a surrogate (U+D800), a
  // value past the last code point (U+110000), a sequence cut short, and a continuation byte
  // without a start.
  for (const char* bad : {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe5\xba", "\x80"})
    EXPECT_FALSE(crypto::IsValidUtf8(bad)) << bad;
}

TEST(CryptoSettings, ParsesAndRejects) {
  auto ok = CryptoSettings::Parse(
      R"({"dataPassword":"59208137","dataIv":"fC3#r9Lq","saveKey":"00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF"})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->dataPassword, "59208137");
  EXPECT_EQ(ok->dataIv, "fC3#r9Lq");
  // The 64 hex digits become 32 bytes. Their second half uses capital letters, so the check of the
  // last byte, 0xFF, also shows that both cases are read.
  ASSERT_EQ(ok->saveKey.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(ok->saveKey[31]), 0xFF);

  // The why text is searched for inside the error message, so the message may say more but must
  // name the field and the rule it broke.
  struct Bad {
    const char* json;
    const char* why;
  };
  const std::string key64(64, 'a');
  const Bad bad[] = {
      {"not json", "not valid JSON"},
      {"[1]", "not a JSON object"},
      {R"({"dataIv":"12345678","saveKey":""})", "missing \"dataPassword\""},
      {R"({"dataPassword":12345678,"dataIv":"12345678","saveKey":""})", "\"dataPassword\" is not a text"},
      {R"({"dataPassword":"1234567","dataIv":"12345678","saveKey":""})", "\"dataPassword\" must be 8 bytes"},
      {R"({"dataPassword":"12345678","dataIv":"123456789","saveKey":""})", "\"dataIv\" must be 8 bytes"},
      {R"({"dataPassword":"12345678","dataIv":"12345678","saveKey":"abc"})", "\"saveKey\" must be 64 hex"},
      {R"({"dataPassword":"12345678","dataIv":"12345678","saveKey":"zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})",
       "\"saveKey\" must be 64 hex"},
  };
  for (const auto& b : bad) {
    std::string error;
    EXPECT_FALSE(CryptoSettings::Parse(b.json, &error)) << b.json;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
}

TEST(CryptoSettings, ShippedSettingsFileIsValid) {
  const std::string file = (testsupport::ShippedContent() / "settings" / "crypto.json").string();
  std::string error;
  auto s = CryptoSettings::LoadFile(file, &error);
  ASSERT_TRUE(s) << error;
  // Parsing alone would not show that the values work as a key and an IV, so the file is also used
  // for a round trip.
  auto enc = crypto::EncryptDesBase64("[]", *s);
  ASSERT_TRUE(enc);
  EXPECT_EQ(crypto::DecryptDesBase64(*enc, *s), "[]");
}

// The tools' loader names the file in its error, for a missing file and for a damaged one.
TEST(CryptoSettings, LoadFileNamesTheFileItCannotUse) {
  std::string error;
  EXPECT_FALSE(CryptoSettings::LoadFile("/nonexistent/crypto.json", &error));
  EXPECT_NE(error.find("/nonexistent/crypto.json"), std::string::npos);
  // This is an existing file with other content, which makes the loader fail after opening it and
  // not because it is missing.
  const std::string bad = (testsupport::ShippedContent() / "settings" / "services.json").string();
  EXPECT_FALSE(CryptoSettings::LoadFile(bad, &error));
  EXPECT_NE(error.find("services.json"), std::string::npos);
}

}  // namespace
