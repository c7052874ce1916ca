#pragma once
// The caption text of a button: the first text element on it or below it (inactive ones too).
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace ui {

inline engine::Text* ButtonCaption(engine::Button* btn) {
  return btn ? btn->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace ui
