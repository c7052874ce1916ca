#pragma once
// The points where the panel framework reaches subsystems built elsewhere. Each hook has a
// working default so the framework runs on its own; the owning subsystem installs its function
// at start-up:
//   canHandle        the global click gate (Game.CanHandle); default: always true
//   playClickSound   the click sound of every panel and view button (the audio manager)
//   translate        the language lookup of every text put on screen (LanguageUtil); it gets
//                    the text after the "\n" expansion; default: the text itself
//   addTimeBlock     a blocking panel opened / closed (GameTimeManager's block count);
//   deTimeBlock      default: a counter kept here (TimeBlockCount)
//   quitMenuAllowed  whether the quit menu may open in the current scene (GameSceneManager)
//   readItem         the setting id and count of an item record passed to a panel or view
//                    (ItemData); default: reads a boxed ItemRef
//   findItem         the item table row of an id (DataTable.FindItemSetting); default: none
//   readItemList     a list of item records (an award list); default: a boxed
//                    std::vector<core::BoxedValue>
//   readProperty     the id, value and limit of a property record (PropertyData); default: a
//                    boxed PropertyRef or shared_ptr to one
//   findProperty     the property table row of an id; default: none
// Main thread only.
#include "core/BoxedValue.h"
#include "ui/ItemLook.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace ui {

struct UiHooks {
  std::function<bool()> canHandle;
  std::function<void()> playClickSound;
  std::function<std::string(std::string_view)> translate;
  std::function<void()> addTimeBlock;
  std::function<void()> deTimeBlock;
  std::function<bool()> quitMenuAllowed;
  std::function<std::optional<ItemRef>(const core::BoxedValue&)> readItem;
  std::function<std::optional<ItemLook>(int32_t settingId)> findItem;
  std::function<std::vector<core::BoxedValue>(const core::BoxedValue&)> readItemList;
  std::function<std::optional<PropertyRef>(const core::BoxedValue&)> readProperty;
  std::function<std::optional<PropertyLook>(int32_t id)> findProperty;

  static UiHooks& Get();
  // Back to the defaults (tests).
  static void Reset();
  // The default time-block counter (what the default add/de hooks change).
  static int TimeBlockCount();

  bool CanHandle() const { return !canHandle || canHandle(); }
  std::optional<ItemRef> ReadItem(const core::BoxedValue& v) const;
  std::optional<ItemLook> FindItem(int32_t settingId) const {
    return findItem ? findItem(settingId) : std::nullopt;
  }
  std::vector<core::BoxedValue> ReadItemList(const core::BoxedValue& v) const;
  std::optional<PropertyRef> ReadProperty(const core::BoxedValue& v) const;
  std::optional<PropertyLook> FindProperty(int32_t id) const {
    return findProperty ? findProperty(id) : std::nullopt;
  }
  void PlayClickSound() const {
    if (playClickSound) playClickSound();
  }
};

// Every text the framework and its panels put on screen goes through here: "\n" (backslash, n)
// becomes a line break, then the language lookup. A null element is ignored.
void SetText(engine::Text* element, std::string_view textId);
// The looked-up text alone, for texts built from pieces.
std::string GetLanguageStr(std::string_view text);

}  // namespace ui
