#pragma once
// The talent card every talent screen builds on: [talent row]. Its name line reads the name and,
// in brackets, the short description; its frame and stars show the rarity (star i, from 0, is
// shown when i <= rarity, so a rarity-1 talent shows two). The description button shows the
// talent's effect only once the talent has taken effect on this account.
#include <vector>

#include "config/rows/TalentSetting.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"

namespace run {

class TalentView : public ui::SingleViewBase {
 public:
  std::vector<engine::GameObject*> starList;
  const cfg::TalentSetting* talentSetting = nullptr;
  engine::Image* bg = nullptr;
  engine::Text* txt_talentName = nullptr;
  engine::Button* btn_functionDes = nullptr;

  // Star i (from 0) is shown for this rarity.
  static bool StarShown(int i, int rarity) { return i <= rarity; }
  // The name line: translated Name, "(", translated Des, ")".
  static std::string NameLine(const cfg::TalentSetting& row);
  // The talent row of a view argument (null for anything else).
  static const cfg::TalentSetting* TalentArg(const core::BoxedArray& args, size_t index);

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void SetTalentBg(int rarity);

 protected:
  // Shows the stars of the rarity on a list.
  static void ShowStars(const std::vector<engine::GameObject*>& stars, int rarity);
};

}  // namespace run
