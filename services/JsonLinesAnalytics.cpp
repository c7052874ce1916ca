/*
 * Turns analytics calls into small JSON objects tagged with "op" and passes them through Append,
 * which adds the user id and the time before writing. Property texts go through ParseObject first,
 * so a malformed one costs its properties but not its line. The user id is state shared by later
 * lines, so SetUserId has to come before the events that should carry it.
 */
#include "services/JsonLinesAnalytics.h"

#include "engine/Log.h"

#include <chrono>

namespace services {

nlohmann::json JsonLinesAnalytics::ParseObject(const std::string& json, const char* what) {
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  // Valid JSON that is no object, such as 3 or [1], is replaced by {} as well, so callers can
  // iterate the result as members.
  if (j.is_discarded() || !j.is_object()) {
    engine::log::Warn("analytics: the {} are not a JSON object: {}", what, json);
    return nlohmann::json::object();
  }
  return j;
}

void JsonLinesAnalytics::Append(nlohmann::json line) {
  line["userId"] = userId_;
  line["time"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  if (auto written = storage_.AppendFile(kFile, line.dump() + '\n', /*durable=*/false); !written)
    engine::log::Warn("analytics: {}", written.error);
}

void JsonLinesAnalytics::SetUserId(const std::string& id) {
  // Set before Append, so that this line already carries the new id.
  userId_ = id;
  Append({{"op", "setUserId"}});
}

void JsonLinesAnalytics::SetUserName(const std::string& name) { Append({{"op", "setUserName"}, {"name", name}}); }

void JsonLinesAnalytics::InitUserProperties(const std::string& json) {
  nlohmann::json props = ParseObject(json, "user properties");
  for (auto& [k, v] : props.items())
    if (!userProperties_.contains(k)) userProperties_[k] = v;
  // The line records the properties as passed, including those that were already set and kept
  // their old value.
  Append({{"op", "initUserProperties"}, {"properties", props}});
}

void JsonLinesAnalytics::AddUserProperty(const std::string& name, int amount) {
  nlohmann::json& v = userProperties_[name];
  // A new name starts as null and counts as 0, as does a value that is not a number: 5 plus 3
  // gives 8, "x" plus 3 gives 3.
  v = (v.is_number() ? v.get<long long>() : 0) + amount;
  Append({{"op", "addUserProperty"}, {"name", name}, {"amount", amount}});
}

void JsonLinesAnalytics::Track(const std::string& eventName, const std::string& propertiesJson) {
  Append({{"op", "track"}, {"name", eventName}, {"properties", ParseObject(propertiesJson, "event properties")}});
}

}  // namespace services
