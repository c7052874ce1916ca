#pragma once
// The highlight tutorial: chooses and starts guides (rows of TbNewGuide, one at a time) and keeps
// the finished ones on the account (accomplishedNewGuideIdList, written at the next save). In a
// tutorial run the main in-run screen asks for the next unfinished guide each time it opens.
#include "config/rows/NewGuideSetting.h"
#include "core/MonoInstance.h"
#include "engine/Handle.h"
#include "state/AccountHolder.h"

#include <string>
#include <vector>

namespace run {

class NewGuideCanvas;

class NewGuideManager : public core::MonoInstance<NewGuideManager>, public state::AccountHolder {
 public:
  static constexpr const char* kOverlayPath = "NewGuide/NewGuideCanvas";

  std::vector<int32_t> curGuideIdList;
  int32_t curGuideId = 0;
  engine::Handle<NewGuideCanvas> guideCanvas;

  // Caches the account and lists every guide id in table order.
  void Init() override;
  // Starts the first guide not finished yet; none: nothing.
  void ShowNextGuide();
  bool CheckIfAccomplishedGuide(int32_t id) const;
  // Starts that guide unless it is finished (or has no row).
  void ShowGuide(int32_t id);
  // A blank path list is finished at once; while a guide runs another is ignored.
  void ShowGuideCanvas(const cfg::NewGuideSetting& setting);
  void OnFinishDialog(const cfg::NewGuideSetting& setting);
  // Records curGuideId as finished (0 never is) and posts AccomplishedNewGuide.
  void AccomplishedGuide();
  bool CheckIfAccomplishedUnlockFunction(const std::string& name) const;
  void FailNewGuide();
  // The running overlay, or null.
  NewGuideCanvas* Running() const;
};

}  // namespace run
