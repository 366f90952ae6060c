#pragma once

#include <string>
#include <vector>

#include "platform/services/Attribution.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/RatingPrompt.hpp"
#include "platform/services/RemoteSettings.hpp"

namespace platform {

class Engine;

// The local stand-ins of the phone's outside services: each writes every call to the trace as a
// "service" event ({"ev":"service","service":"notifications","op":"Schedule",...}) and answers as
// configured. Keys and identifiers handed to them are never written out.

class RecordingCrashReporter : public CrashReporter {
 public:
  explicit RecordingCrashReporter(Engine& engine) : engine_(engine) {}
  void Init(const std::string& appId, bool debug) override;
  void EnableUncaughtExceptionHandler() override;

 private:
  Engine& engine_;
};

class RecordingAttribution : public Attribution {
 public:
  explicit RecordingAttribution(Engine& engine) : engine_(engine) {}
  void SetDevKey(const std::string& devKey) override;
  void Init(const std::string& devKey, const std::string& callbackObject) override;

 private:
  Engine& engine_;
};

class RecordingNotifications : public LocalNotifications {
 public:
  explicit RecordingNotifications(Engine& engine) : engine_(engine) {}
  void CancelAll() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const Notification& notification) override;

  const std::vector<Notification>& Scheduled() const { return scheduled_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }

 private:
  Engine& engine_;
  std::vector<Notification> scheduled_;
  std::vector<NotificationChannel> channels_;
};

class RecordingRatingPrompt : public RatingPrompt {
 public:
  explicit RecordingRatingPrompt(Engine& engine, bool conditionsMet = true)
      : engine_(engine), conditionsMet_(conditionsMet) {}
  void RequestShow() override;
  bool ConditionsMet() const override { return shown_ && conditionsMet_; }

 private:
  Engine& engine_;
  bool conditionsMet_;
  bool shown_ = false;
};

// The desktop has no store: opening a link is a logged request, and nothing is run.
class LoggedLinkOpener : public LinkOpener {
 public:
  explicit LoggedLinkOpener(Engine& engine) : engine_(engine) {}
  void Open(const std::string& url) override;

 private:
  Engine& engine_;
};

// Remote settings given at launch (--remote): answered `delaySeconds` of real time after the request
// (at the start of the next frame for 0), with the values or, when `errorCode` is set, with it.
class LaunchRemoteSettings : public RemoteSettings {
 public:
  LaunchRemoteSettings(Engine& engine, Values values, double delaySeconds, int errorCode = 0)
      : engine_(engine), values_(std::move(values)), delaySeconds_(delaySeconds), errorCode_(errorCode) {}
  void Request(Loaded loaded, Failed failed) override;

 private:
  Engine& engine_;
  Values values_;
  double delaySeconds_;
  int errorCode_;
};

}  // namespace platform
