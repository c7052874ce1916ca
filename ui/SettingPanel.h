#pragma once
// The settings screen: a language chooser (Chinese, English), the music and sound-effect sliders
// and the player's user id with a copy button. It keeps nothing itself: the language goes through
// LanguageUtil, the volumes through the audio manager, which store them.
#include "ui/PanelBase.h"

namespace engine {
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace ui {

class SettingPanel : public PanelBase {
 public:
  engine::Button* btn_userID = nullptr;
  engine::Text* txt_userID = nullptr;
  engine::Button* btn_closeLanguageChoose = nullptr;
  engine::Transform* trans_languageChoose = nullptr;
  engine::Button* btn_languageChoose = nullptr;
  engine::Button* btn_en = nullptr;
  engine::Button* btn_cn = nullptr;
  engine::Slider* slider_bgm = nullptr;
  engine::Slider* slider_bgc = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  // Both sliders at the volumes in force.
  void RefreshYinXiaoBtnShow();

 private:
  void ShowChooser(bool show);
};

}  // namespace ui
