#pragma once
// The local stand-in for the store's analytics: every call becomes one JSON line appended to
// "analytics.jsonl" in the persistent data folder, for example
//   {"op":"track","name":"#ADGetWaiMaiAward","properties":{},"userId":"...","time":1767...}
// User properties are kept in memory so that "init" only sets missing ones, as the store does.
#include "engine/Storage.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace services {

class JsonLinesAnalytics {
 public:
  static constexpr const char* kFile = "analytics.jsonl";

  explicit JsonLinesAnalytics(engine::Storage& storage) : storage_(storage) {}

  void SetUserId(const std::string& id);
  void SetUserName(const std::string& name);
  void InitUserProperties(const std::string& json);
  void AddUserProperty(const std::string& name, int amount);
  void Track(const std::string& eventName, const std::string& propertiesJson);

  const nlohmann::json& UserProperties() const { return userProperties_; }

 private:
  void Append(nlohmann::json line);
  static nlohmann::json ParseObject(const std::string& json, const char* what);

  engine::Storage& storage_;
  std::string userId_;
  nlohmann::json userProperties_ = nlohmann::json::object();
};

}  // namespace services
