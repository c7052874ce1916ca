/*
 * Takes the game from start-up to play and then handles pointer clicks, the Escape key and loss of
 * focus. Start loads the settings, installs the links and launches a coroutine that checks the
 * data files against a manifest and copies them; success there leads to the table steps, after
 * which the game waits for the login to call EnterGame. The phase field records how far this came,
 * and a failure on the way ends in Fail, which shows the error screen. The links installed
 * elsewhere reach the game through Instance, so they are removed with it.
 */
#include "app/game/Game.h"

#include "app/game/ManifestCheck.h"
#include "app/game/StartupErrorScreen.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "core/GameLinks.h"
#include "engine/Camera2D.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParallelFor.h"
#include "engine/Physics2D.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "run/SingleGameManager.h"
#include "services/FangChenMiManager.h"
#include "services/SDKManager.h"
#include "services/ServiceSettings.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "state/save/SaveNotices.h"
#include "ui/PanelManager.h"
#include "ui/URLManager.h"
#include "ui/UiHooks.h"
#include "world/MapManager.h"
#include "world/StartStoryManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <optional>

namespace game {
namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

constexpr const char* kManifest = "theVersion.txt";
// Threads that help check the listed files at start-up.
constexpr int kCheckThreads = 4;

}  // namespace

Game::Game() = default;

Game::~Game() {
  if (Instance == this) Instance = nullptr;
}

// Records the failure and shows it, but neither throws nor ends the caller: each caller has to
// return by itself afterwards.
void Game::Fail(const std::string& what, const std::string& why, StartupFailure kind) {
  phase_ = StartPhase::Failed;
  failure_ = fmt::format("{}: {}", what, why);
  failureKind_ = kind;
  engine::log::Error("start-up stopped at {}", failure_);
  StartupErrorScreen::Show(GetScene(), kind, failure_);
}

bool Game::LoadSettings() {
  auto t = Clock::now();
  if (!context.storage) {
    Fail("storage", "the game has no storage for its files");
    return false;
  }
  std::string error;
  // Reading and parsing share one error text, so whichever of them failed supplies the reason
  // shown below.
  auto crypto = context.storage->ReadStreaming("settings/crypto.json", &error);
  auto cs = crypto ? core::CryptoSettings::Parse(*crypto, &error) : std::nullopt;
  if (!cs) {
    Fail("settings/crypto.json", error);
    return false;
  }
  // Has to be set before the file check, which parses the manifest with the current crypto
  // settings.
  core::CryptoSettings::SetCurrent(*cs);
  auto svc = context.storage->ReadStreaming(services::ServiceSettings::kFile, &error);
  auto ss = svc ? services::ServiceSettings::Parse(*svc, &error) : std::nullopt;
  if (!ss) {
    Fail(services::ServiceSettings::kFile, error);
    return false;
  }
  engine::log::Info("service settings: {}", ss->Describe());
  services::ServiceSettings::SetCurrent(*ss);
  ui::URLManager::Instance().SetAddresses(ss->links.qqGroup, ss->links.steamStore);
  Time("settings", Since(t));
  return true;
}

void Game::Start() {
  // Added before the startGame test, so the listener exists even when the rest of the start is
  // skipped; OnDestroy removes it in both cases.
  focusListener_ = GetEngine().onFocusChanged.AddListener([this](bool focus) { OnFocus(focus); });
  if (!startGame) return;
  if (context.storage && context.storage->LockedOut()) {
    // Another game holds the user folder: say so and go, touching nothing of it.
    Fail("the user folder", context.storage->LockError(), StartupFailure::AlreadyRunning);
    GetEngine().RequestQuit();
    return;
  }
  if (!LoadSettings()) return;
  auto t = Clock::now();
  services::SDKManager::Instance().Init();
  GetEngine().GetTime().SetTargetFrameRate(60);
  if (engine::IPlatform* platform = GetEngine().Platform()) platform->SetKeepAwake(true);
  Instance = this;
  ui::PanelManager::Instance().Init();
  // The links go through Instance instead of capturing this, so they stay callable without a game:
  // input is then allowed, the game counts as not entered and the rate is 1.
  ui::UiHooks::Get().canHandle = [] { return !Game::Instance || Game::Instance->CanHandle(); };
  core::GameLinks& links = core::GameLinks::Get();
  links.gameEntered = [] { return Game::Instance && Game::Instance->gameEntered; };
  links.kaRou = [] { return Game::Instance && Game::Instance->kaRou; };
  links.kaRouRate = [] { return Game::Instance ? Game::Instance->GetKaRouRate() : 1.f; };
  // This is how the game leaves WaitingForLogin: the manager calls it once the player may enter.
  services::FangChenMiManager::Instance().enterGame = [] {
    if (Game::Instance) Game::Instance->EnterGame();
  };
  Time("ads and panels", Since(t));
  phase_ = StartPhase::Copying;
  engine::CoroutineScheduler* scheduler = engine::CoroutineScheduler::Current();
  if (!scheduler) {
    Fail("start-up", "the engine has no coroutine scheduler");
    return;
  }
  // TableOK is passed as the callback for success; when the check fails, the coroutine calls Fail
  // instead and the tables are never loaded.
  scheduler->Start(*this, CopyFromStreamToPersist([this] { TableOK(); }), "CopyFromStreamToPersist");
}

void Game::OnDestroy() {
  if (focusListener_) GetEngine().onFocusChanged.RemoveListener(focusListener_);
  // Only the game that is Instance takes the links down, so destroying one that stopped before
  // installing them leaves another game's links alone.
  if (Instance == this) {
    Instance = nullptr;
    ui::UiHooks::Get().canHandle = nullptr;
    core::GameLinks::Reset();
    services::FangChenMiManager::Instance().enterGame = nullptr;
  }
}

// Checks the shipped files against the manifest, brings their copies in the user folder up to date
// and keeps the checked bytes in verified_. Single failures are collected, not fatal at once, so
// the error screen can name several files together; only an unreadable manifest ends the check
// immediately.
engine::Task Game::CopyFromStreamToPersist(std::function<void()> okCallBack) {
  auto t = Clock::now();
  engine::Storage& storage = *context.storage;
  bool succeed = true;
  std::vector<std::string> failed;

  // Reads go through the storage's file source as they come (plain files here, the package's
  // reader on a phone); they finish within the frame, so headless runs stay deterministic.
  std::string readError;
  auto manifestRead = storage.ReadStreaming(kManifest, &readError);
  if (!manifestRead) {
    Fail(kManifest, "the manifest cannot be read: " + readError);
    co_return;
  }
  const std::string manifestBytes = std::move(*manifestRead);
  Manifest manifest = ParseManifest(manifestBytes, core::CryptoSettings::Current());
  for (const ManifestProblem& p : manifest.problems) {
    engine::log::Error("文件出错！{}", p.ToString());
    failed.push_back(p.ToString());
    succeed = false;
  }
  // The copy is written only when it is missing or differs. A failed write is just a warning,
  // since the check itself uses the shipped manifest read above.
  if (auto old = storage.ReadFile(kManifest); !old || *old != manifestBytes) {
    storage.RemoveTemporaries(kManifest);
    if (auto r = storage.WriteFileAtomic(kManifest, manifestBytes, {.backup = {}, .durable = false}); !r)
      engine::log::Warn("the manifest copy cannot be written: {}", r.error);
  }

  verified_.clear();
  if (!manifest.entries.empty()) {
    for (std::string_view folder : kManifestFolders)
      if (!storage.Exists(folder)) storage.CreateDirectories(folder);
  }
  // Every listed file is read, hashed and compared with its copy side by side (the hash is most
  // of a start's file work); what is logged and written then follows the manifest's order.
  std::vector<CheckedFile> checked(manifest.entries.size());
  // Each worker writes only to its own slot of checked and reads the entries, so no lock is
  // needed. Logging, writing copies and filling verified_ wait for the loop below, which runs on
  // one thread.
  engine::ParallelFor(checked.size(), engine::SpareThreads(kCheckThreads), [&](std::size_t i) {
    const ManifestEntry& e = manifest.entries[i];
    CheckedFile& c = checked[i];
    c.bytes = storage.ReadStreaming(e.path, &c.readError);
    if (!c.bytes) return;
    // The copy is compared only after the source has passed its hash, so a damaged source never
    // replaces an existing copy.
    c.hashMatches = core::crypto::Md5Hex(*c.bytes) == e.hash;
    if (!c.hashMatches) return;
    auto old = storage.ReadFile(e.path);
    c.copyMatches = old && *old == *c.bytes;
  });
  for (std::size_t i = 0; i < checked.size(); ++i) {
    const ManifestEntry& e = manifest.entries[i];
    CheckedFile& c = checked[i];
    // The source as the copy names it: the streaming folder, "/", the listed path.
    const std::string source = storage.StreamingRoot() + "/" + e.path;
    if (!c.bytes) {
      engine::log::Error("文件出错！{} ({})", source, c.readError);
      failed.push_back(e.path + " cannot be read");
      succeed = false;
      continue;
    }
    if (!c.hashMatches) {
      engine::log::Error("文件出错！{}", source);
      failed.push_back(e.path + " does not match its hash");
      succeed = false;
      continue;
    }
    // An identical copy is left in place; anything else is replaced whole (after clearing what a
    // copy cut short at an earlier start left).
    if (!c.copyMatches) {
      storage.RemoveTemporaries(e.path);
      // A copy is checked against the manifest at every start: it needs no wait for the disk.
      if (auto r = storage.WriteFileAtomic(e.path, *c.bytes, {.backup = {}, .durable = false}); !r) {
        engine::log::Error("文件出错！{} ({})", source, r.error);
        failed.push_back(e.path + " cannot be written");
        succeed = false;
        continue;
      }
    }
    // The bytes are moved, so this must come after the write above. TableOK hands this map to the
    // table steps through the context.
    verified_[e.path] = std::move(*c.bytes);
  }
  Time("file check and copy", Since(t));
  co_await engine::NextFrame();  // the frame shows the start-up screen before the tables load
  if (!succeed) {
    std::string list;
    // At most 8 names are listed: with 11 failures the text shows 8 and then "… 3 more".
    for (size_t i = 0; i < failed.size() && i < 8; ++i) list += "\n" + failed[i];
    if (failed.size() > 8) list += fmt::format("\n… {} more", failed.size() - 8);
    Fail("the data files", fmt::format("{} failed the check:{}", failed.size(), list));
    co_return;
  }
  engine::log::Info("所有文件加载成功！");
  okCallBack();
}

void Game::TableOK() {
  phase_ = StartPhase::Tables;
  // The context keeps a pointer, not a copy, so verified_ must stay alive and unchanged for as
  // long as the steps read from it.
  context.verified = &verified_;
  // A non-empty tableSteps replaces the whole default order; it is not added to it.
  std::vector<StartStep> steps = tableSteps.empty() ? TableOKSteps(context) : tableSteps;
  for (const StartStep& step : steps) {
    if (step.IsPlaceholder()) {
      engine::log::Debug("start order: {} is not built yet, skipped", step.name);
      continue;
    }
    auto t = Clock::now();
    // No value means that the step succeeded. Exceptions are turned into text as well, so a
    // throwing step ends on the error screen like one that reports an error.
    std::optional<std::string> error;
    try {
      error = step.run();
    } catch (const std::exception& e) {
      error = std::string("threw: ") + e.what();
    } catch (...) {
      error = "threw an unknown exception";
    }
    Time(step.name, Since(t));
    if (error) {
      StartupFailure kind = StartupFailure::Other;
      if (step.name == "DataTable.LoadTableData") kind = StartupFailure::GameFiles;
      // The reason a save load stopped counts only for the step that loads the role; a stop
      // recorded there must not colour the failure of another step. Both tests go by the step's
      // name, so renaming a step changes which error the player sees.
      if (const auto& stop = state::ArchiveManager::Instance().LastLoad().stop; stop && step.name == "RoleManager.Init")
        kind =
            stop->kind == state::LoadStop::Kind::Foreign ? StartupFailure::SaveForeign : StartupFailure::SaveUnreadable;
      Fail(step.name, *error, kind);
      return;
    }
  }
  // A step may already have entered the game, and the phase must not fall back from Entered to
  // waiting.
  if (phase_ == StartPhase::Tables) phase_ = StartPhase::WaitingForLogin;
  loginStart_ = GetEngine().GetTime().UnscaledTime();
}

void Game::EnterGame() {
  if (gameEntered) {
    engine::log::Warn("EnterGame again after the game was entered: ignored");
    return;
  }
  auto t = Clock::now();
  routing->RestartClocks();
  engine::Prefs* prefs = engine::Prefs::Current();
  // With the story key stored, the player goes to the main scene. Without it, a live run resumes
  // at home and no run starts a new one, and both then start the day. Missing prefs count as an
  // unfinished story.
  if (prefs && prefs->HasKey(world::StartStoryManager::key_finishStartStory)) {
    routing->GoToScene(state::SceneType::Main);
  } else {
    // An ended run counts as none: a new run replaces it.
    if (run::SingleGameManager::Instance().HasRun())
      routing->GoToScene(state::SceneType::Home);
    else
      routing->StartNewGame();
    routing->OnDayStart();
  }
  // Set only after the routing, so code that asks through the gameEntered link during those calls
  // still hears no.
  gameEntered = true;
  phase_ = StartPhase::Entered;
  ShowDamagedSaveNotice();
  Time("EnterGame", Since(t));
  engine::log::Info("the game is entered");
}

void Game::ShowDamagedSaveNotice() {
  const std::string notice = state::DamagedSaveNotice(state::ArchiveManager::Instance().LastLoad());
  if (notice.empty()) return;
  engine::log::Warn("the player is told: {}", notice);
  auto* panels = ui::PanelManager::Registered();
  // The notice is logged above in any case; it is shown only when the panels are ready and their
  // top layer exists.
  if (panels && panels->initOk && panels->trans_layer4) panels->OpenOnlyOkHint(notice);
}

bool Game::IsClickOverUI() const {
  return GetEngine().GetEventSystem().IsPointerOverUI(GetEngine().GetInput().PointerPosition());
}

// Turns the pointer position into world coordinates and passes the object found there to the map.
// Returns false without a main camera or when nothing is hit.
bool Game::IsClickOn2DView() {
  engine::Camera2D* camera = engine::Camera2D::Main(GetScene());
  if (!camera) return false;
  engine::Vec2 world = camera->ScreenToWorld(GetEngine().GetInput().PointerPosition());
  engine::GameObject* hit = engine::Physics2D::PointQuery(GetScene(), world);
  if (!hit) return false;
  world::MapManager::Instance().OnClickedMap(hit);
  return true;
}

void Game::Update(float) {
  const engine::Input& input = GetEngine().GetInput();
  if (input.GetKeyDown(engine::Key::Escape)) {
    auto* pm = ui::PanelManager::Registered();
    if (pm && pm->initOk) pm->OpenQuitMenuPanel();
  }
  if (input.PointerDown()) {
    engine::Vec2 p = input.PointerPosition();
    lastMousePos = {p.x, p.y, 0};
    // Whether the pointer is over the UI is decided at the press, so a press on a panel that
    // closes before the release does not click the map behind it.
    clickedOnUI = IsClickOverUI();
  }
  if (input.PointerUp()) {
    engine::Vec2 p = input.PointerPosition();
    // A release counts as a click only if the pointer moved less than 0.01 on each axis since the
    // press: going from (100, 200) to (100, 203) is a drag and is ignored.
    if (std::fabs(p.x - lastMousePos.x) < 0.01f && std::fabs(p.y - lastMousePos.y) < 0.01f && !clickedOnUI)
      IsClickOn2DView();
  }
}

bool Game::CanHandle() const {
  auto* pm = ui::PanelManager::Registered();
  return !pm || pm->CanHandle();
}

void Game::OnFocus(bool focus) {
  // Only losing the focus after the game is entered matters; regaining it changes nothing here.
  if (focus || !gameEntered) return;
  auto& info = state::RoleManager::Instance().CurGameInfo;
  if (info && info->timeData) info->timeData->offlineIncomeGet = false;
}

}  // namespace game
