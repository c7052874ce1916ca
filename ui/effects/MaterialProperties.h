#pragma once
// The properties of a material (a post-effect, a character flash): named vectors, floats and
// integers and the shader keywords switched on. The shader behind it is an asset of the backend.
#include "engine/Math.h"

#include <map>
#include <set>
#include <string>

namespace ui {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4&) const = default;
};

struct MaterialProperties {
  std::string shader;
  std::map<std::string, Vec4> vectors;
  std::map<std::string, float> floats;
  std::map<std::string, int> ints;
  std::set<std::string> keywords;

  Vec4 GetVector(const std::string& name) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? Vec4{} : it->second;
  }
  float GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.f : it->second;
  }
  int GetInt(const std::string& name) const {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
  }
  void SetInt(const std::string& name, int v) { ints[name] = v; }
  void SetVector(const std::string& name, Vec4 v) { vectors[name] = v; }
  void SetFloat(const std::string& name, float v) { floats[name] = v; }
  void EnableKeyword(const std::string& k) { keywords.insert(k); }
  void DisableKeyword(const std::string& k) { keywords.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) != 0; }
};

}  // namespace ui
