/*
 * Takes the player from start-up to a logged-in state and reports ads to analytics. Init
 * configures the SDK and asks for the cached user; an answer without a user leads to TapLogin, and
 * an error to the failure panel, whose button calls TapLogin again. A successful answer stores the
 * user, sets up the analytics properties and raises loginSuccess, which Update notices and uses to
 * start FangChenMiManager. SetSdk has to come before Init, since the answers come from that SDK.
 */
#include "services/TapSDKManager.h"

#include "core/EventCenter.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "services/FangChenMiManager.h"
#include "services/ServiceSettings.h"
#include "state/RoleManager.h"
#include "ui/HintData.h"
#include "ui/OnlyOkHintPanel.h"
#include "ui/PanelManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace services {

TapSDKManager::TapSDKManager() {
  // Relies on ADType running without gaps from 0 to AddXingDongLi. A purpose added after that one
  // gets no name here, and ADMaiDian then logs a warning and sends nothing.
  for (int v = 0; v <= static_cast<int>(ADType::AddXingDongLi); ++v) {
    auto type = static_cast<ADType>(v);
    std::string member(ADTypeName(type));
    // ADResult and the two energy ads are not prefixed with "AD" again.
    bool prefixed = type != ADType::ADResult && type != ADType::AddJingLi && type != ADType::AddXingDongLi;
    ADTypeMaiDianDic[type] = (prefixed ? "#AD" : "#") + member;
  }
}

void TapSDKManager::Init() {
  MonoInstance::Init();
  engine::log::Info("开始初始化tapsdk");
  // Both flags are cleared before the login query, whose answer sets loginSuccess; this also lets
  // a repeated Init start the gate again.
  loginSuccess = false;
  finishlogin = false;
  const StoreSettings& s = ServiceSettings::Current().store;
  ClientID = s.clientId;
  ClientToken = s.clientToken;
  if (!sdk_) {
    engine::log::Error("no game-store SDK is installed: the player cannot log in");
    ShowLoginFailure(StoreError{false, 0, "no game-store SDK is installed"});
    return;
  }
  StoreConfig config;
  config.clientId = ClientID;
  config.clientToken = ClientToken;
  config.serverUrl = s.serverUrl;
  sdk_->Configure(config);
  CheckIfHaveLoginStatus();
  // Removing first keeps a repeated Init from adding a second registration, which could count one
  // ad twice.
  core::EventCenter::Remove(core::TheEventType::ADMaiDian, this, &TapSDKManager::ADMaiDian);
  core::EventCenter::Register(core::TheEventType::ADMaiDian, this, &TapSDKManager::ADMaiDian);
  engine::log::Info("tap登录1");
}

void TapSDKManager::OnDestroy() {
  // The registration holds this object, so it has to go before the object does.
  core::EventCenter::Remove(core::TheEventType::ADMaiDian, this, &TapSDKManager::ADMaiDian);
}

// Needs sdk_ set; both callers are answers from that SDK. They call it before InitMaiDian, so
// analytics knows the user id before the properties are sent.
void TapSDKManager::TakeUser(const StoreUser& user) {
  theObjectId = user.objectId;
  theNickName = user.Profile("nickname");
  iconUrl = user.Profile("avatar");
  sdk_->SetUserId(theObjectId);
  sdk_->SetUserName(theNickName);
}

void TapSDKManager::CheckIfHaveLoginStatus() {
  // The answer comes later, when this object may be gone. The handle then gives null and the
  // answer is dropped.
  engine::Handle<TapSDKManager> self(this);
  sdk_->GetCurrentUser([self](const StoreLoginResult& r) {
    TapSDKManager* me = self.Get();
    if (!me) return;
    // Three outcomes: an error shows the failure, neither error nor user means nobody is logged in
    // and opens the interactive login, and a user completes the login.
    if (r.error) {
      engine::log::Error("tap登录失败 {}", r.error->ToString());
      me->ShowLoginFailure(*r.error);
      return;
    }
    me->currentUser = r.user;
    if (!r.user) {
      engine::log::Info("当前未登录");
      me->TapLogin();
      return;
    }
    engine::log::Info("已登录");
    me->TakeUser(*r.user);
    me->InitMaiDian();
    me->loginSuccess = true;
    if (auto& info = state::RoleManager::Instance().CurGameInfo) {
      info->theGuid = me->theObjectId;
      info->nickName = me->theNickName;
    }
  });
}

void TapSDKManager::TapLogin() {
  if (!sdk_) return;
  engine::Handle<TapSDKManager> self(this);
  sdk_->Login([self](const StoreLoginResult& r) {
    TapSDKManager* me = self.Get();
    if (!me) return;
    if (r.user) {
      engine::log::Info("login sucess:{}", r.user->objectId);
      me->TakeUser(*r.user);
      me->currentUser = r.user;
      me->loginSuccess = true;
      me->InitMaiDian();
      return;
    }
    // An answer with neither user nor error gets a substitute with storeError false, so it is
    // shown as an ordinary failure and not as a cancel.
    StoreError e = r.error.value_or(StoreError{false, 0, "the store gave neither a user nor an error"});
    // The code is compared only for store errors; the same number in another kind of error does
    // not mean a cancel.
    const bool cancelled = e.storeError && e.code == StoreError::kCancelled;
    if (e.storeError) {
      engine::log::Info("encounter exception:{} message:{}", e.code, e.message);
      if (cancelled) engine::log::Info("登录取消");
    }
    // The player's own cancel is no fault.
    engine::log::Write(cancelled ? engine::log::Level::Info : engine::log::Level::Error,
                       fmt::format("tap登录失败 {}", e.ToString()));
    me->ShowLoginFailure(e);
  });
}

void TapSDKManager::ShowLoginFailure(const StoreError& error) {
  ++loginFailuresShown;
  ui::HintData d;
  d.content = error.storeError && error.code == StoreError::kCancelled ? "登录取消" : "登录失败";
  d.str_okBtn = "重试";
  engine::Handle<TapSDKManager> self(this);
  d.okCallBack = [self] {
    if (TapSDKManager* me = self.Get()) me->TapLogin();
  };
  auto& pm = ui::PanelManager::Instance();
  // A login can fail before the panels are set up; a null layer shows that, and Init is run to
  // create it.
  if (!pm.trans_layer4) pm.Init();
  if (!pm.OpenPanel<ui::OnlyOkHintPanel>(pm.trans_layer4, {d}))
    engine::log::Error("the login failure cannot be shown: the hint panel did not open");
}

void TapSDKManager::Update(float) {
  // finishlogin acts as a latch: the gate starts in the first update that sees loginSuccess,
  // outside the login callback, and not again until Init clears the flags.
  if (loginSuccess && !finishlogin) {
    FangChenMiManager::Instance().Init();
    finishlogin = true;
  }
}

// Sends one object with a single key per ad purpose, value 0, in the form {"#name":0}. These are
// the counters that ADMaiDian raises by 1.
void TapSDKManager::InitMaiDian() {
  for (int v = 0; v <= static_cast<int>(ADType::AddXingDongLi); ++v) {
    nlohmann::json j = nlohmann::json::object();
    j[ADTypeMaiDianDic[static_cast<ADType>(v)]] = 0;
    std::string text = j.dump();
    engine::log::Debug("初始化埋点：{}", text);
    sdk_->InitUserProperties(text);
  }
}

void TapSDKManager::ADMaiDian(const core::BoxedArray& args) {
  const ADType* type = core::ArgAt<ADType>(args, 0);
  // Uses find, not operator[], so an unknown purpose is not added to the map with an empty name. A
  // missing or wrongly typed argument takes the same way out.
  auto it = type ? ADTypeMaiDianDic.find(*type) : ADTypeMaiDianDic.end();
  if (it == ADTypeMaiDianDic.end()) {
    engine::log::Warn("ADMaiDian without a purpose that has an analytics name");
    return;
  }
  if (!sdk_) return;
  engine::log::Info("上传事件：{}", it->second);
  // One name serves both as the event and as the user's running count, so the key must match the
  // one InitMaiDian sent.
  sdk_->Track(it->second, "{}");
  sdk_->AddUserProperty(it->second, 1);
}

}  // namespace services
