/*
 * Registers scenario steps that drive the title screens by pointer, wait for outside answers, end
 * a run, set the clocks and check the account. The pointer steps share one lookup that turns the
 * step's JSON into an active, laid-out object, and the account step runs one comparison over the
 * live account and, on request, over the save file. Each step returns an empty string when it
 * passes and otherwise a message that starts with its own name. Server time comes from an
 * in-process HTTP client whose answers are posted to the main thread dispatcher, so frames must
 * run before they arrive.
 */
#include "app/TitleSteps.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <thread>

#include "engine/EventSystem.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "run/SingleGameManager.h"
#include "state/CGameTime.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

// A time server in the process: every request is answered, on a later dispatch, with a Date
// header of the time it is set to.
class StandInTimeServer : public engine::IHttpClient {
 public:
  int64_t now = 0;

  // Keeps the completion under a new id and posts the answer instead of calling back at once, so
  // the caller has its id before the completion runs, as with a real request.
  engine::HttpRequestId Send(engine::HttpRequest, Completion done) override {
    const engine::HttpRequestId id = ++last_;
    pending_[id] = std::move(done);
    engine::HttpResponse response;
    response.result = engine::HttpResult::Completed;
    response.status = 200;
    // The header is built here, not on delivery: changing now afterwards does not alter an answer
    // that is already on its way.
    response.headers.push_back({"Date", HttpDate(now)});
    auto* dispatcher = engine::MainThreadDispatcher::Current();
    if (!dispatcher) return id;
    dispatcher->Post([this, id, response] {
      // A request cancelled between the post and this dispatch is gone from the map, and its
      // completion must then not run.
      auto it = pending_.find(id);
      if (it == pending_.end()) return;
      // The completion is moved out and its entry erased before the call, so a callback that sends
      // or cancels requests finds the map already settled and Pending() no longer counts this one.
      Completion done = std::move(it->second);
      pending_.erase(it);
      done(response);
    });
    return id;
  }
  void Cancel(engine::HttpRequestId id) override { pending_.erase(id); }
  void CancelAll() override { pending_.clear(); }
  std::size_t Pending() const override { return pending_.size(); }

  // Formats seconds since the epoch as an HTTP date in GMT. The English names come from fixed
  // tables because the header must not follow the device's locale; tm_wday counts from Sunday as 0
  // and tm_mon from January as 0, so tm_mon 10 gives Nov.
  static std::string HttpDate(int64_t t) {
    std::time_t when = static_cast<std::time_t>(t);
    std::tm utc{};
    gmtime_r(&when, &utc);
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return out;
  }

 private:
  engine::HttpRequestId last_ = 0;
  std::map<engine::HttpRequestId, Completion> pending_;
};

// Compares the account with the keys present in want and returns the first mismatch as text, or an
// empty string when all of them hold. Keys that are left out are not checked; where prefixes the
// message, which tells the live account from the saved one.
std::string CheckTitleAccount(const state::GameInfo* info, const nlohmann::json& want, const std::string& where) {
  if (!info) return where + ": there is no account";
  auto ids = [](const nlohmann::json& list) { return list.get<std::vector<int32_t>>(); };
  if (want.contains("ownedTalents") && int64_t(info->candidateTalentList.size()) != want["ownedTalents"].get<int64_t>())
    return where + ": " + std::to_string(info->candidateTalentList.size()) + " talents are owned, not " +
           want["ownedTalents"].dump();
  if (want.contains("runTalents")) {
    const auto* run = info->singleGameData.get();
    if (!run) return where + ": there is no run";
    // The lists are compared element by element, so order counts: a run with 10002, 10001 does not
    // match a wanted 10001, 10002.
    if (run->choosedTalentList != ids(want["runTalents"]))
      return where + ": the run's talents are " + nlohmann::json(run->choosedTalentList).dump();
  }
  if (want.contains("runTalentCount")) {
    const auto* run = info->singleGameData.get();
    if (!run) return where + ": there is no run";
    if (int64_t(run->choosedTalentList.size()) != want["runTalentCount"].get<int64_t>())
      return where + ": the run has " + std::to_string(run->choosedTalentList.size()) + " talents";
  }
  if (want.contains("sealed") && info->lockedTalentList != ids(want["sealed"]))
    return where + ": the sealed talents are " + nlohmann::json(info->lockedTalentList).dump();
  // An account without a name compares like one whose name is empty.
  if (want.contains("nickName") && info->nickName.value_or(std::string()) != want["nickName"].get<std::string>())
    return where + ": the name is '" + info->nickName.value_or(std::string()) + "'";
  if (want.contains("jiaQunClicked") && info->jiaQunClicked != want["jiaQunClicked"].get<bool>())
    return where + ": the group link is " + (info->jiaQunClicked ? "" : "not ") + "marked as followed";
  if (want.contains("lastAdTime") && info->lastADGetLunHuiBiTime != want["lastAdTime"].get<int64_t>())
    return where + ": the last ad reward was at " + std::to_string(info->lastADGetLunHuiBiTime);
  if (want.contains("ownedTalentsAtLeast") &&
      int64_t(info->candidateTalentList.size()) < want["ownedTalentsAtLeast"].get<int64_t>())
    return where + ": only " + std::to_string(info->candidateTalentList.size()) + " talents are owned";
  if (want.contains("draws") && info->totalChouTalentNum != want["draws"].get<int32_t>())
    return where + ": " + std::to_string(info->totalChouTalentNum) + " draws were made";
  if (want.contains("upgradeLevels")) {
    for (const auto& [key, level] : want["upgradeLevels"].items()) {
      // Stays at -1 when the account has no record for this upgrade, so wanting level 0 fails for
      // a missing record while wanting -1 checks that there is none. JSON object keys are strings,
      // hence the comparison of the id as text.
      int32_t have = -1;
      for (const auto& record : info->upgradeDataList)
        if (record && std::to_string(record->id) == key) {
          have = record->curLevel;
          break;
        }
      if (have != level.get<int32_t>())
        return where + ": upgrade " + key + " is at level " + std::to_string(have) + ", not " + level.dump();
    }
  }
  return std::string();
}

// {"path": "...", "child": 2, "then": "btn_unlock"}: the active child of that index (from 0), then
// the path below it; or a plain path.
engine::GameObject* Target(engine::headless::HeadlessBackend& b, const nlohmann::json& where, std::string& error) {
  // A plain string is the path itself; an object gives it under "path" and may narrow it with
  // "child" and then "then".
  const std::string path = where.is_string() ? where.get<std::string>() : where.value("path", std::string());
  engine::GameObject* target = b.Find(path);
  if (!target) {
    error = "nothing at '" + path + "'";
    return nullptr;
  }
  if (where.is_object() && where.contains("child")) {
    int64_t want = where["child"].get<int64_t>();
    engine::GameObject* found = nullptr;
    for (size_t i = 0; i < target->ChildCount() && !found; ++i) {
      engine::GameObject* child = target->Child(i);
      // The countdown runs for active children only, since the test stops at an inactive one. With
      // child 2 and children on, off, on, on, want goes from 2 to 1, skips the second, goes to 0
      // at the third, and the fourth is taken.
      if (child->ActiveSelf() && want-- == 0) found = child;
    }
    if (!found) {
      error = "'" + path + "' has no active child " + where["child"].dump();
      return nullptr;
    }
    target = found;
  }
  if (where.is_object() && where.contains("then")) {
    // The search starts at the child chosen above when there is one, otherwise at the object of
    // the path.
    target = target->Find(where["then"].get<std::string>());
    if (!target) {
      error = "nothing at " + where["then"].dump() + " below '" + path + "'";
      return nullptr;
    }
  }
  // Checks the whole chain of parents, so an object that is switched on below a hidden panel is
  // refused too.
  if (!target->ActiveInHierarchy()) {
    error = "'" + target->Path() + "' is not active";
    return nullptr;
  }
  // Callers aim at the centre of the world bounds next, so the layout is brought up to date first;
  // otherwise a freshly filled grid could still give old positions.
  b.GetEngine().GetScene().RunLayout();
  return target;
}

}  // namespace

// The steps that need the game hold startup by reference and look at it when they run, so they can
// be registered before the game exists. The unique_ptr itself must outlive the scenario's steps.
void AddTitleSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("hover", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    std::string error;
    engine::GameObject* target = Target(b, step["hover"], error);
    if (!target) return "hover: " + error;
    b.GetEngine().GetInput().FeedPointerMove(target->transform().WorldBounds().Center());
    b.StepFrame();
    return std::string();
  });
  scenario.AddStep("clickChild", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    std::string error;
    engine::GameObject* target = Target(b, step["clickChild"], error);
    if (!target) return "clickChild: " + error;
    const engine::Vec2 at = target->transform().WorldBounds().Center();
    std::vector<engine::RaycastHit> hits;
    b.GetEngine().GetEventSystem().RaycastAll(at, hits);
    // The first object under the pointer must be the target or something below it, such as the
    // label on a button. Anything else in front would take the click, so the step fails here
    // instead of clicking the wrong object.
    if (hits.empty() || (hits.front().object != target && !hits.front().object->IsChildOf(*target)))
      return "clickChild: '" + target->Path() + "' is covered or takes no clicks";
    b.ClickAt(at);
    return std::string();
  });
  // Outside services answer from their own threads: frames run (with a short real pause each)
  // until the object is there or the item is held so often, at most "seconds" of real time.
  scenario.AddStep("waitFor", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    const nlohmann::json& args = step["waitFor"];
    if (!args.is_object()) return std::string("waitFor: needs {\"path\"} or {\"item\", \"count\"}");
    // The limit is kept between 0 and 30 seconds: 60 becomes 30, and a negative value becomes 0,
    // which still passes when the condition already holds.
    const double seconds = std::clamp(args.value("seconds", 5.0), 0.0, 30.0);
    auto done = [&] {
      if (args.contains("path")) {
        engine::GameObject* o = b.Find(args["path"].get<std::string>());
        return o && o->ActiveInHierarchy();
      }
      // The account is fetched anew on every poll, since it may be missing at first or be replaced
      // while frames run.
      const auto& info = state::RoleManager::Instance().CurGameInfo;
      if (!info || !args.contains("item")) return false;
      int64_t held = 0;
      // One item can lie in several slots, so their amounts are added: slots of 1500 and 500
      // satisfy a count of 2000.
      for (const auto& slot : info->itemList)
        if (slot && slot->settingId == args["item"].get<int32_t>()) held += slot->num;
      // The amount must be equal, not at least as large, and a missing count waits until none is
      // held.
      return held == args.value("count", int64_t{0});
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the time limit, so a step whose condition already holds
    // passes without running a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until)
        return "waitFor: not within " + std::to_string(seconds) + " s: " + args.dump();
      b.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::string();
  });
  scenario.AddStep("expectChildren", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    const nlohmann::json& args = step["expectChildren"];
    if (!args.is_object() || !args.contains("path") || !args.contains("count"))
      return std::string("expectChildren: needs {\"path\", \"count\"}");
    engine::GameObject* parent = b.Find(args["path"].get<std::string>());
    if (!parent) return "expectChildren: nothing at '" + args["path"].get<std::string>() + "'";
    size_t active = 0;
    // Counts direct children by their own switch, whether or not the parent itself is visible.
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i)->ActiveSelf()) ++active;
    if (int64_t(active) != args["count"].get<int64_t>())
      return "expectChildren: '" + parent->Path() + "' has " + std::to_string(active) + " active children";
    return std::string();
  });
  scenario.AddStep("endRun", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("endRun: the game is not entered yet");
    const nlohmann::json& args = step["endRun"];
    if (!args.is_object() || !args.contains("result") || !args["result"].is_number_integer())
      return std::string("endRun: needs {\"pass\": true, \"result\": <TbResult id>}");
    if (!run::SingleGameManager::Instance().HasRun()) return std::string("endRun: there is no live run");
    // The run ends as passed unless the step says otherwise; the result number is handed on as a
    // ResultType.
    run::SingleGameManager::Instance().OnResult(args.value("pass", true),
                                                static_cast<state::ResultType>(args["result"].get<int>()));
    return std::string();
  });
  // One server is shared by every "clock" step of the scenario. The step's lambda owns a reference
  // to it, so it lives on between steps.
  auto server = std::make_shared<StandInTimeServer>();
  scenario.AddStep("clock", [server](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    const nlohmann::json& args = step["clock"];
    if (!args.is_object()) return std::string("clock: needs {\"server\": seconds, \"device\": seconds}");
    auto& time = state::CGameTime::Instance();
    if (args.contains("server")) {
      // The time is set before Configure, so a request sent from there is already answered with
      // the new time.
      server->now = args["server"].get<int64_t>();
      time.Configure("http://127.0.0.1/time", 3, server);
    }
    if (args.contains("device")) {
      const int64_t ms = args["device"].get<int64_t>() * 1000;
      // The device clock stands still at the given time, as the lambda holds a copy of the value:
      // 1700000000 seconds reads as 1700000000000 milliseconds on each call until another step
      // replaces it.
      time.deviceClockMs = [ms] { return ms; };
    }
    return std::string();
  });
  scenario.AddStep("expectAccount", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup) return std::string("expectAccount: the game is not started");
    const nlohmann::json& args = step["expectAccount"];
    if (!args.is_object()) return std::string("expectAccount: needs an object");
    // This is the account in memory; the "saved" part below looks at the disk instead.
    const auto& info = state::RoleManager::Instance().CurGameInfo;
    if (auto error = CheckTitleAccount(info.get(), args, "expectAccount"); !error.empty()) return error;
    if (args.contains("saved")) {
      // Reads the file as the game last wrote it and does not save first, so changes that were
      // made in memory but not yet written show up as a mismatch.
      auto bytes = startup->Storage().ReadFile(state::ArchiveManager::SavePath());
      if (!bytes) return std::string("expectAccount: there is no save file");
      auto saved = state::ArchiveManager::Instance().ReadFileContent(*bytes);
      if (!saved) return std::string("expectAccount: the save file does not read");
      // The same comparison runs on the decoded file, with a prefix of its own so the message
      // shows which of the two copies differs.
      if (auto error = CheckTitleAccount(saved.get(), args["saved"], "expectAccount saved"); !error.empty())
        return error;
    }
    return std::string();
  });
}

}  // namespace app
