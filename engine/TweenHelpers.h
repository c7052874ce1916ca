#pragma once
// Tweens of scene objects and widgets, on the current TweenManager.
// Transform tweens name the object as their target; widget tweens name the widget. So
// KillTweens(object) ends an object's moves, scales and turns, and KillTweens(image) its fades.
// Without a live TweenManager they log an error and return an inert handle.
#include "engine/Tween.h"

#include <vector>

namespace engine {

class GameObject;
class Graphic;
class CanvasGroup;
class Image;

namespace tween {

Tween MoveLocal(GameObject& object, Vec3 to, float duration);
Tween Move(GameObject& object, Vec3 to, float duration);  // world position
// Along the points with straight segments at an even speed, linear easing; starts from where the
// object is when the delay ends.
Tween MoveLocalPath(GameObject& object, std::vector<Vec3> points, float duration);
Tween MovePath(GameObject& object, std::vector<Vec3> points, float duration);
Tween Scale(GameObject& object, Vec3 to, float duration);
Tween Scale(GameObject& object, float to, float duration);  // all three axes
// Local Euler angles in degrees (z turns about the screen axis); angles are blended as numbers,
// so 0 to 360 makes a full turn.
Tween Rotate(GameObject& object, Vec3 toEuler, float duration);
// Alpha of an image, a text or any other graphic.
Tween Fade(Graphic& graphic, float toAlpha, float duration);
Tween Fade(CanvasGroup& group, float toAlpha, float duration);
// Fill amount of a filled image (0 to 1).
Tween Fill(Image& image, float toAmount, float duration);

// Ends every tween of the object or widget; returns how many ended.
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

}  // namespace tween
}  // namespace engine
