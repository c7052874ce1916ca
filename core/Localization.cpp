/*
 * Keeps one text element in step with the language. Start shows the first translation, and the
 * language event calls RefreshTxtShow again for as long as the component is registered.
 * Registration follows enabling and disabling.
 */
#include "core/Localization.h"

#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Text.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cctype>

namespace core {

void Localization::OnEnable() {
  // Removed first, so that it is registered exactly once.
  EventCenter::Remove(TheEventType::OnLanguageChange, this, &Localization::RefreshTxtShow);
  EventCenter::Register(TheEventType::OnLanguageChange, this, &Localization::RefreshTxtShow);
}

void Localization::OnDisable() {
  EventCenter::Remove(TheEventType::OnLanguageChange, this, &Localization::RefreshTxtShow);
}

void Localization::OnDestroy() {
  EventCenter::Remove(TheEventType::OnLanguageChange, this, &Localization::RefreshTxtShow);
}

void Localization::Start() { RefreshTxtShow(); }

void Localization::Bind(engine::LayoutBinder& b) {
  b.Setting("initCNLanguage", initCNLanguage);
  b.Optional("rect_parent", rect_parent);
}

engine::Text* Localization::Element() const { return gameObject().GetComponent<engine::Text>(); }

void Localization::RefreshTxtShow() {
  engine::Text* element = Element();
  if (!element) return;
  // An empty or all-whitespace setting counts as blank. The unsigned char parameter matters:
  // isspace is undefined for the negative values that bytes of Chinese text can have as plain
  // char.
  bool blank =
      std::all_of(initCNLanguage.begin(), initCNLanguage.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  std::string key = blank ? element->GetText() : initCNLanguage;
  LanguageUtil::SetText(element, key);
  // Measured after SetText, so that the width fits the new text.
  if (rect_parent) rect_parent->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, element->PreferredWidth() + 50);
}

}  // namespace core
