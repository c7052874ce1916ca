#pragma once
// The fixed rows of TbActivity: each switches a service or a price change of the city on while
// it is listed on the notice board.
#include <cstdint>

namespace cfg {

enum class ActivityIdType : std::int32_t {
  ShopDiscount = 1,  // Param1: buy-price discount in percent (float)
  SellDiscount = 2,  // Param1: points added to the sell percentages (int)
  ZhongJie = 3,      // the rental agent offers work
  MaTou = 4,         // the dock opens the fishing screen
  WaiMai = 5,        // the delivery NPC appears and offers the job
  ZengFuSi = 14,     // the temple is open
};

}  // namespace cfg
