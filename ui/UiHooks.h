#pragma once
// The points where the panel framework reaches the game above it. Each hook has a working
// default so the framework runs on its own; start-up installs the game's function:
//   canHandle        the global click gate (Game.CanHandle); default: always true
//   addTimeBlock     a blocking panel opened / closed (GameTimeManager's block count);
//   deTimeBlock      default: a counter kept here (TimeBlockCount)
//   quitMenuAllowed  whether the quit menu may open in the current scene (GameSceneManager)
// Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace ui {

struct UiHooks {
  std::function<bool()> canHandle;
  std::function<void()> addTimeBlock;
  std::function<void()> deTimeBlock;
  std::function<bool()> quitMenuAllowed;

  static UiHooks& Get();
  // Back to the defaults (tests).
  static void Reset();
  // The default time-block counter (what the default add/de hooks change).
  static int TimeBlockCount();

  bool CanHandle() const { return !canHandle || canHandle(); }
};

// Every text the framework and its panels put on screen goes through here
// (core::LanguageUtil::SetText: "\n" becomes a line break, then the language lookup). A null
// element is ignored.
void SetText(engine::Text* element, std::string_view textId);
// The looked-up text alone, for texts built from pieces.
std::string GetLanguageStr(std::string_view text);
// The click sound of every panel and view button.
void PlayClickSound();

}  // namespace ui
