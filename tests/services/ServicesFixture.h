/*
 * Gives service tests a headless engine that reads the shipped content and writes to a temporary
 * folder. SetUp makes the parsed settings current, builds the backend, then publishes its own
 * Storage and Prefs as the current ones. TearDown drops the backend, resets the registered
 * singletons and clears those two pointers last. Derived fixtures call the base SetUp before their
 * own work and the base TearDown after it.
 */
#pragma once
// A headless engine with the shipped layouts and settings, a fresh persistent folder, and every
// service singleton reset afterwards.
#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "engine/headless/HeadlessBackend.h"
#include "services/ADManager.h"
#include "services/FangChenMiManager.h"
#include "services/SDKManager.h"
#include "services/ServiceSettings.h"
#include "services/TOPONSDKManager.h"
#include "services/TapSDKManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "tests/engine/TestLog.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/TempDir.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace servicestest {

using testsupport::ReadText;

inline std::string ContentDir() { return testsupport::ShippedContent().string(); }

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto settings = services::ServiceSettings::Parse(ReadText(ContentDir() + "/settings/services.json"));
    // On a parse failure the assertion leaves SetUp here, so the dereference below needs no
    // further check.
    ASSERT_TRUE(settings) << "the shipped service settings must parse";
    services::ServiceSettings::SetCurrent(*settings);
    engine::headless::HeadlessOptions o;
    o.dataDir = ContentDir();
    o.userDir = dir.path().string();
    backend = std::make_unique<engine::headless::HeadlessBackend>(o);
    storage = std::make_unique<engine::Storage>(std::filesystem::path(ContentDir()), dir.path());
    prefs = std::make_unique<engine::Prefs>(*storage);
    engine::Storage::SetCurrent(storage.get());
    engine::Prefs::SetCurrent(prefs.get());
  }
  void TearDown() override {
    backend.reset();
    core::InstanceRegistry::ResetAll();
    engine::Prefs::SetCurrent(nullptr);
    engine::Storage::SetCurrent(nullptr);
  }
  void Frames(int n) { backend->StepFrames(n); }

  // Declared first and therefore destroyed last, after the storage and prefs that work inside this
  // folder.
  testsupport::TempDir dir;
  std::unique_ptr<engine::headless::HeadlessBackend> backend;
  std::unique_ptr<engine::Storage> storage;
  std::unique_ptr<engine::Prefs> prefs;
};

}  // namespace servicestest
