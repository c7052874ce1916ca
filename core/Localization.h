#pragma once
// Translates the fixed text element it sits on when it starts and again at every language change.
// Layout settings: "initCNLanguage" (the Chinese source text; empty: the text the element shows)
// and the optional child "rect_parent", a rectangle whose width follows the text (+50).
#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace core {

class Localization : public engine::Component {
 public:
  std::string initCNLanguage;
  engine::Transform* rect_parent = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Bind(engine::LayoutBinder& b) override;

  void RefreshTxtShow();

 private:
  engine::Text* Element() const;
};

}  // namespace core
