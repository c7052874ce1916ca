/*
 * Answers play checks with a scripted code or, when none is queued, with kMayPlay, and counts the
 * calls it gets. Init has to come before StartCheck, because it supplies the callback that
 * receives the answers.
 */
#include "services/LocalAntiAddictionKit.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"

namespace services {

void LocalAntiAddictionKit::Init(const AntiAddictionConfig& config, ResultCallback callback) {
  config_ = config;
  callback_ = std::move(callback);
  ++inits_;
}

void LocalAntiAddictionKit::StartCheck(const std::string& userId, bool /*isTapUser*/) {
  checked_.push_back(userId);
  std::pair<int, std::string> answer{kMayPlay, "may play"};
  if (!script_.empty()) {
    answer = std::move(script_.front());
    script_.pop_front();
  }
  // By now the user is recorded and a scripted answer is used up, even though nobody receives it.
  if (!callback_) {
    engine::log::Warn("anti-addiction kit: a check before Init is not answered");
    return;
  }
  // A copy, so that an answer already posted does not depend on this object's callback_ when it is
  // delivered.
  auto cb = callback_;
  auto deliver = [cb, answer] { cb(answer.first, answer.second); };
  if (auto* d = engine::MainThreadDispatcher::Current()) {
    d->Post(deliver, "anti-addiction answer");
  } else {
    // With no dispatcher the callback runs inside StartCheck, before it returns.
    deliver();
  }
}

}  // namespace services
