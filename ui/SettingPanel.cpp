/*
 * Lets the player pick the language, set two volumes and copy the user id. Init wires the
 * controls, OnOpenIng fills in the current values and Clear unhooks the sliders. Button listeners
 * go through the base, which drops them at closing; the slider listeners are added directly, so
 * this panel has to remove them itself.
 */
#include "ui/SettingPanel.h"

#include "core/AuditionManager.h"
#include "core/GameLinks.h"
#include "core/LanguageUtil.h"
#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "engine/Platform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "ui/PanelManager.h"
#include "ui/UiKindRegistry.h"
#include "ui/effects/EffectComponents.h"

namespace ui {

void SettingPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_userID", btn_userID);
  b.Required("txt_userID", txt_userID);
  b.Required("btn_closeLanguageChoose", btn_closeLanguageChoose);
  b.Required("trans_languageChoose", trans_languageChoose);
  b.Required("btn_languageChoose", btn_languageChoose);
  b.Required("btn_en", btn_en);
  b.Required("btn_cn", btn_cn);
  b.Required("slider_bgm", slider_bgm);
  b.Required("slider_bgc", slider_bgc);
}

// Switches the list and its close button together.
void SettingPanel::ShowChooser(bool show) {
  trans_languageChoose->gameObject().SetActive(show);
  btn_closeLanguageChoose->gameObject().SetActive(show);
}

void SettingPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  addBtnListener(btn_languageChoose, [this] { ShowChooser(true); });
  addBtnListener(btn_cn, [this] {
    core::LanguageUtil::SetLanguage(core::LanguageType::Chinese);
    ShowChooser(false);
  });
  addBtnListener(btn_en, [this] {
    core::LanguageUtil::SetLanguage(core::LanguageType::English);
    ShowChooser(false);
  });
  addBtnListener(btn_closeLanguageChoose, [this] { ShowChooser(false); });
  addBtnListener(btn_userID, [this] {
    engine::Engine* e = engine::Engine::Current();
    // Copies the text on display, which OnOpenIng took from GameLinks::UserId().
    if (e && e->Platform()) e->Platform()->SetClipboard(txt_userID->GetText());
    PanelManager::Instance().OpenFloatWindow("已复制到剪切板");
  });
  // The panel object is pooled and reused, so a listener left on a slider would run beside the new
  // one and set the volume twice per move.
  slider_bgm->onValueChanged.RemoveAllListeners();
  slider_bgc->onValueChanged.RemoveAllListeners();
  // The audio manager is looked up at each move instead of being captured; while there is none,
  // the move changes no volume.
  slider_bgm->onValueChanged.AddListener([](float v) {
    if (auto* audio = core::AuditionManager::Instance()) audio->SetBGMVolume(v);
  });
  slider_bgc->onValueChanged.AddListener([](float v) {
    if (auto* audio = core::AuditionManager::Instance()) audio->SetAudioVolume(v);
  });
}

void SettingPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  RefreshYinXiaoBtnShow();
  trans_languageChoose->gameObject().SetActive(false);
  core::LanguageUtil::SetText(txt_userID, core::GameLinks::UserId());
}

// Reads the volumes afresh at each opening; without an audio manager both sliders stand at 1.
void SettingPanel::RefreshYinXiaoBtnShow() {
  auto* audio = core::AuditionManager::Instance();
  slider_bgm->SetValue(audio ? audio->curBGMVoice : 1.f, false);
  slider_bgc->SetValue(audio ? audio->curYinXiaoVoice : 1.f, false);
}

// Runs before Init at opening as well as at closing, so slider listeners must be added in Init or
// later to survive.
void SettingPanel::Clear() {
  PanelBase::Clear();
  if (slider_bgm) slider_bgm->onValueChanged.RemoveAllListeners();
  if (slider_bgc) slider_bgc->onValueChanged.RemoveAllListeners();
}

// The layout uses the core's Localization.
namespace {
// The comma expression calls RegisterEffectComponents during static initialisation and yields
// true; the constant exists only to trigger that call.
[[maybe_unused]] const bool effectComponents = (RegisterEffectComponents(), true);
}

// Registration lets the by-name OpenPanel attach this class when the asset carries no panel.
RUINCITY_PANEL(SettingPanel)

}  // namespace ui
