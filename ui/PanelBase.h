#pragma once
// Base of every panel (a screen). A panel is a component on a pooled object built from its layout
// asset "UIPanel/<ClassName>"; the asset's root carries the settings `layerWeight` (int, higher
// is drawn above within the layer), `blockTime` (bool, holds the game clock while open) and the
// optional children `btn_emptyClose` (a click on it closes the panel) and `trans_content`.
//
// A subclass declares its bound children in Bind (calling PanelBase::Bind first), registers its
// buttons and bus listeners through the base in Init or OnOpenIng, and is registered once in its
// .cpp with RUINCITY_PANEL(ClassName) (see UiKindRegistry.h).
//
// The panel manager drives the life: opening Clear, Init(args), OnOpenIng; closing Clear,
// RemoveBtnClick, RemoveEventRegister, ClearAllSingle, OnClose, back to the pool.
#include "core/BoxedValue.h"
#include "core/Entity.h"
#include "core/EventListener.h"
#include "core/TheEventType.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "ui/ListenerBook.h"
#include "ui/SingleViewBase.h"
#include "ui/UiKindRegistry.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace ui {

class PanelBase : public engine::Component, public core::Entity, public ListenerBook {
 public:
  // Settings and children from the layout asset.
  engine::Button* btn_emptyClose = nullptr;
  engine::Transform* trans_content = nullptr;
  bool blockTime = false;
  int layerWeight = 0;
  // The close hook has run since the last opening.
  bool closed = true;

  void Bind(engine::LayoutBinder& b) override;

  // 1 when this weight is greater than the other's, otherwise 0.
  virtual int CompareTo(const PanelBase& other) const { return layerWeight > other.layerWeight ? 1 : 0; }

  // The base clears the panel; overrides call it first and read their arguments by index and type.
  void Init(const core::BoxedArray& args) override;
  // The opening hook: wires btn_emptyClose, and takes the game clock when blockTime is set.
  virtual void OnOpenIng();
  // Resets the panel's state; empty in the base.
  virtual void Clear() {}
  // The close hook; releases the clock once per opening.
  void OnClose() override;

  // A child view opened through the panel manager and closed with this panel.
  template <class T>
  T* AddSingle(engine::Transform* parent, const core::BoxedArray& args = {});
  // Closes the child views of type T under `trans`, from the last child to the first.
  template <class T>
  void ClearCertainParentAllSingle(engine::Transform* trans);
  // Closes every child view opened through AddSingle, the last opened first.
  virtual void ClearAllSingle();

  const std::vector<engine::Handle<SingleViewBase>>& Singles() const { return mySingleList; }

 protected:
  std::vector<engine::Handle<SingleViewBase>> mySingleList;

 private:
  void CloseSingleView(SingleViewBase& view);
};

template <class T>
void PanelBase::ClearCertainParentAllSingle(engine::Transform* trans) {
  static_assert(std::is_base_of_v<SingleViewBase, T>);
  if (!trans) return;
  trans->gameObject().ForEachChildFromLast([&](engine::GameObject& child) {
    T* view = child.GetComponent<T>();
    if (!view) return;
    SingleViewBase* base = view;
    std::erase_if(mySingleList, [&](const engine::Handle<SingleViewBase>& h) { return h.Get() == base; });
    CloseSingleView(*view);
  });
}

}  // namespace ui

// AddSingle's body needs the panel manager: it is in PanelManager.h.
