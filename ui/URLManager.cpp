/*
 * Opens the two outside links through the engine platform and logs the outcome. Both public calls
 * pass their stored address to Open, which gives up with a log line on an empty address, a missing
 * platform or a refusal.
 */
#include "ui/URLManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace ui {
namespace {

// An address for the log: without its query, which may carry the group's keys.
std::string_view Shown(std::string_view url) { return url.substr(0, url.find('?')); }

}  // namespace

void URLManager::SetAddresses(std::string qqGroupUrl, std::string steamUrl) {
  qqGroupUrl_ = std::move(qqGroupUrl);
  steamUrl_ = std::move(steamUrl);
}

void URLManager::AddQQGroup() { Open(qqGroupUrl_, "the players' group"); }

void URLManager::GoToSteam() { Open(steamUrl_, "the store page"); }

bool URLManager::Open(const std::string& url, std::string_view what) {
  if (url.empty()) {
    engine::log::Info("no address is set for {}: nothing opened", what);
    return false;
  }
  // No current engine and an engine without a platform both end in the null check below.
  engine::Engine* e = engine::Engine::Current();
  engine::IPlatform* platform = e ? e->Platform() : nullptr;
  if (!platform) {
    engine::log::Warn("cannot open {}: no platform", what);
    return false;
  }
  // The platform gets the whole address; the log lines get it cut at the "?".
  if (!platform->OpenURL(url)) {
    engine::log::Warn("the platform did not open {} ({})", what, Shown(url));
    return false;
  }
  engine::log::Info("opened {} ({})", what, Shown(url));
  return true;
}

}  // namespace ui
