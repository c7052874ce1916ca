#pragma once
// What a layout node carries besides its components (kept on the instantiated object).
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct LayoutNodeInfo {
  std::string asset;     // "UIPanel/TestPanel"
  std::string nodePath;  // path inside the asset, "" for the root
  nlohmann::json settings = nlohmann::json::object();
  nlohmann::json fields = nlohmann::json::object();
};

}  // namespace engine
