/*
 * Provides Base64, DES-CBC, AES-256-GCM, MD5 and a UTF-8 check, with the cryptography running in
 * one OpenSSL context created on first use. The text path enciphers with DES and then encodes as
 * Base64; the way back decodes, deciphers and accepts the result only if it is valid UTF-8. Base64
 * decoding tries a strict pass first, using AVX2 where the processor has it, and makes a second
 * pass over a copy without white space only when the first leaves that open. A failed cipher pass
 * gives an empty optional, which DecryptDesBase64 turns into its unchanged input.
 */
#include "core/Crypto.h"

#include "engine/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined on x86 only; elsewhere the plain loop decodes everything.
#define RUINCITY_BASE64_AVX2 1
#endif

namespace core::crypto {
namespace {

// One private OpenSSL library context with the two providers the game needs.
struct OpenSsl {
  OSSL_LIB_CTX* ctx = nullptr;
  OSSL_PROVIDER* legacy = nullptr;
  OSSL_PROVIDER* standard = nullptr;
  EVP_CIPHER* des = nullptr;
  EVP_CIPHER* aes = nullptr;
  EVP_MD* md5 = nullptr;

  OpenSsl() {
    ctx = OSSL_LIB_CTX_new();
    // The other members stay null as well, and the null checks in the cipher and digest functions
    // then refuse the work.
    if (!ctx) {
      engine::log::Error("OpenSSL: cannot create a library context");
      return;
    }
    legacy = OSSL_PROVIDER_load(ctx, "legacy");
    // Loading a provider explicitly stops OpenSSL from adding the default one by itself, so it has
    // to be named here. DES-CBC comes from "legacy", AES and MD5 from "default".
    standard = OSSL_PROVIDER_load(ctx, "default");
    if (!legacy) engine::log::Error("OpenSSL: the \"legacy\" provider did not load; DES is unavailable");
    if (!standard) engine::log::Error("OpenSSL: the \"default\" provider did not load");
    des = EVP_CIPHER_fetch(ctx, "DES-CBC", nullptr);
    aes = EVP_CIPHER_fetch(ctx, "AES-256-GCM", nullptr);
    md5 = EVP_MD_fetch(ctx, "MD5", nullptr);
    if (!des) engine::log::Error("OpenSSL: DES-CBC is unavailable");
    if (!aes) engine::log::Error("OpenSSL: AES-256-GCM is unavailable");
    if (!md5) engine::log::Error("OpenSSL: MD5 is unavailable");
  }
  // Releases in reverse order: fetched algorithms first, then their providers, and the context
  // that holds them last.
  ~OpenSsl() {
    EVP_MD_free(md5);
    EVP_CIPHER_free(aes);
    EVP_CIPHER_free(des);
    if (standard) OSSL_PROVIDER_unload(standard);
    if (legacy) OSSL_PROVIDER_unload(legacy);
    OSSL_LIB_CTX_free(ctx);
  }
  OpenSsl(const OpenSsl&) = delete;
  OpenSsl& operator=(const OpenSsl&) = delete;
};

// Built on the first call, so the providers load once and any load errors are logged once.
OpenSsl& openSsl() {
  static OpenSsl o;
  return o;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Symbol values of the standard alphabet; -1 for every other byte.
struct Base64Table {
  // Symbol values are 0 to 63, which leaves the sign free to mark a bad byte.
  int8_t value[256];
  constexpr Base64Table() : value() {
    for (int i = 0; i < 256; ++i) value[i] = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  }
};
constexpr Base64Table kBase64;

// The same values already in place for each of the four symbols of a quad; a byte outside the
// alphabet sets the top bit.
struct Base64Quad {
  // Place k shifts a value left by 18, 12, 6 or 0 bits, so 'B' (value 1) in the second place is 1
  // << 12 = 4096. OR-ing four entries gives the 24 bits of a quad, and bit 31 stays clear unless
  // one of the bytes was bad.
  uint32_t at[4][256];
  constexpr Base64Quad() : at() {
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 256; ++c)
        at[k][c] = kBase64.value[c] < 0 ? 0x80000000u : uint32_t(kBase64.value[c]) << (18 - 6 * k);
  }
};
constexpr Base64Quad kQuad;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Runs one whole DES-CBC pass; padding is PKCS7 (OpenSSL's default).
std::optional<std::string> desPass(std::string_view in, std::string_view key, std::string_view iv, bool encrypt) {
  auto& o = openSsl();
  // DES takes an 8-byte key and CBC an 8-byte vector. The lengths are checked here because OpenSSL
  // receives bare pointers.
  if (!o.des || key.size() != 8 || iv.size() != 8) return std::nullopt;
  // Padded ciphertext is at least one block and always whole blocks.
  if (!encrypt && (in.empty() || in.size() % 8 != 0)) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_CipherInit_ex2(ctx.get(), o.des, bytes(key), bytes(iv), encrypt ? 1 : 0, nullptr))
    return std::nullopt;
  // Padding adds 1 to 8 bytes, so 8 spare bytes are enough: 16 bytes of plain text become 24.
  std::string out(in.size() + 8, '\0');
  int n = 0, tail = 0;
  if (!EVP_CipherUpdate(ctx.get(), bytes(out), &n, bytes(in), static_cast<int>(in.size()))) return std::nullopt;
  // When deciphering, this step checks and removes the padding, and a wrong key usually fails
  // here.
  if (!EVP_CipherFinal_ex(ctx.get(), bytes(out) + n, &tail)) return std::nullopt;
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

// 12 bytes is GCM's default nonce length, so neither direction has to set it on the context.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

}  // namespace

// The first call loads the providers. True only when both of them and all three algorithms are
// there.
bool Available() {
  auto& o = openSsl();
  return o.legacy && o.standard && o.des && o.aes && o.md5;
}

std::string Base64Encode(std::string_view in) {
  std::string out;
  // Four symbols for every three bytes, rounded up: 4 bytes reserve 8.
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    // The uint8_t casts matter where char is signed: a byte of 0x80 or more would otherwise widen
    // with its sign bits and spoil the others.
    uint32_t v = (uint32_t(uint8_t(in[i])) << 16) | (uint32_t(uint8_t(in[i + 1])) << 8) | uint8_t(in[i + 2]);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  size_t rest = in.size() - i;
  // One byte left gives two symbols and "==", two bytes give three symbols and "=". "M" (0x4D)
  // splits into 19 and 16, hence "TQ==".
  if (rest > 0) {
    uint32_t v = uint32_t(uint8_t(in[i])) << 16;
    if (rest == 2) v |= uint32_t(uint8_t(in[i + 1])) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

namespace {

// NotBase64 is final; Retry lets Base64DecodeTo try again without white space.
enum class Strict { Ok, NotBase64, Retry };

#if RUINCITY_BASE64_AVX2
// Decodes blocks of 32 alphabet symbols into 24 bytes each, 32 at a time (Mula and Lemire's
// nibble lookups), while `quads` has 11 or more quads left; stops before the first block that has
// any other byte, white space and '=' included, for the plain loop to judge. Writes up to 8 bytes
// past the last block's 24. Gives the quads decoded.
__attribute__((target("avx2"))) std::size_t DecodeBlocksAvx2(const unsigned char* in, std::size_t quads, char* out) {
  const __m256i lutLo =
      _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A,
                       0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
  const __m256i lutHi =
      _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,
                       0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
  const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4, -65,
                                           -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  // Serves twice: as the '/' to compare with and as a nibble mask. The extra bit 0x20 it lets
  // through is harmless, since the byte shuffle looks only at the low four bits and the top bit of
  // an index.
  const __m256i slash = _mm256_set1_epi8(0x2F);
  const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10, 9,
                                        8, 14, 13, 12, -1, -1, -1, -1);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, -1, -1);
  std::size_t done = 0;
  // Each store writes 32 bytes though only 24 count. The three further quads stand for 9 more
  // bytes of output, which keeps the surplus 8 inside the buffer.
  for (; done + 8 + 3 <= quads; done += 8) {
    __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done * 4));
    const __m256i hiNibbles = _mm256_and_si256(_mm256_srli_epi32(text, 4), slash);
    const __m256i loNibbles = _mm256_and_si256(text, slash);
    const __m256i lo = _mm256_shuffle_epi8(lutLo, loNibbles);
    const __m256i hi = _mm256_shuffle_epi8(lutHi, hiNibbles);
    // The two lookups share a bit for a byte outside the alphabet, so the block is good only when
    // the AND of both is zero throughout.
    if (!_mm256_testz_si256(lo, hi)) break;
    const __m256i isSlash = _mm256_cmpeq_epi8(text, slash);
    // Adds to each symbol an offset chosen by its high nibble. '/' and '+' have the same high
    // nibble but need different offsets, so the compare result, -1 for '/', moves it to the
    // neighbouring entry: 47 + 16 = 63, against 43 + 19 = 62 for '+'.
    text = _mm256_add_epi8(text, _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(isSlash, hiNibbles)));
    // Four 6-bit values to one 24-bit value per 32-bit lane, then the three bytes of each lane
    // in order, packed into the low 24 bytes.
    const __m256i pairs = _mm256_maddubs_epi16(text, _mm256_set1_epi32(0x01400140));
    // The step above made a x 64 + b of each two neighbouring symbols; this one makes first pair x
    // 4096 + second pair.
    __m256i bytes = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    // The byte shuffle works within each 128-bit half and leaves 12 bytes in each; the permutation
    // closes the gap between the halves.
    bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bytes, pack), lanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done * 3), bytes);
  }
  return done;
}

// DecodeBlocksAvx2 is compiled for AVX2 whatever the rest of the build targets, so it may run only
// after this check at run time.
bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}
#endif

// Decodes text without white space in one pass. Retry: the text is not strict Base64, but it may
// be once its white space is taken out (a white-space byte, an '=' that may turn out to be
// padding, a length or a last symbol that white space may have shifted).
// Writes at most symbols.size() / 4 * 3 bytes to `out`; `size` is set to their count on Ok.
Strict DecodeStrict(std::string_view symbols, char* out, size_t& size) {
  if (symbols.size() % 4 != 0) return Strict::Retry;
  size_t pad = 0;
  // The size is a non-zero multiple of 4 here, so the second-last symbol exists.
  if (!symbols.empty() && symbols.back() == '=') pad = (symbols[symbols.size() - 2] == '=') ? 2 : 1;
  char* w = out;
  // A quad with padding is kept out of the fast loops and decoded on its own below.
  const size_t fullQuads = symbols.empty() ? 0 : symbols.size() / 4 - (pad ? 1 : 0);
  const auto* in = reinterpret_cast<const unsigned char*>(symbols.data());
  // A byte outside the alphabet: only white space and '=' leave hope for the second pass.
  auto badByte = [&]() {
    // Has no end test: it is called only when a bad byte is known to lie at or after `in`. The
    // first such byte decides the verdict.
    for (const auto* p = in;; ++p)
      if (kBase64.value[*p] < 0) return (isSpace(char(*p)) || *p == '=') ? Strict::Retry : Strict::NotBase64;
  };
  size_t q = 0;
#if RUINCITY_BASE64_AVX2
  if (HaveAvx2()) {
    // Leaves q, in and w at the first quad not yet decoded, so the plain loop takes over there,
    // whether at the tail or at a block with a bad byte.
    q = DecodeBlocksAvx2(in, fullQuads, w);
    in += q * 4;
    w += q * 3;
  }
#endif
  for (; q < fullQuads; ++q, in += 4) {
    const uint32_t v = kQuad.at[0][in[0]] | kQuad.at[1][in[1]] | kQuad.at[2][in[2]] | kQuad.at[3][in[3]];
    if (v & 0x80000000u) [[unlikely]]
      return badByte();
    w[0] = char(v >> 16);
    w[1] = char(v >> 8);
    w[2] = char(v);
    w += 3;
  }
  if (pad) {
    int32_t a = kBase64.value[in[0]], b = kBase64.value[in[1]];
    int32_t c = pad == 1 ? kBase64.value[in[2]] : 0;
    // A bad symbol is -1, and OR-ing keeps its sign bit, so one test covers all three.
    if ((a | b | c) < 0) return badByte();
    uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6);
    // Unused low bits of the last symbol must be zero (canonical form).
    if (pad == 1 && (v & 0xFF) != 0) return Strict::Retry;
    // With two '=' only the top 8 of the 24 bits carry data. "TQ==" leaves zeros below them;
    // "TR==" leaves 0x1000 and is turned down.
    if (pad == 2 && (v & 0xFFFF) != 0) return Strict::Retry;
    *w++ = char(v >> 16);
    if (pad == 1) *w++ = char(v >> 8);
  }
  size = static_cast<size_t>(w - out);
  return Strict::Ok;
}

}  // namespace

// `out` needs room for text.size() / 4 * 3 bytes. The cleaned copy is never longer than the text,
// so the second pass fits as well and overwrites what the first one wrote. After a failure `out`
// may hold partial data.
std::optional<size_t> Base64DecodeTo(std::string_view text, char* out) {
  size_t size = 0;
  Strict first = DecodeStrict(text, out, size);
  if (first == Strict::Ok) return size;
  if (first == Strict::NotBase64) return std::nullopt;
  // The second pass, for text with white space (an editor's line break at the end).
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!isSpace(c)) clean.push_back(c);
  if (clean.size() == text.size()) return std::nullopt;  // no white space: nothing changes
  if (DecodeStrict(clean, out, size) != Strict::Ok) return std::nullopt;
  return size;
}

bool Base64DecodeInto(std::string_view text, std::string& out) {
  // Sized for the upper bound first and cut to the real count on success. "TWFu" plus a line break
  // is 5 characters, giving room for 3 bytes, just what the second pass writes. On failure `out`
  // keeps this size and its contents mean nothing.
  out.resize(text.size() / 4 * 3);
  std::optional<size_t> size = Base64DecodeTo(text, out.data());
  if (!size) return false;
  out.resize(*size);
  return true;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  if (!Base64DecodeInto(text, out)) return std::nullopt;
  return out;
}

std::optional<std::string> DesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return desPass(plain, key, iv, true);
}

std::optional<std::string> DesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return desPass(cipher, key, iv, false);
}

// Deciphers one piece of a longer ciphertext. By the rule of CBC, `iv` for a later piece is the
// last 8 ciphertext bytes of the piece before it. `out` needs cipher.size() bytes even for the
// last piece, whose padding is written before it is cut off.
std::optional<size_t> DesCbcDecryptPiece(std::string_view cipher, std::string_view key, std::string_view iv, bool last,
                                         char* out) {
  auto& o = openSsl();
  if (!o.des || key.size() != 8 || iv.size() != 8 || cipher.size() % 8 != 0) return std::nullopt;
  // The last piece must hold at least the padding block; an earlier piece may be empty and gives
  // 0.
  if (last && cipher.empty()) return std::nullopt;
  if (cipher.empty()) return 0;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_CipherInit_ex2(ctx.get(), o.des, bytes(key), bytes(iv), 0, nullptr)) return std::nullopt;
  // Padding stays off, so OpenSSL writes every block at once and holds nothing back; the last
  // piece's PKCS7 padding is checked here.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  auto* w = reinterpret_cast<unsigned char*>(out);
  int n = 0, tail = 0;
  if (!EVP_CipherUpdate(ctx.get(), w, &n, bytes(cipher), static_cast<int>(cipher.size()))) return std::nullopt;
  if (!EVP_CipherFinal_ex(ctx.get(), w + n, &tail)) return std::nullopt;
  const size_t size = static_cast<size_t>(n + tail);
  if (size != cipher.size()) return std::nullopt;
  if (!last) return size;
  const unsigned pad = w[size - 1];
  if (pad < 1 || pad > 8) return std::nullopt;
  // Gathers the differences of all padding bytes. A last byte of 3 requires the last three bytes
  // to be 3, and an 8-byte piece then yields 5.
  unsigned diff = 0;
  for (size_t i = size - pad; i < size; ++i) diff |= w[i] ^ pad;
  if (diff != 0) return std::nullopt;
  return size - pad;
}

std::optional<std::string> EncryptDesBase64(std::string_view text, const CryptoSettings& settings) {
  auto cipher = DesCbcEncrypt(text, settings.dataPassword, settings.dataIv);
  if (!cipher) return std::nullopt;
  return Base64Encode(*cipher);
}

std::optional<std::string> TryDecryptDesBase64(std::string_view text, const CryptoSettings& settings) {
  auto cipher = Base64Decode(text);
  if (!cipher) return std::nullopt;
  auto plain = DesCbcDecrypt(*cipher, settings.dataPassword, settings.dataIv);
  // The UTF-8 check catches a wrong key whose output happens to end in valid padding.
  if (!plain || !IsValidUtf8(*plain)) return std::nullopt;
  return plain;
}

// Text that was never enciphered normally fails one of the checks and comes back as it was, so a
// caller cannot tell a failure from the result.
std::string DecryptDesBase64(std::string_view text, const CryptoSettings& settings) {
  auto plain = TryDecryptDesBase64(text, settings);
  return plain ? std::move(*plain) : std::string(text);
}

std::string Md5Hex(std::string_view data) {
  auto& o = openSsl();
  std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
  unsigned int len = 0;
  if (!o.md5 || !EVP_Digest(data.data(), data.size(), md.data(), &len, o.md5, nullptr)) {
    engine::log::Error("MD5 failed");
    return {};
  }
  // Upper-case digits, so anything compared with the result must be upper case too; MD5's 16 bytes
  // give 32 characters.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(kHex[md[i] >> 4]);
    out.push_back(kHex[md[i] & 15]);
  }
  return out;
}

std::optional<std::string> AesGcmEncrypt(std::string_view plain, std::string_view key, std::string_view aad) {
  auto& o = openSsl();
  if (!o.aes || key.size() != 32) return std::nullopt;
  // The layout is nonce, ciphertext, tag, with the ciphertext as long as the plain text: 10 bytes
  // become 12 + 10 + 16 = 38. AesGcmDecrypt relies on this order.
  std::string out(kNonceSize + plain.size() + kTagSize, '\0');
  unsigned char* nonce = bytes(out);
  // Draws a new nonce for every call, because GCM loses its protection when a nonce repeats under
  // the same key.
  if (RAND_bytes_ex(o.ctx, nonce, kNonceSize, 0) != 1) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_EncryptInit_ex2(ctx.get(), o.aes, bytes(key), nonce, nullptr)) return std::nullopt;
  int n = 0;
  // A null output buffer tells OpenSSL to authenticate these bytes without enciphering them. They
  // must go in before the body and are not stored, so the reader has to supply the same `aad`.
  if (!aad.empty() && !EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(aad), static_cast<int>(aad.size())))
    return std::nullopt;
  unsigned char* body = nonce + kNonceSize;
  if (!EVP_EncryptUpdate(ctx.get(), body, &n, bytes(plain), static_cast<int>(plain.size()))) return std::nullopt;
  int tail = 0;
  if (!EVP_EncryptFinal_ex(ctx.get(), body + n, &tail)) return std::nullopt;
  // The tag exists only after the final step.
  if (!EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size())) return std::nullopt;
  return out;
}

std::optional<std::string> AesGcmDecrypt(std::string_view sealed, std::string_view key, std::string_view aad) {
  auto& o = openSsl();
  // Anything under 28 bytes cannot hold nonce and tag, and the length subtraction below would wrap
  // around. Exactly 28 bytes is a sealed empty text.
  if (!o.aes || key.size() != 32 || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  std::string_view nonce = sealed.substr(0, kNonceSize);
  std::string_view body = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
  // A copy, because the control call below takes a pointer to non-const data.
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_DecryptInit_ex2(ctx.get(), o.aes, bytes(key), bytes(nonce), nullptr)) return std::nullopt;
  int n = 0;
  if (!aad.empty() && !EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(aad), static_cast<int>(aad.size())))
    return std::nullopt;
  std::string out(body.size(), '\0');
  if (!EVP_DecryptUpdate(ctx.get(), bytes(out), &n, bytes(body), static_cast<int>(body.size()))) return std::nullopt;
  if (!EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag))) return std::nullopt;
  int tail = 0;
  // The tag is compared here. Until this succeeds the bytes in `out` are unverified, and a wrong
  // key, changed data or a different `aad` discards them.
  if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + n, &tail) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

// Reads each character's length from its lead byte, then rebuilds the code point from the
// following bytes to check its range. An empty text is valid.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      // A continuation byte in lead position, or a byte from 0xF8 up.
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 3 x 64 + 0x29 =
      // 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

}  // namespace core::crypto
