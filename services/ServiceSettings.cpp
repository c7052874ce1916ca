/*
 * Turns the settings JSON into a checked ServiceSettings value and holds the one in use. Parse
 * works through the store and ads members by a rule table, then time, then links, and stops at the
 * first fault. It does not touch the value in use: the caller hands a good result to SetCurrent,
 * and readers get it from Current. Until then, or after ClearCurrent, Current gives default-built
 * settings with empty texts.
 */
#include "services/ServiceSettings.h"
#include "core/InstanceRegistry.h"
#include "engine/HttpClient.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <cctype>
#include <functional>

namespace services {
namespace {

// True for an empty string, so callers check the length as well.
bool AllOf(std::string_view s, const std::function<bool(char)>& ok) {
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}
bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool LowerAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }
// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold for bytes above 0x7f.
bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// One required text member: where it stands and what it may hold. A null `chars` selects the https
// address test, and `length` is then not looked at.
struct Rule {
  const char* section;
  const char* key;
  size_t length;  // 0: any
  std::function<bool(char)> chars;
  const char* shape;
};

// A function-local static is built on first use, so it is ready whatever the order of other static
// objects.
ServiceSettings* g_current() {
  static ServiceSettings s;
  return &s;
}

}  // namespace

// Fills a local value and returns it at the very end, so a fault never hands out half-read
// settings.
std::optional<ServiceSettings> ServiceSettings::Parse(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<ServiceSettings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The last argument turns exceptions off: damaged text gives a discarded value, which the next
  // line tests.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("the settings are not a JSON object");

  ServiceSettings out;
  const Rule rules[] = {
      {"store", "clientId", 18, LowerAlnum, "18 lower-case letters or digits"},
      {"store", "clientToken", 40, Alnum, "40 letters or digits"},
      {"store", "serverUrl", 0, nullptr, "an https:// address"},
      {"ads", "appId", 14, LowerHex, "14 lower-case hex digits"},
      {"ads", "appKey", 33, LowerHex, "33 lower-case hex digits"},
      {"ads", "placementId", 14, LowerHex, "14 lower-case hex digits"},
  };
  // Runs parallel to `rules`: entry i receives the text checked by rule i. A rule added or moved
  // needs the same change here.
  std::string* targets[] = {&out.store.clientId, &out.store.clientToken, &out.store.serverUrl,
                            &out.ads.appId,      &out.ads.appKey,        &out.ads.placementId};
  for (size_t i = 0; i < std::size(rules); ++i) {
    const Rule& r = rules[i];
    std::string name = fmt::format("{}.{}", r.section, r.key);
    auto section = doc.find(r.section);
    if (section == doc.end() || !section->is_object()) return fail(fmt::format("\"{}\" is missing", r.section));
    auto v = section->find(r.key);
    if (v == section->end() || !v->is_string()) return fail(fmt::format("\"{}\" is missing or not a text", name));
    std::string s = v->get<std::string>();
    // The scheme takes 8 characters, so a size above 8 demands at least one more after it. The
    // character test refuses spaces, control characters and bytes outside ASCII, whether char is
    // signed or not.
    bool ok =
        r.chars ? (s.size() == r.length && AllOf(s, r.chars))
                : (s.rfind("https://", 0) == 0 && s.size() > 8 && AllOf(s, [](char c) { return c > ' ' && c < 0x7f; }));
    if (!ok) return fail(fmt::format("\"{}\" must be {}", name, r.shape));
    *targets[i] = std::move(s);
  }

  auto time = doc.find("time");
  if (time == doc.end() || !time->is_object()) return fail("\"time\" is missing");
  auto url = time->find("url");
  if (url == time->end() || !url->is_string()) return fail("\"time.url\" is missing or not a text");
  out.time.url = url->get<std::string>();
  // An empty address is accepted and means no time source; the timeout below is required even
  // then.
  if (!out.time.url.empty()) {
    if (std::string why = engine::CheckHttpAddress(out.time.url); !why.empty())
      return fail("\"time.url\" cannot be asked: " + why);
  }
  auto timeout = time->find("timeoutSeconds");
  if (timeout == time->end() || !timeout->is_number())
    return fail("\"time.timeoutSeconds\" is missing or not a number");
  out.time.timeoutSeconds = timeout->get<double>();
  // The bounds are open below and closed above: 0 and 60.5 fail, 0.5 and 60 pass.
  if (!(out.time.timeoutSeconds > 0 && out.time.timeoutSeconds <= 60))
    return fail("\"time.timeoutSeconds\" must be above 0 and at most 60");

  auto links = doc.find("links");
  if (links == doc.end() || !links->is_object()) return fail("\"links\" is missing");
  for (auto [key, target] :
       {std::pair{"qqGroup", &out.links.qqGroup}, std::pair{"steamStore", &out.links.steamStore}}) {
    auto v = links->find(key);
    if (v == links->end() || !v->is_string()) return fail(fmt::format("\"links.{}\" is missing or not a text", key));
    std::string s = v->get<std::string>();
    // The two schemes are 8 and 7 characters long, so a bare scheme with nothing after it does not
    // count as an address.
    const bool web = (s.rfind("https://", 0) == 0 && s.size() > 8) || (s.rfind("http://", 0) == 0 && s.size() > 7);
    if (!s.empty() && !(web && AllOf(s, [](char c) { return c > ' ' && c < 0x7f; })))
      return fail(fmt::format("\"links.{}\" must be empty or an http:// or https:// address", key));
    *target = std::move(s);
  }
  return out;
}

// Addresses of the time source and the store page are cut at the first '?': "time?k=1" is shown as
// "time". Without a '?', find gives npos and substr keeps the whole text. The group link appears
// just as "set" or "none".
std::string ServiceSettings::Describe() const {
  // The time source without its query, which a deployment may use for a key.
  const std::string timeSource = time.url.empty() ? std::string("none") : time.url.substr(0, time.url.find('?'));
  return fmt::format(
      "store client {} at {} (token *** {} chars), ads app {} placement {} (key *** {} chars), time source {} "
      "(time-out {} s), players' group link {}, store page {}",
      store.clientId, store.serverUrl, store.clientToken.size(), ads.appId, ads.placementId, ads.appKey.size(),
      timeSource, time.timeoutSeconds, links.qqGroup.empty() ? "none" : "set",
      links.steamStore.empty() ? std::string("none") : links.steamStore.substr(0, links.steamStore.find('?')));
}

// The reference is to the one shared object, so a later SetCurrent or ClearCurrent changes what
// its holders see. Copy the members that must stay fixed.
const ServiceSettings& ServiceSettings::Current() { return *g_current(); }
// Hands ClearCurrent to the instance registry, so the registry has the means to empty these
// settings.
void ServiceSettings::SetCurrent(ServiceSettings settings) {
  core::InstanceRegistry::Add("ServiceSettings", &ServiceSettings::ClearCurrent);
  *g_current() = std::move(settings);
}
void ServiceSettings::ClearCurrent() { *g_current() = ServiceSettings{}; }

}  // namespace services
