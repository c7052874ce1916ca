/*
 * Turns a failure kind into text in the system's language and puts it on the overlay canvas, in
 * the built layout or in one bare text object. Show gets the strings from Texts before it tries
 * the layout, so both outcomes carry the same wording. It then looks up every part it fills and
 * tests them together. A layout that lacks one of them is destroyed and replaced as a whole, so no
 * half-filled screen stays up.
 */
#include "app/game/StartupErrorScreen.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/OverlayCanvas.h"

#include <fmt/format.h>

namespace game {
namespace {

struct Pair {
  const char* chinese;
  const char* english;
};

// Other breaks out of the switch to the closing return, which also covers a value outside the
// enum. With no default label, a compiler can warn when a new enumerator has no sentence here.
Pair Sentence(StartupFailure failure) {
  switch (failure) {
    case StartupFailure::GameFiles:
      return {"游戏文件已损坏或缺失：请重新安装游戏，或校验游戏文件。",
              "The game files are damaged or missing: reinstall the game or verify its files."};
    case StartupFailure::SaveUnreadable:
      return {
          "存档无法读取，游戏没有改动它：请检查存档文件及其文件夹的权限，或把它移到别处后再启动（那样会开始新的账号）"
          "。",
          "The save cannot be read, and the game has not changed it: check the permissions of the save and its "
          "folder, or move it elsewhere and start again (a new account is then started)."};
    case StartupFailure::SaveForeign:
      return {"这个存档由更新版本的游戏或在其他设置下写成，游戏没有改动它：请安装最新版本的游戏。",
              "This save was written by a newer version of the game or under other settings, and the game has not "
              "changed it: install the latest version of the game."};
    case StartupFailure::AlreadyRunning:
      return {"游戏已经在运行：一个用户文件夹同时只能运行一个游戏。",
              "The game is already running: only one game at a time can use a user folder."};
    case StartupFailure::Other: break;
  }
  return {"游戏无法启动：下面写明了原因。", "The game cannot start: the reason is given below."};
}

// Gives null for a null root, a missing path or an object without a Text, so Show can look up all
// parts first and test once.
engine::Text* TextAt(engine::GameObject* root, const char* path) {
  engine::GameObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

StartupErrorTexts StartupErrorScreen::Texts(StartupFailure failure, std::string_view culture,
                                            const std::string& logFile) {
  // Only the exact string counts: "zh-TW", "zh-cn" and an empty culture all give English.
  const bool chinese = culture == "zh-CN";
  const Pair sentence = Sentence(failure);
  StartupErrorTexts t;
  t.title = chinese ? "游戏无法启动" : "The game cannot start";
  t.sentence = chinese ? sentence.chinese : sentence.english;
  if (logFile.empty())
    t.logFile = chinese ? "本次运行不写日志文件。" : "This run writes no log file.";
  else
    t.logFile = (chinese ? "日志文件：" : "Log file: ") + logFile;
  t.quit = chinese ? "退出" : "Quit";
  return t;
}

engine::GameObject* StartupErrorScreen::Show(engine::Scene& scene, StartupFailure failure, std::string_view detail) {
  engine::Engine& engine = scene.GetEngine();
  engine::IPlatform* platform = engine.Platform();
  // Without a platform the culture is empty, which Texts answers in English.
  const StartupErrorTexts texts =
      Texts(failure, platform ? platform->SystemCultureName() : std::string(), engine::log::FilePath());

  std::string error;
  engine::GameObject* root = services::OverlayCanvas::Open(scene, kLayout, &error);
  engine::Text* detailText = TextAt(root, "Content/Detail");
  engine::Text* title = TextAt(root, "Content/Title");
  engine::Text* sentence = TextAt(root, "Content/Sentence");
  engine::Text* logFile = TextAt(root, "Content/LogFile");
  engine::Text* quitLabel = TextAt(root, "Content/Quit/Label");
  engine::GameObject* quit = root ? root->Find("Content/Quit") : nullptr;
  if (!root || !detailText || !title || !sentence || !logFile || !quitLabel || !quit) {
    if (root) {
      // Replaces the message only when a root exists; with no root, the log line reports what Open
      // left in error.
      error = "the layout lacks Title, Sentence, LogFile, Quit/Label or Detail";
      root->Destroy();
    }
    engine::log::Error("the start-up error screen falls back to a bare text: {}", error);
    root = scene.CreateObject(kLayout, &services::OverlayCanvas::Get(scene));
    root->transform().SetAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners the size is relative to the parent: a 1920 by 1080
    // canvas leaves 1820 by 980.
    root->transform().SetSizeDelta({-100, -100});
    auto* text = root->AddComponent<engine::Text>();
    // The quit label is left out, since this object has no button to carry it.
    text->SetText(fmt::format("{}\n{}\n{}\n\n{}", texts.title, texts.sentence, texts.logFile, detail));
    return root;
  }
  title->SetText(texts.title);
  sentence->SetText(texts.sentence);
  logFile->SetText(texts.logFile);
  quitLabel->SetText(texts.quit);
  detailText->SetText(detail);
  // The lambda binds to the Engine object itself, not to Show's local reference, so it stays valid
  // after Show returns, for as long as the engine lives.
  if (auto* button = quit->GetComponent<engine::Button>())
    button->onClick.AddListener([&engine] { engine.RequestQuit(); });
  return root;
}

}  // namespace game
