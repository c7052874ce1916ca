/*
 * Loads a shared style sheet and merges its styles into component entries. Parse fills the palette
 * and font scale first, then flattens each style's chain and resolves its names against them, so
 * the stored styles hold final values. Apply later copies a style into an entry and runs the same
 * Resolve over the result, which leaves already resolved values alone. Failures come back as a
 * message plus null or false, and the first one ends the work.
 */
#include "engine/LayoutStyles.h"

#include <fmt/format.h>

#include <cctype>
#include <set>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Takes '#' with 6 or 8 hex digits, hence the lengths 7 and 9. The cast is needed because isxdigit
// is undefined for negative char values.
bool IsHexColour(const std::string& s) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

// Case matters, and the suffix needs something before it: "normalColor" matches, a bare "Color"
// does not.
bool IsColourKey(std::string_view key) {
  return key == "color" || (key.size() > 5 && key.substr(key.size() - 5) == "Color");
}

std::shared_ptr<LayoutStyles> LayoutStyles::Parse(std::string assetPath, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<LayoutStyles> {
    if (error) *error = assetPath + ": " + what;
    return nullptr;
  };
  // With exceptions turned off, malformed text yields a discarded value, which the next check
  // catches.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
  auto s = std::make_shared<LayoutStyles>();
  s->path_ = assetPath;
  for (const char* section : {"palette", "fonts", "styles"})
    if (root.contains(section) && !root[section].is_object())
      return fail(fmt::format("'{}' must be an object", section));
  const json palette = root.value("palette", json::object()), fonts = root.value("fonts", json::object());
  for (auto& [name, value] : palette.items()) {
    if (!value.is_string() || !IsHexColour(value.get<std::string>()))
      return fail(fmt::format("palette.{} must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"", name));
    std::string hex = value.get<std::string>();
    // Colours without alpha become opaque, so lookups can rely on the eight-digit form: "#EDE6D6"
    // is stored as "#EDE6D6FF".
    if (hex.size() == 7) hex += "FF";
    s->palette_[name] = hex;
  }
  for (auto& [name, value] : fonts.items()) {
    if (!value.is_number_integer() || value.get<int>() < 4 || value.get<int>() > 400)
      return fail(fmt::format("fonts.{} must be a whole number of points from 4 to 400", name));
    s->fonts_[name] = value.get<int>();
  }
  const json styles = root.value("styles", json::object());
  // All styles are checked before any chain is followed, so the walk below can count on each link
  // being an object, even one that comes later in the sheet.
  for (auto& [name, value] : styles.items()) {
    if (!value.is_object()) return fail(fmt::format("styles.{} must be an object", name));
    if (value.contains("type")) return fail(fmt::format("styles.{}: a style does not name a component type", name));
  }
  // Resolve "extends" chains; a chain that comes back to a style it passed is an error.
  for (auto& [name, value] : styles.items()) {
    std::vector<const json*> chain;
    std::set<std::string> seen;
    std::string at = name;
    while (true) {
      // The set is fresh for each style, so several styles may share a base; only a name repeated
      // within one walk fails, as in A, B, A.
      if (!seen.insert(at).second) return fail(fmt::format("styles.{}: 'extends' goes round in a circle", name));
      auto it = styles.find(at);
      if (it == styles.end()) return fail(fmt::format("styles.{}: extends '{}', which is not a style", name, at));
      chain.push_back(&*it);
      if (!it->contains("extends")) break;
      if (!(*it)["extends"].is_string()) return fail(fmt::format("styles.{}: 'extends' must name a style", at));
      at = (*it)["extends"].get<std::string>();
    }
    json merged = json::object();
    // The chain runs from the style to its furthest base, so merging backwards lets nearer styles
    // overwrite. If Title sets fontSize "title" and extends Body with "body", "title" wins and
    // Body's other settings stay.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c)
      for (auto& [k, v] : (*c)->items())
        if (k != "extends") merged[k] = v;
    std::string why;
    if (!s->Resolve(merged, why)) return fail(fmt::format("styles.{}: {}", name, why));
    s->styles_[name] = std::move(merged);
  }
  return s;
}

const nlohmann::json* LayoutStyles::Style(std::string_view name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

std::string LayoutStyles::Colour(std::string_view name) const {
  if (!name.empty() && name[0] == '@') name.remove_prefix(1);
  auto it = palette_.find(name);
  return it == palette_.end() ? std::string() : it->second;
}

// 0 can stand for a missing name because Parse admits no size below 4.
int LayoutStyles::FontSize(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? 0 : it->second;
}

// Replaces names in place, at the top level of the settings only. On failure, keys visited earlier
// may already be replaced, so the caller should not go on using the entry.
bool LayoutStyles::Resolve(nlohmann::json& settings, std::string& error) const {
  for (auto& [key, value] : settings.items()) {
    if (!value.is_string()) continue;
    const std::string v = value.get<std::string>();
    // A colour string without '@' passes through unchanged, whereas a string under fontSize is
    // always looked up as a name; literal sizes must be numbers.
    if (IsColourKey(key) && !v.empty() && v[0] == '@') {
      std::string hex = Colour(v);
      if (hex.empty()) {
        error = fmt::format("'{}' names the colour '{}', which the palette does not hold", key, v);
        return false;
      }
      value = hex;
    } else if (key == "fontSize") {
      int size = FontSize(v);
      if (size == 0) {
        error = fmt::format("'fontSize' names '{}', which is not in the font scale", v);
        return false;
      }
      value = size;
    }
  }
  return true;
}

bool LayoutStyles::Apply(nlohmann::json& component, std::string& error) const {
  if (auto it = component.find("style"); it != component.end()) {
    if (!it->is_string()) {
      error = "'style' must name a style";
      return false;
    }
    // The name is copied because erasing the key below destroys the string it came from.
    const std::string name = it->get<std::string>();
    const json* style = Style(name);
    if (!style) {
      error = fmt::format("the style '{}' is not defined in {}", name, path_);
      return false;
    }
    component.erase(it);
    // Only absent keys are filled, so the entry's own settings win over the style's.
    for (auto& [k, v] : style->items())
      if (!component.contains(k)) component[k] = v;
  }
  return Resolve(component, error);
}

bool LayoutStyles::ApplyNone(nlohmann::json& component, std::string& error) {
  if (component.contains("style")) {
    error = "names a style, but no styles are loaded (UIPanel/Styles.json)";
    return false;
  }
  // An empty sheet makes every '@' colour and named font size fail its lookup, while literal
  // values pass.
  LayoutStyles none;
  return none.Resolve(component, error);
}

}  // namespace engine
