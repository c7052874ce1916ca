#pragma once
// A choice of a dialog: [text, action or bool-returning function, parent DialogPanel, costStr,
// acquireStr]. It shows its text and, when it has a cost or a gain, one frameless row per group
// (an item row for type 1, a property row otherwise; a four-value gain shows "min-max"). A click
// with an action closes the dialog, then runs the action; with a function it runs the function
// (its result unused), then closes the dialog.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/SingleViewBase.h"

namespace world {

class DialogPanel;

class ChooseBtnView : public ui::SingleViewBase {
 public:
  using Action = std::function<void()>;
  using Function = std::function<bool()>;

  engine::Text* txt = nullptr;
  engine::Button* btn = nullptr;
  Action callBack;
  Function function;
  DialogPanel* parentPanel = nullptr;
  std::string costStr;
  std::string acquireStr;
  engine::GameObject* consume = nullptr;
  engine::Transform* trans_consumeGrid = nullptr;
  engine::Transform* trans_aquire = nullptr;
  engine::Transform* trans_aquireGrid = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;

  void OnClick();

 private:
  // Fills the grid with the rows of the text; false when the area stays hidden.
  void ShowRows(engine::GameObject& area, engine::Transform* grid, const std::string& text, bool gain);
};

}  // namespace world
