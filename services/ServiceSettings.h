#pragma once
// Deployment settings of the outside services, read from "settings/services.json" of the
// streaming assets; nothing in the code holds an id, a key or a token.
//
//   {"store": {"clientId": 18 lower-case letters or digits,
//              "clientToken": 40 letters or digits (a secret),
//              "serverUrl": "https://..."},
//    "ads":   {"appId": 14 lower-case hex digits,
//              "appKey": 33 lower-case hex digits (a secret),
//              "placementId": 14 lower-case hex digits},
//    "time":  {"url": "" or an https:// address (http:// only to this machine) whose answers
//                     carry a Date header, set per deployment,
//              "timeoutSeconds": a number above 0, at most 60},
//    "links": {"qqGroup": "" or the players' group invitation, an http(s):// address,
//              "steamStore": "" or the game's PC store page, an http(s):// address}}
//
// The secrets never reach the log: Describe() masks them.
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct StoreSettings {
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  bool operator==(const StoreSettings&) const = default;
};

struct AdSettings {
  std::string appId;
  std::string appKey;
  std::string placementId;
  bool operator==(const AdSettings&) const = default;
};

// The real-time source of the game clock. Without an address every time check fails: the clock
// counts offline minutes and the daily reset waits, and play goes on.
struct TimeSourceSettings {
  std::string url;
  double timeoutSeconds = 3;
  bool operator==(const TimeSourceSettings&) const = default;
};

// The outside links of the title screen (ui::URLManager); an empty one opens nothing.
struct LinkSettings {
  std::string qqGroup;
  std::string steamStore;
  bool operator==(const LinkSettings&) const = default;
};

struct ServiceSettings {
  static constexpr const char* kFile = "settings/services.json";

  StoreSettings store;
  AdSettings ads;
  TimeSourceSettings time;
  LinkSettings links;

  // Every member is required and checked for its shape; on a fault returns nothing and says
  // which member is wrong (without its value).
  static std::optional<ServiceSettings> Parse(std::string_view json, std::string* error = nullptr);

  // One line for the log: ids in the clear, secrets as "***" with their length.
  std::string Describe() const;

  // The settings in use, set once at start-up (empty until then).
  static const ServiceSettings& Current();
  static void SetCurrent(ServiceSettings settings);
  static void ClearCurrent();

  bool operator==(const ServiceSettings&) const = default;
};

}  // namespace services
