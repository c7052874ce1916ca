/*
 * Turns calls on scene objects and widgets into tweens on the current TweenManager. A helper wraps
 * a raw pointer to what it animates in a getter and a setter, and passes both to Make or MakePath,
 * which fetch the manager, start the tween and name its target. Kill and IsTweening look tweens up
 * by that same target, so they need the object or widget that was given to the helper.
 */
#include "engine/TweenHelpers.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine::tween {
namespace {

// Returns null after logging, so callers must test the result; `what` only names the tween in the
// message.
TweenManager* Manager(const char* what) {
  TweenManager* m = TweenManager::Current();
  if (!m) log::Error("{} tween not started: there is no tween manager", what);
  return m;
}

// SetTarget ties the tween to the object whose life guards the pointers captured in `get` and
// `set`.
template <class V, class Get, class Set>
Tween Make(const char* what, const Object& target, Get get, Set set, V to, float duration) {
  auto* m = Manager(what);
  if (!m) return {};
  return m->To<V>(std::move(get), std::move(set), to, duration).SetTarget(target);
}

template <class Get, class Set>
Tween MakePath(const char* what, const Object& target, Get get, Set set, std::vector<Vec3> points, float duration) {
  auto* m = Manager(what);
  if (!m) return {};
  return m->Path<Vec3>(std::move(get), std::move(set), std::move(points), duration).SetTarget(target);
}

}  // namespace

// Captured pointers are only used while the target lives: the manager checks it first.

Tween MoveLocal(GameObject& o, Vec3 to, float duration) {
  Transform* t = &o.transform();
  return Make<Vec3>(
      "move", o, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

// Getter and setter must use the same space: pairing Position with SetLocalPosition would make an
// object under a displaced parent jump.
Tween Move(GameObject& o, Vec3 to, float duration) {
  Transform* t = &o.transform();
  return Make<Vec3>(
      "move", o, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}

Tween MoveLocalPath(GameObject& o, std::vector<Vec3> points, float duration) {
  Transform* t = &o.transform();
  return MakePath(
      "path", o, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, std::move(points),
      duration);
}

Tween MovePath(GameObject& o, std::vector<Vec3> points, float duration) {
  Transform* t = &o.transform();
  return MakePath(
      "path", o, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, std::move(points), duration);
}

Tween Scale(GameObject& o, Vec3 to, float duration) {
  Transform* t = &o.transform();
  return Make<Vec3>(
      "scale", o, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
}

// `to` is a target value and not a factor: 2 passes on {2, 2, 2} whatever the current scale is.
Tween Scale(GameObject& o, float to, float duration) { return Scale(o, Vec3{to, to, to}, duration); }

Tween Rotate(GameObject& o, Vec3 toEuler, float duration) {
  Transform* t = &o.transform();
  return Make<Vec3>(
      "rotate", o, [t] { return t->LocalEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); }, toEuler,
      duration);
}

Tween Fade(Graphic& g, float toAlpha, float duration) {
  Graphic* p = &g;
  return Make<float>(
      "fade", g, [p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, toAlpha, duration);
}

// A plain field write is enough here, because CollectDraws reads the group's alpha again on each
// walk.
Tween Fade(CanvasGroup& g, float toAlpha, float duration) {
  CanvasGroup* p = &g;
  return Make<float>(
      "fade", g, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, toAlpha, duration);
}

Tween Fill(Image& image, float toAmount, float duration) {
  Image* p = &image;
  return Make<float>(
      "fill", image, [p] { return p->FillAmount(); }, [p](float v) { p->SetFillAmount(v); }, toAmount, duration);
}

// With no manager there is nothing to end, so this returns 0 and, unlike the starting helpers,
// logs nothing.
int Kill(const Object& target, bool complete) {
  auto* m = TweenManager::Current();
  return m ? m->Kill(&target, complete) : 0;
}

bool IsTweening(const Object& target) {
  auto* m = TweenManager::Current();
  return m && m->IsTweening(&target);
}

}  // namespace engine::tween
