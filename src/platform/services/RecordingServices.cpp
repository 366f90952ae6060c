/*
 * Turns service calls into trace events, with Record as the common path. Notifications and the
 * rating prompt also keep state that their getters read back, and the link opener writes a log
 * line too. Remote settings are the one service here that answers through callbacks, which it
 * posts to the engine rather than calling inside the request.
 */
#include "platform/services/RecordingServices.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.hpp"

namespace platform {

namespace {

void Record(Engine& engine, std::string_view service, std::string_view op,
            nlohmann::json fields = nlohmann::json::object()) {
  // Callers pass brace lists of name and value pairs, which become a JSON object. These two names
  // are reserved: a field called "service" or "op" would be overwritten.
  fields["service"] = service;
  fields["op"] = op;
  engine.GetTrace().Event("service", std::move(fields));
}

}  // namespace

void RecordingCrashReporter::Init(const std::string& appId, bool debug) {
  // The length still shows whether an identifier was given: 0 means an empty one.
  Record(engine_, "crashReporter", "Init", {{"debug", debug}, {"appIdLength", appId.size()}});
}

void RecordingCrashReporter::EnableUncaughtExceptionHandler() {
  Record(engine_, "crashReporter", "EnableUncaughtExceptionHandler");
}

void RecordingAttribution::SetDevKey(const std::string& devKey) {
  Record(engine_, "attribution", "SetDevKey", {{"keyLength", devKey.size()}});
}

void RecordingAttribution::Init(const std::string& devKey, const std::string& callbackObject) {
  Record(engine_, "attribution", "Init", {{"keyLength", devKey.size()}, {"callbackObject", callbackObject}});
}

void RecordingNotifications::CancelAll() {
  // Registered channels stay; only the reminders go.
  scheduled_.clear();
  Record(engine_, "notifications", "CancelAll");
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Appended without looking at the id, so registering a channel twice lists it twice.
  channels_.push_back(channel);
  Record(engine_, "notifications", "RegisterChannel",
         {{"id", channel.id}, {"name", channel.name}, {"description", channel.description}});
}

void RecordingNotifications::Schedule(const Notification& notification) {
  scheduled_.push_back(notification);
  // The icons are left out of the event but stay readable through Scheduled().
  Record(engine_, "notifications", "Schedule",
         {{"title", notification.title},
          {"text", notification.text},
          {"hours", notification.fireAtHours},
          {"channel", notification.channel}});
}

void RecordingRatingPrompt::RequestShow() {
  // Until this is set ConditionsMet() answers false, whatever was configured.
  shown_ = true;
  Record(engine_, "ratingPrompt", "RequestShow", {{"conditionsMet", conditionsMet_}});
}

void LoggedLinkOpener::Open(const std::string& url) {
  engine_.Log().Info("open link: " + url);
  Record(engine_, "links", "Open", {{"url", url}});
}

void LaunchRemoteSettings::Request(Loaded loaded, Failed failed) {
  Record(engine_, "remoteSettings", "Request", {{"delay", delaySeconds_}});
  engine_.Post(delaySeconds_,
               [values = values_, code = errorCode_, loaded = std::move(loaded), failed = std::move(failed)] {
                 if (code != 0) {
                   if (failed) failed(code);
                 } else if (loaded) {
                   loaded(values);
                 }
               });
}

}  // namespace platform
