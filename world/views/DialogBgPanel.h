#pragma once
// The dialog screen's background: [opening portrait speaker or null, action that opens the
// dialog panel]. It holds the backdrop and the large portrait of the current speaker (an image,
// or a skeleton playing "idle" when the speaker has no image). With an opening portrait it slides
// the portrait in and opens the dialog when the player taps it; without one it opens the dialog
// at once. It follows the dialog panel's portrait changes (ChangeDialogPortrait,
// HideDialogPortrait) and backdrop changes (ChangeDialogBG), and closes itself in the first frame
// after its opening in which no dialog panel is open.
#include <functional>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "state/records/DialogP.h"
#include "state/records/RecordTypes.h"
#include "ui/PanelBase.h"

namespace world {

class DialogBgPanel : public ui::PanelBase {
 public:
  using Action = std::function<void()>;
  static constexpr float kSlideSeconds = 0.5f;

  state::Ptr<state::DialogP> p;
  Action FinishMoveAction;
  // The opening is over and the dialog panel has been opened.
  bool finishMove = false;
  bool portraitMove = true;

  engine::Transform* trans_verticalDraw = nullptr;
  engine::Transform* trans_portraitParent = nullptr;
  engine::Image* img_specialPortrait = nullptr;
  engine::SkeletonAnimation* ske = nullptr;
  engine::Transform* trans_leftPeopleStartPos = nullptr;
  engine::Transform* trans_imgLeftPeople = nullptr;
  engine::Image* img_specialBG = nullptr;
  engine::Button* btn_next = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void OnClose() override;
  void Update(float dt) override;

  void OnChangeDialogPortrait(const core::BoxedArray& args);
  void OnHideDialogPortrait();
  void OnChangeDialogBG(const core::BoxedArray& args);

 private:
  // Shows the speaker's image, or its skeleton when it has no image.
  void ShowPortrait(const state::DialogP& speaker);
  void OnTap();
};

// The speaker has an image or a skeleton to show.
bool HasPortrait(const state::DialogP* speaker);

}  // namespace world
