#pragma once

// The shipped game scene, as the program builds it, with the trace in memory: for what the slow
// motion, the fever meter and the feedback do in real play.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/RecordingAudio.hpp"
#include "platform/audio/RecordingHaptics.hpp"
#include "platform/scene/Object.hpp"
#include "support/GameWorld.hpp"

namespace feedback_test {

using Json = nlohmann::json;

struct FeedbackOptions {
  std::vector<platform::FieldOverrideSpec> overrides;
  std::function<void(game::UserData&)> save;
};

inline test_support::GameSetup SetupFor(const FeedbackOptions& options) {
  test_support::GameSetup setup;
  setup.save = options.save;
  return setup;
}

// Runs a call once, in the Update of the next frame: what the game itself calls happens inside a
// frame, and its waits of "the next frame" count from there.
class FrameCall : public platform::Component {
 public:
  static constexpr const char* kTypeName = "TestFrameCall";
  std::function<void()> call;

 protected:
  void Update() override {
    if (!call) return;
    auto once = std::move(call);
    call = nullptr;
    once();
  }
};

class FeedbackWorld : public test_support::GameWorld {
 public:
  explicit FeedbackWorld(FeedbackOptions options = {}) : GameWorld(SetupFor(options)) {
    BuildScene(std::move(options.overrides));
    Frames(1);
  }

  platform::Object* Find(const std::string& path) { return engine.GetScene().Find(path); }
  bool Shown(const std::string& path) {
    platform::Object* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  // Runs the next frame with `call` made in its Update.
  void FrameWith(std::function<void()> call) {
    platform::Object& caller = engine.GetScene().CreateObject("FrameCall");
    caller.AddComponent<FrameCall>().call = std::move(call);
    Frames(1);
    engine.GetScene().Destroy(caller);
  }
  float Scale() { return engine.GetTime().TimeScale(); }
  float Step() { return engine.GetTime().FixedDeltaTime(); }
  // Runs frames until `done` holds, at most `limit` of them; false if it never did.
  bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  platform::RecordingAudio& Audio() {
    return dynamic_cast<platform::RecordingAudio&>(engine.Require<platform::AudioDevice>());
  }
  platform::RecordingHaptics& Haptics() {
    return dynamic_cast<platform::RecordingHaptics&>(engine.Require<platform::Haptics>());
  }
};

}  // namespace feedback_test
