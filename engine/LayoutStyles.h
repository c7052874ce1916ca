#pragma once
// The shared look of the layouts, defined once ("UIPanel/Styles.json"):
//   {
//     "palette": {"paper": "#EDE6D6FF", ...},          // named colours
//     "fonts": {"title": 44, "body": 30, ...},          // the font scale
//     "styles": {
//       "Text.Body": {"fontSize": "body", "color": "@paper", "alignment": "middleLeft"},
//       "Text.Title": {"extends": "Text.Body", "fontSize": "title"},
//       "Panel": {"sprite": "Skin/panel", "imageType": "sliced", "color": "@white"}
//     }
//   }
// A component entry of a layout names a style with "style": "Text.Body"; the style's settings
// fill in what the entry does not set itself. In styles and in layouts a colour may be a palette
// name ("@paper") and "fontSize" a name of the font scale ("body").
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LayoutStyles {
 public:
  // Parses and checks the file: colours, font sizes, styles and their "extends" chains. Null,
  // with `error` naming the file and the entry, when something is wrong.
  static std::shared_ptr<LayoutStyles> Parse(std::string assetPath, std::string_view json, std::string* error);

  const std::string& Path() const { return path_; }
  // A style with its "extends" chain and its names resolved; null when there is none.
  const nlohmann::json* Style(std::string_view name) const;
  const std::map<std::string, nlohmann::json, std::less<>>& Styles() const { return styles_; }
  // "#RRGGBBAA" of a palette name (with or without '@'); empty when there is none.
  std::string Colour(std::string_view name) const;
  // The size of a font-scale name; 0 when there is none.
  int FontSize(std::string_view name) const;

  // Fills the component entry from its "style" (removing the key) and resolves palette and font
  // names in it. False, with `error`, when a style, colour or font name is unknown.
  bool Apply(nlohmann::json& component, std::string& error) const;

  // Resolves palette and font names in the settings of a component entry without styles (the
  // asset may not have loaded any). False, with `error`, when a name is used.
  static bool ApplyNone(nlohmann::json& component, std::string& error);

 private:
  bool Resolve(nlohmann::json& settings, std::string& error) const;
  std::string path_;
  std::map<std::string, std::string, std::less<>> palette_;
  std::map<std::string, int, std::less<>> fonts_;
  std::map<std::string, nlohmann::json, std::less<>> styles_;
};

// True for the setting keys that hold a colour ("color", "normalColor", ...).
bool IsColourKey(std::string_view key);

}  // namespace engine
