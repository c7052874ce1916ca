/*
 * Decides which addresses an HTTP client may ask and gives the look-up helpers for answers.
 * CheckHttpAddress works on text alone, with no name look-up: it splits the address into scheme,
 * host and port, returns the first objection it meets, and passes the host to IsLoopbackHost when
 * the scheme is plain http.
 */
#include "engine/HttpClient.h"

#include <cctype>

namespace engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts here and below matter because std::tolower is undefined for negative char values
  // other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// 127.a.b.c written as four decimal parts of at most three digits, each 0 to 255.
bool IsLoopbackV4(std::string_view host) {
  int parts = 0;
  size_t i = 0;
  int first = -1;
  // The bound includes the end so that a trailing dot is seen as an empty part: "127.0.0.1." fails
  // with zero digits. "127.1" parses, but fails the final test with two parts.
  while (i <= host.size()) {
    size_t start = i;
    int value = 0;
    while (i < host.size() && std::isdigit(static_cast<unsigned char>(host[i]))) value = value * 10 + (host[i++] - '0');
    size_t digits = i - start;
    if (digits == 0 || digits > 3 || value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    if (i == host.size()) break;
    if (host[i] != '.') return false;
    ++i;
  }
  return parts == 4 && first == 127;
}

}  // namespace

const char* HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::Completed: return "completed";
    case HttpResult::Failed: return "failed";
    case HttpResult::TimedOut: return "timed out";
    case HttpResult::Refused: return "refused";
  }
  return "?";
}

// The pointer leads into this response's headers, so it must not outlive them.
const std::string* HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& h : headers)
    if (EqualsNoCase(h.name, name)) return &h.value;
  return nullptr;
}

bool IsLoopbackHost(std::string_view host) {
  std::string h = Lower(host);
  return h == "localhost" || h == "[::1]" || IsLoopbackV4(h);
}

std::string CheckHttpAddress(std::string_view url) {
  if (url.empty()) return "the address is empty";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
      return "the address holds a space, a control character or a non-ASCII character";
  size_t colon = url.find("://");
  if (colon == std::string_view::npos) return "the address has no scheme";
  std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "https" && scheme != "http") return "only https:// and http:// addresses are asked";
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return "the address may not carry a user name or password";
  std::string_view host;
  std::string_view port;
  // An IPv6 host has colons of its own, so the port is looked for after the bracket: "[::1]:8080"
  // gives host "[::1]", brackets kept as IsLoopbackHost expects, and port "8080".
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return "the address has an unclosed [ in its host";
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return "the address has text after its host";
      port = after.substr(1);
    }
  } else {
    size_t p = authority.find(':');
    host = authority.substr(0, p);
    if (p != std::string_view::npos) port = authority.substr(p + 1);
  }
  if (host.empty()) return "the address has no host";
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return "the address has a port that is not a number";
  if (scheme == "http" && !IsLoopbackHost(host))
    return "plain http:// is asked only of this machine (localhost, 127.0.0.0/8, [::1]); use https://";
  return {};
}

}  // namespace engine
