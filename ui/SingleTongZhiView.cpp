/*
 * Shows one notice, a text line or an item with its amount, and closes itself after its stay. Init
 * switches to the half of the layout that fits the kind and puts tweens, position, colour and
 * timer back, because a pooled toast still carries its last use. Update then counts frame time
 * until the toast announces its end and closes.
 */
#include "ui/SingleTongZhiView.h"

#include "core/EventCenter.h"
#include "core/UIUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/TweenHelpers.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void SingleTongZhiView::Bind(engine::LayoutBinder& b) {
  b.Required("bg", bg);
  b.Required("txt", txt);
  b.Required("trans_initPos", trans_initPos);
  b.Required("trans_common", trans_common);
  b.Required("trans_consume", trans_consume);
  b.Required("img_consumeIcon", img_consumeIcon);
  b.Required("txt_consumeNumTxt", txt_consumeNumTxt);
  // Read at binding, before Init first sets the colour, so Init has the layout's tint to return
  // to.
  if (bg) bgColor_ = bg->GetColor();
}

void SingleTongZhiView::Init(const core::BoxedArray& args) {
  tongZhiType = args.empty() ? TongZhiType::None : args[0].As<TongZhiType>(TongZhiType::None);
  // A tween left running would go on changing the values set below.
  engine::tween::Kill(*bg);
  engine::tween::Kill(*txt);
  txt->SetAlpha(1);
  if (tongZhiType == TongZhiType::Consume) {
    trans_common->gameObject().SetActive(false);
    trans_consume->gameObject().SetActive(true);
    const ConsumeNotice* notice = core::ArgAt<ConsumeNotice>(args, 2);
    if (!notice) engine::log::Error("SingleTongZhiView: a consume notice without its item");
    consumeNum = notice ? notice->num : 0;
    img_consumeIcon->SetSpritePath(notice ? notice->iconPath : std::string());
    // An amount of 5 takes the gained wording and a "+" before the number; 0 or below takes the
    // lost wording with no sign added.
    SetText(txt, consumeNum > 0 ? "获得" : "失去");
    std::string name = notice ? GetLanguageStr(notice->name) : std::string();
    SetText(txt_consumeNumTxt, name + (consumeNum > 0 ? "+" : "") + core::UIUtil::ShowBigCount(consumeNum));
  } else {
    trans_common->gameObject().SetActive(true);
    trans_consume->gameObject().SetActive(false);
    const std::string* text = core::ArgAt<std::string>(args, 1);
    SetText(txt, text ? *text : std::string());
  }
  bg->transform().SetPosition(trans_initPos->Position());
  // Fully opaque again: the layout's tint (white over a sprite) at alpha 1.
  bg->SetColor(bgColor_.WithAlpha(1));
  stayTimer = 0;
}

void SingleTongZhiView::Update(float dt) {
  stayTimer += dt;
  if (stayTimer < stayTime) return;
  stayTimer = 0;
  // Sent before closing, while the pointer still names an open toast. TongZhiPanel reads it as a
  // SingleTongZhiView* and uses it to find the place to free.
  core::EventCenter::Broadcast(core::TheEventType::CloseTongZhiView, core::BoxedArray{this});
  PanelManager::Instance().CloseSingle(this);
}

void SingleTongZhiView::Clear() {
  SingleViewBase::Clear();
  if (bg) engine::tween::Kill(*bg);
  if (txt) engine::tween::Kill(*txt);
}

RUINCITY_VIEW(SingleTongZhiView)

}  // namespace ui
