/*
 * Opens the login and advert panels on the overlay canvas and attaches a view component that
 * carries the callbacks and runs the panel. Button listeners and the per-frame Update lead to the
 * same few view methods, which use flags to report an outcome once. If a panel cannot open,
 * Present reports cancelled or closed straight away, so the caller still gets an answer.
 */
#include "services/LocalStandInScreens.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "services/OverlayCanvas.h"
#include "ui/UiHooks.h"

#include <cmath>
#include <memory>

namespace services {
namespace {

// The name field's default (the layout's text) is offered, not kept: selecting the field while
// it still shows the default empties it, so what is typed replaces it; left empty, it shows the
// default again.
class NicknameDefault : public engine::Component, public engine::ISelectHandler {
 public:
  engine::InputField* field = nullptr;
  std::string defaultName;

  void OnSelect() override {
    // Compares text, so a player who typed exactly the default name also finds the field emptied
    // when selecting it again.
    if (field && field->GetText() == defaultName) field->SetText("");
  }
  void OnDeselect() override {
    if (field && field->GetText().empty()) field->SetText(defaultName);
  }
};

// Runs the login screen: one answer, then the screen goes. Return confirms, as Login does.
class LocalLoginView : public engine::Component {
 public:
  std::function<void(const std::string&)> confirmed;
  std::function<void()> cancelled;
  engine::InputField* nickname = nullptr;
  std::string defaultName;
  bool autoConfirm = false;
  bool answered = false;

  void Confirm() {
    // Confirm and Cancel share this flag, so Return and a button click in the same frame give one
    // answer.
    if (answered) return;
    answered = true;
    // Copied to a local, like the name below, so that neither is read from this view after
    // Destroy.
    auto cb = confirmed;
    std::string name = nickname ? nickname->GetText() : std::string();
    // Selecting the field empties it, so pressing Return while it is still selected can find no
    // text; the default name stands in.
    if (name.empty()) name = defaultName;
    GetScene().Destroy(&gameObject());
    cb(name);
  }
  void Cancel() {
    if (answered) return;
    answered = true;
    auto cb = cancelled;
    GetScene().Destroy(&gameObject());
    cb();
  }
  void Update(float) override {
    if (autoConfirm) {
      engine::log::Info("local store: no player answers the login screen in this run; it confirms itself");
      Confirm();
    } else if (GetEngine().GetInput().GetKeyDown(engine::Key::Return)) {
      Confirm();
    }
  }
};

// Counts down to the reward and then waits for the player to close the advert. Closing before the
// countdown ends reports closed without a reward.
class LocalAdvertView : public engine::Component {
 public:
  std::function<void()> rewarded;
  std::function<void()> closed;
  engine::Text* countdown = nullptr;
  float remaining = 5;
  bool rewardSent = false;
  bool closedSent = false;

  void Show() {
    // Rounds up so that the display reaches 0 only when the time has run out: 4.2 shows 5 and 0.1
    // shows 1. The max keeps an overshoot below zero at 0.
    if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.f, remaining)))));
  }
  void Update(float) override {
    if (rewardSent) return;
    remaining -= GetEngine().GetTime().UnscaledDeltaTime();
    Show();
    if (remaining <= 0) {
      // Set before the callback, and checked at the top of Update, so later frames do not grant
      // the reward again.
      rewardSent = true;
      rewarded();
    }
  }
  void Close() {
    if (closedSent) return;
    closedSent = true;
    auto cb = closed;
    GetScene().Destroy(&gameObject());
    cb();
  }
};

// Gives null both when the path is absent and when the object lacks the component; callers test
// for it, so a layout without a part still opens.
template <class T>
T* Child(engine::GameObject& root, const char* path) {
  engine::GameObject* o = root.Find(path);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void LocalLoginScreen::Present(std::function<void(const std::string&)> confirmed, std::function<void()> cancelled) {
  std::string error;
  engine::GameObject* root = OverlayCanvas::Open(scene_, "LocalStoreLoginPanel", &error);
  if (!root) {
    engine::log::Error("local store: the login screen cannot open: {}", error);
    cancelled();
    return;
  }
  auto* view = root->AddComponent<LocalLoginView>();
  view->confirmed = std::move(confirmed);
  view->cancelled = std::move(cancelled);
  view->nickname = Child<engine::InputField>(*root, "Content/Nickname");
  view->autoConfirm = autoConfirm;
  if (view->nickname) {
    // Read before the player can edit the field, so it holds the layout's own text. The view and
    // the NicknameDefault component each keep a copy.
    view->defaultName = view->nickname->GetText();
    auto* entry = view->nickname->gameObject().AddComponent<NicknameDefault>();
    entry->field = view->nickname;
    entry->defaultName = view->defaultName;
  }
  // The listeners hold a handle instead of the raw pointer, so a click that arrives after the view
  // is gone finds null and does nothing but play the sound.
  engine::Handle<LocalLoginView> h(view);
  // The click sound first, as every panel button plays it.
  if (auto* b = Child<engine::Button>(*root, "Content/Login"))
    b->onClick.AddListener([h] {
      ui::PlayClickSound();
      if (auto* v = h.Get()) v->Confirm();
    });
  if (auto* b = Child<engine::Button>(*root, "Content/Cancel"))
    b->onClick.AddListener([h] {
      ui::PlayClickSound();
      if (auto* v = h.Get()) v->Cancel();
    });
}

void LocalAdvertScreen::Present(std::function<void()> rewarded, std::function<void()> closed) {
  std::string error;
  engine::GameObject* root = OverlayCanvas::Open(scene_, "LocalAdvertPanel", &error);
  if (!root) {
    engine::log::Error("local ads: the advert cannot open: {}", error);
    // Only closed is called, so an advert that could not be shown earns no reward.
    closed();
    return;
  }
  auto* view = root->AddComponent<LocalAdvertView>();
  view->rewarded = std::move(rewarded);
  view->closed = std::move(closed);
  view->countdown = Child<engine::Text>(*root, "Content/Countdown");
  view->remaining = seconds;
  // Shows the starting number at once, instead of the layout's text until the first Update.
  view->Show();
  engine::Handle<LocalAdvertView> h(view);
  if (auto* b = Child<engine::Button>(*root, "Content/Close"))
    b->onClick.AddListener([h] {
      ui::PlayClickSound();
      if (auto* v = h.Get()) v->Close();
    });
}

}  // namespace services
