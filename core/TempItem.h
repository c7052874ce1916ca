#pragma once
// One idle object of the temporary pool and when it was pooled (pool clock seconds).
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace core {

struct TempItem {
  engine::Handle<engine::GameObject> obj;
  double storeTime = 0;
};

}  // namespace core
