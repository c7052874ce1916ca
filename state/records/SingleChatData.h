#pragma once
// One chat line on the in-game phone. Not part of the save.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_CHAT_DATA_FIELDS(X) \
  X(Text, content, {})                   \
  X(ChatType, chatType, ChatType::None)  \
  X(bool, isMe, {})                      \
  X(int32_t, zhuanZhangNum, {})          \
  X(int32_t, money, {})                  \
  X(bool, read, {})

struct SingleChatData {
  STATE_RECORD(SingleChatData, STATE_SINGLE_CHAT_DATA_FIELDS)
};

}  // namespace state
