#pragma once
// The canvas walk shared by drawing and raycasting.
#include "engine/Math.h"
#include "engine/Renderer.h"

#include <vector>

namespace engine {

class Scene;
class Graphic;

struct RaycastCandidate {
  Graphic* graphic;
  bool clipped;
  Rect clip;
};

// Canvases by sorting order (equal orders in the order they were enabled), each in tree order.
void CollectDraws(Scene& scene, DrawList& out);
// Graphics that take raycasts, in draw order (the topmost is last).
void CollectRaycastTargets(Scene& scene, std::vector<RaycastCandidate>& out);
// The topmost of those under the point (the first hit of the targets taken from the top), or
// null. Walks from the top and stops at the hit.
Graphic* FindRaycastHit(Scene& scene, Vec2 screen);

}  // namespace engine
