#include "engine/EventSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void EventSystem::Process() {}
void EventSystem::RaycastAll(Vec2, std::vector<RaycastHit>& out) { out.clear(); }
bool EventSystem::IsPointerOverUI(Vec2) { return false; }
void EventSystem::SetSelected(GameObject* o) { selected_ = o; }
void EventSystem::UpdateHover(GameObject*) {}

}  // namespace engine
