/*
 * Picks guides from the table, hands them to a pooled NewGuideCanvas and records the finished ones
 * on the account. ShowNextGuide leads through ShowGuide to ShowGuideCanvas, which sets curGuideId
 * and starts the overlay; the overlay calls back into AccomplishedGuide, which records whatever
 * curGuideId holds at that moment. Init has to run first, since it caches the account and fills
 * the id list.
 */
#include "run/NewGuideManager.h"

#include "core/EventCenter.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolSingle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "run/NewGuideCanvas.h"
#include "ui/UiKindRegistry.h"

#include <algorithm>

namespace run {

void NewGuideManager::Init() {
  MonoInstance::Init();
  CacheAccount();
  // Cleared first so that a second Init does not list the ids twice.
  curGuideIdList.clear();
  if (Tables())
    for (const auto* row : Tables()->TbNewGuide().DataList()) curGuideIdList.push_back(row->Id);
}

void NewGuideManager::ShowNextGuide() {
  if (!initOk) return;
  // Table order decides: with ids 1, 2, 3 and 1 finished, guide 2 is started. One call starts at
  // most one guide.
  for (int32_t id : curGuideIdList)
    if (!CheckIfAccomplishedGuide(id)) {
      ShowGuide(id);
      return;
    }
}

// Without an account nothing counts as finished.
bool NewGuideManager::CheckIfAccomplishedGuide(int32_t id) const {
  if (!gameInfo) return false;
  const auto& done = gameInfo->accomplishedNewGuideIdList;
  return std::find(done.begin(), done.end(), id) != done.end();
}

void NewGuideManager::ShowGuide(int32_t id) {
  if (CheckIfAccomplishedGuide(id)) return;
  const cfg::NewGuideSetting* row = Tables() ? Tables()->TbNewGuide().GetOrDefault(id) : nullptr;
  if (!row) {
    engine::log::Error("guide {} has no TbNewGuide row", id);
    return;
  }
  ShowGuideCanvas(*row);
}

void NewGuideManager::ShowGuideCanvas(const cfg::NewGuideSetting& setting) {
  // Counts spaces and bare '|' as blank, matching the parts NewGuideCanvas drops, so the overlay
  // is not started with an empty step list.
  if (setting.ObjPath.find_first_not_of(" \t\r\n|") == std::string::npos) {
    curGuideId = setting.Id;
    AccomplishedGuide();
    return;
  }
  // A running overlay whose object has been switched off does not block a new guide.
  if (NewGuideCanvas* running = Running(); running && running->gameObject().ActiveSelf()) return;
  curGuideId = setting.Id;
  engine::GameObject* o = core::ObjectPoolManager::Instance().GetObjcectFromPool(core::ObjectPoolSingle::NewGuideCanvas,
                                                                                 kOverlayPath, true);
  if (!o) {
    engine::log::Error("the guide overlay {} could not be made", kOverlayPath);
    return;
  }
  o->SetParent(nullptr, false);
  o->SetName("NewGuideCanvas");
  std::string error;
  auto* canvas = dynamic_cast<NewGuideCanvas*>(ui::detail::AttachKind<NewGuideCanvas>(*o, &error));
  if (!canvas) {
    engine::log::Error("the guide overlay cannot bind: {}", error);
    // An object that failed to bind is destroyed rather than returned to the pool.
    o->Destroy();
    return;
  }
  guideCanvas = canvas;
  canvas->Init(setting, nullptr);
}

void NewGuideManager::OnFinishDialog(const cfg::NewGuideSetting& setting) {
  if (setting.ObjPath.find_first_not_of(" \t\r\n|") == std::string::npos) {
    curGuideId = setting.Id;
    AccomplishedGuide();
  } else {
    ShowGuideCanvas(setting);
  }
}

void NewGuideManager::AccomplishedGuide() {
  if (curGuideId == 0 || !gameInfo) return;
  auto& done = gameInfo->accomplishedNewGuideIdList;
  // The id is stored once, but the event is posted on each call, even for a guide already
  // recorded.
  if (std::find(done.begin(), done.end(), curGuideId) == done.end()) done.push_back(curGuideId);
  core::EventCenter::Broadcast(core::TheEventType::AccomplishedNewGuide, {core::BoxedValue(curGuideId)});
}

bool NewGuideManager::CheckIfAccomplishedUnlockFunction(const std::string& name) const {
  if (!gameInfo) return false;
  const auto& list = gameInfo->accomplishedUnlockFunctionList;
  // Null entries in the list are passed over.
  return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry && *entry == name; });
}

void NewGuideManager::FailNewGuide() {
  // Forgets the whole list, not just the current guide, so ShowNextGuide begins again at the first
  // table row.
  if (gameInfo) gameInfo->accomplishedNewGuideIdList.clear();
}

NewGuideCanvas* NewGuideManager::Running() const {
  NewGuideCanvas* c = guideCanvas.Get();
  // A live overlay without a setting is idle and is reported as null.
  return c && c->Running() ? c : nullptr;
}

}  // namespace run
