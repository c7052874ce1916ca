#pragma once
// The gossip queue of NPC 10026: an entry queued today joins its automatic dialog list at the next
// day start.
#include <string>

#include "core/CommonInstance.h"

namespace world {

class XianYanSuiYuManager : public core::CommonInstance<XianYanSuiYuManager> {
  friend class core::CommonInstance<XianYanSuiYuManager>;
  XianYanSuiYuManager() = default;

 public:
  // Queues the entry once; nothing without the NPC's run record.
  void InsertTomorrow(const std::string& entry);
};

}  // namespace world
