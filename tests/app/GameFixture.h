#pragma once
// A headless engine with the shipped layouts, streaming assets in memory (settings, manifest and
// files made by the test), a fresh persistent folder, and every singleton reset afterwards.
#include "app/game/Game.h"
#include "config/DataTable.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "services/ADManager.h"
#include "services/FangChenMiManager.h"
#include "services/SDKManager.h"
#include "services/ServiceSettings.h"
#include "services/TOPONSDKManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "tests/engine/TestLog.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/TempDir.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace apptest {

using testsupport::ReadText;
inline std::string ContentDir() { return testsupport::ShippedContent().string(); }

// Every manager, hook and global back to a fresh start.
inline void ResetSingletons() { core::InstanceRegistry::ResetAll(); }

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    cryptoText = ReadText(ContentDir() + "/settings/crypto.json");
    crypto = *core::CryptoSettings::Parse(cryptoText);
    files = std::make_shared<engine::MemoryFileSource>();
    files->Add("settings/crypto.json", cryptoText);
    files->Add("settings/services.json", ReadText(ContentDir() + "/settings/services.json"));
    engine::headless::HeadlessOptions o;
    o.dataDir = ContentDir();
    o.userDir = (dir.path() / "user").string();
    o.culture = culture;
    backend = std::make_unique<engine::headless::HeadlessBackend>(o);
    storage = std::make_unique<engine::Storage>(files, dir.path() / "user");
    prefs = std::make_unique<engine::Prefs>(*storage);
    engine::Storage::SetCurrent(storage.get());
    engine::Prefs::SetCurrent(prefs.get());
  }
  void TearDown() override {
    backend.reset();
    ResetSingletons();
    engine::Prefs::SetCurrent(nullptr);
    engine::Storage::SetCurrent(nullptr);
  }

  // A game object whose table phase is `steps` (a recording step when empty).
  game::Game* MakeGame(std::vector<game::StartStep> steps = {}, bool startGame = true) {
    if (steps.empty())
      steps.push_back({"tables", [this]() -> std::optional<std::string> {
                         ++tableRuns;
                         return std::nullopt;
                       }});
    engine::GameObject* o = backend->GetEngine().GetScene().CreateObject("Game");
    auto* g = o->AddComponent<game::Game>();
    g->startGame = startGame;
    g->context = {&backend->GetEngine(), storage.get(), prefs.get(), nullptr};
    g->tableSteps = std::move(steps);
    return g;
  }
  std::string Line(const std::string& plain) { return *core::crypto::EncryptDesBase64(plain, crypto); }
  // Adds a file and returns its manifest line.
  std::string AddFile(const std::string& path, const std::string& bytes) {
    files->Add(path, bytes);
    return Line(path + ":" + core::crypto::Md5Hex(bytes));
  }
  std::filesystem::path Persistent(const std::string& rel) { return dir.path() / "user" / rel; }
  // A text of the start-up error screen ("Detail", "Title", "Sentence", "LogFile", "Quit/Label").
  std::string ErrorScreenText(const std::string& part = "Detail") {
    engine::GameObject* o = backend->Find("OverlayCanvas/StartupErrorPanel/Content/" + part);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : std::string();
  }

  testsupport::TempDir dir;
  std::string culture = "zh-CN";  // the system culture of the headless platform
  std::string cryptoText;
  core::CryptoSettings crypto;
  std::shared_ptr<engine::MemoryFileSource> files;
  std::unique_ptr<engine::headless::HeadlessBackend> backend;
  std::unique_ptr<engine::Storage> storage;
  std::unique_ptr<engine::Prefs> prefs;
  int tableRuns = 0;
};

}  // namespace apptest
