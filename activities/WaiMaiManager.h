#pragma once
// The food delivery job.
#include <memory>
#include <string>
#include <vector>

#include "activities/WaiMaiOrder.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class WaiMaiManager : public core::CommonInstance<WaiMaiManager>, public state::AccountHolder {
  friend class core::CommonInstance<WaiMaiManager>;
  WaiMaiManager() = default;

 public:
  using OrderPtr = std::shared_ptr<WaiMaiOrder>;

  void Init() override;
  // A delivery job is under way (the day end clears it).
  bool startWaiMaiTask = false;
  // The day's orders, in the order they were given out.
  std::vector<OrderPtr> curWaiMaiOrder;

  // The job starts: the day's delivery is taken (todaySendWaiMai) and the job runs. The orders
  // themselves are dealt by the delivery screen.
  void NewWaiMaiTask();
  // The meal of the order is picked up at its restaurant.
  void QuCan(const OrderPtr& order);
  // The order is handed to its customer and leaves the list.
  void OnAccomplish(const OrderPtr& order);
  // The meal a restaurant cooks: its first JieDan name ("" without a row or a name).
  std::string WaiMaiName(const state::NPCData& restaurant) const;
};

}  // namespace activities
