/*
 * Answers the publisher's calls locally and writes each one to the engine's trace. Ad calls and
 * statistics go through small helpers that give their events a common shape. A rewarded video is
 * either settled inside OpenAd or queued until AnswerReward is called, and both ways end in Pay,
 * which traces the result and then runs the callback.
 */
#include "services/RecordingPublisher.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Engine.hpp"
#include "services/RewardGate.hpp"

namespace game {

using Ads = platform::LaunchSettings::Ads;

RecordingPublisher::RecordingPublisher(platform::Engine& engine, Ads ads, bool answersFromScript)
    : engine_(engine), ads_(ads), answersFromScript_(answersFromScript) {}

void RecordingPublisher::Ad(std::string_view op, const std::string& placement) {
  engine_.GetTrace().Event("ad", {{"op", op}, {"placement", placement}});
}

void RecordingPublisher::Stat(std::string_view name, const std::map<std::string, std::string>& params) {
  engine_.GetTrace().Event(
      "analytics",
      {{"name", name}, {"params", params}, {"service", "statistics"}, {"channel", "statistics"}});
}

void RecordingPublisher::Pay(const std::string& placement, const RewardCallback& callback, bool granted,
                             bool held) {
  nlohmann::json fields = {{"op", "Rewarded"}, {"placement", placement}, {"granted", granted}};
  if (held) fields["held"] = true;  // answered from outside: a script, the player, the recorder
  // The result is traced before the callback runs, so events caused by the callback come after it
  // in the trace.
  engine_.GetTrace().Event("ad", std::move(fields));
  if (callback) callback(granted);
}

void RecordingPublisher::OpenAd(const std::string& placement, RewardCallback callback) {
  Ad("OpenAd", placement);
  // Without a callback there is nobody to reward, so the opening is traced but no "Rewarded" event
  // follows.
  if (!callback) return;
  // Nothing ready, or every video closed early: nothing is granted, whatever a script would answer.
  if (ads_ != Ads::Ready) {
    // The callback runs before OpenAd returns, here and in the last branch, so a caller must have
    // its own state ready before opening the video.
    Pay(placement, callback, false);
  } else if (answersFromScript_) {
    // Only this branch delays the answer. Videos are added at the back and answered from the
    // front, so answers are matched to videos in the order of opening.
    pending_.push_back({placement, std::move(callback)});
  } else {
    Pay(placement, callback, true);
  }
}

bool RecordingPublisher::AnswerReward(bool granted) {
  if (pending_.empty()) return false;
  // The entry is taken out of the queue before its callback runs. The callback may open another
  // video, which changes the queue, and PendingRewards no longer counts the one being answered.
  Pending answered = std::move(pending_.front());
  pending_.pop_front();
  Pay(answered.placement, answered.callback, granted, /*held=*/true);
  return true;
}

void RecordingPublisher::CloseAd(const std::string& placement) {
  Ad("CloseAd", placement);
}

bool RecordingPublisher::IsAdReady(const std::string& placement) {
  // Decline counts as ready here although OpenAd will grant nothing, so a true result does not
  // promise a reward.
  bool ready = ads_ != Ads::None;
  engine_.GetTrace().Event("ad", {{"op", "IsAdReady"}, {"placement", placement}, {"ready", ready}});
  return ready;
}

void RecordingPublisher::OpenNativeAd(const AdRect& area, const std::string& placement) {
  engine_.GetTrace().Event("ad", {{"op", "OpenNativeAd"},
                                  {"placement", placement},
                                  {"rect", {area.x, area.y, area.width, area.height}}});
}

void RecordingPublisher::StartLevel(const std::string& level) {
  Stat("StartLevel", {{"level", level}});
}

void RecordingPublisher::FinishLevel(const std::string& level, const std::string& score) {
  Stat("FinishLevel", {{"level", level}, {"score", score}});
}

void RecordingPublisher::FailLevel(const std::string& level, const std::string& score) {
  Stat("FailLevel", {{"level", level}, {"score", score}});
}

void RecordingPublisher::TJCustomEvent(const std::string& eventId, const std::string& label) {
  // The plain label is wrapped as a parameter named "label", giving both overloads the same event
  // form, with the event id as its name.
  Stat(eventId, {{"label", label}});
}

void RecordingPublisher::TJCustomEvent(const std::string& eventId,
                                       const std::map<std::string, std::string>& attributes) {
  Stat(eventId, attributes);
}

bool RecordingPublisher::IsSupportExit() {
  Ad("IsSupportExit", "");
  // The question itself is traced with an empty placement, and the answer is fixed.
  return false;
}

void RecordingPublisher::OpenExitDialog() {
  Ad("OpenExitDialog", "");
}
void RecordingPublisher::OpenMoreGame() {
  Ad("OpenMoreGame", "");
}
void RecordingPublisher::OpenPrivacyPolicy() {
  Ad("OpenPrivacyPolicy", "");
}

bool RecordingPublisher::IsHaveHotPushItem() {
  Ad("IsHaveHotPushItem", "");
  return false;
}

void RecordingPublisher::SetPushItemVisible(bool visible) {
  engine_.GetTrace().Event("ad", {{"op", "SetPushItemVisible"}, {"placement", ""}, {"visible", visible}});
}

}  // namespace game
