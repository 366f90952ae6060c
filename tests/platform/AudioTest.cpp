/*
 * Checks the recording audio and haptics devices first, then the AudioSource component with a
 * recording device behind it. Each accepted call on a device is kept in a list and, if a trace was
 * given, written as one JSON line, so tests can compare both. A looping or single sound is known
 * by the voice number that Play returns, and later changes and stops go through that number. A
 * source finds its device through the engine and follows its own enabling, disabling and
 * destruction by starting or stopping its voice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioComponents.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/RecordingAudio.hpp"
#include "platform/audio/RecordingHaptics.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Trace.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Parses the stream's whole content, one JSON value per line. A malformed line throws and so fails
// the test.
std::vector<json> TraceLines(const std::ostringstream& out) {
  std::vector<json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// The fields of a trace line after f and t.
json Fields(json line) {
  // Works on the copy taken by value. Everything that remains is compared exactly, so an extra
  // field in a trace line fails a test just as a missing one does.
  line.erase("f");
  line.erase("t");
  return line;
}

std::vector<std::string> Ops(const RecordingAudio& audio) {
  std::vector<std::string> ops;
  // Calls without a clip, such as "listener" and "mute", give the bare operation name with no
  // trailing space.
  for (const auto& call : audio.Calls()) ops.push_back(call.op + (call.clip.empty() ? "" : " " + call.clip));
  return ops;
}

class RecordingAudioTest : public ::testing::Test {
 protected:
  std::ostringstream out;
  // Kept in this order because the trace is built on the stream and the device takes the trace's
  // address.
  Trace trace{out};
  RecordingAudio audio{&trace};
};

TEST_F(RecordingAudioTest, KeepsAndTracesEveryCall) {
  audio.PlayOneShot(AudioClip{"tap"}, 0.6f);
  AudioVoice music = audio.Play(AudioClip{"win_1"}, 0.8f, true);
  audio.SetVolume(music, 0.4f);
  audio.Stop(music);
  audio.SetListenerVolume(0.0f);
  audio.SetMuted(true);

  EXPECT_THAT(Ops(audio),
              ElementsAre("oneshot tap", "play win_1", "volume win_1", "stop win_1", "listener", "mute"));
  // Lists both one-shots and voices, but not the volume and stop calls that carry a clip name too.
  EXPECT_THAT(audio.PlayedClips(), ElementsAre("tap", "win_1"));
  auto lines = TraceLines(out);
  ASSERT_EQ(lines.size(), 6u);
  // The comparison is exact, so the volume must be written as 0.6. A float widened to double would
  // read 0.60000002 and not match.
  EXPECT_EQ(Fields(lines[0]), json::parse(R"({"ev":"audio","op":"oneshot","clip":"tap","volume":0.6})"));
  // The voice number is chosen by the device, so it is spliced into the expected text instead of
  // being fixed.
  EXPECT_EQ(Fields(lines[1]),
            json::parse(R"({"ev":"audio","op":"play","clip":"win_1","volume":0.8,"loop":true,)"
                        R"("voice":)" +
                        std::to_string(music) + "}"));
  EXPECT_EQ(Fields(lines[2]),
            json::parse(R"({"ev":"audio","op":"volume","clip":"win_1","volume":0.4,"voice":)" +
                        std::to_string(music) + "}"));
  EXPECT_EQ(Fields(lines[3]), json::parse(R"({"ev":"audio","op":"stop","clip":"win_1","voice":)" +
                                          std::to_string(music) + "}"));
  EXPECT_EQ(Fields(lines[4]), json::parse(R"({"ev":"audio","op":"listener","volume":0})"));
  EXPECT_EQ(Fields(lines[5]), json::parse(R"({"ev":"audio","op":"mute","muted":true})"));
}

TEST_F(RecordingAudioTest, WorksWithoutATrace) {
  RecordingAudio quiet;
  quiet.PlayOneShot(AudioClip{"tap"}, 1.0f);
  EXPECT_THAT(quiet.PlayedClips(), ElementsAre("tap"));
}

TEST_F(RecordingAudioTest, VolumesAreKeptBetweenZeroAndOne) {
  const float asked[] = {1.5f, -0.2f, 0.25f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
  // Finite values are clamped, but infinity becomes 0 and not 1, the same as NaN: a volume that is
  // not a real number is silent.
  const float kept[] = {1.0f, 0.0f, 0.25f, 0.0f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    AudioVoice voice = audio.Play(AudioClip{"hum"}, asked[i], true);
    EXPECT_EQ(audio.VoiceVolume(voice), kept[i]) << asked[i];
    audio.SetListenerVolume(asked[i]);
    EXPECT_EQ(audio.ListenerVolume(), kept[i]) << asked[i];
  }
}

TEST_F(RecordingAudioTest, WhatIsHeardIsTheVoiceTimesTheListenerAndNothingWhileMuted) {
  AudioVoice crowd = audio.Play(AudioClip{"crowd"}, 0.5f, true);
  EXPECT_FLOAT_EQ(audio.AudibleVolume(crowd), 0.5f);
  audio.SetListenerVolume(0.5f);
  // 0.5 of the voice times 0.5 of the listener. Muting overrides the product without changing
  // either factor, so unmuting brings back the same 0.25.
  EXPECT_FLOAT_EQ(audio.AudibleVolume(crowd), 0.25f);
  audio.SetMuted(true);
  EXPECT_FLOAT_EQ(audio.AudibleVolume(crowd), 0.0f);
  EXPECT_TRUE(audio.IsPlaying(crowd));  // muted, not stopped
  audio.SetMuted(false);
  EXPECT_FLOAT_EQ(audio.AudibleVolume(crowd), 0.25f);
}

TEST_F(RecordingAudioTest, AVoiceThatDoesNotLoopEndsWhenItsClipHasPlayedOut) {
  double now = 10.0;
  // The device reads the time through this callback, so changing the variable is enough to move
  // playback on.
  audio.SetClock([&] { return now; });
  audio.SetClipLength("whistle", 0.5);
  AudioVoice whistle = audio.Play(AudioClip{"whistle"}, 1.0f, false);
  AudioVoice looped = audio.Play(AudioClip{"whistle"}, 1.0f, true);
  // No length was set for "cheer", so the device cannot tell when it ends and counts it as playing
  // until it is stopped.
  AudioVoice unknownLength = audio.Play(AudioClip{"cheer"}, 1.0f, false);
  now = 10.49;
  EXPECT_TRUE(audio.IsPlaying(whistle));
  // The end is exclusive: started at 10.0 with a length of 0.5, the voice is already over at
  // exactly 10.5. It then has no clip any more, and it drops out of the playing voices without a
  // stop call.
  now = 10.5;
  EXPECT_FALSE(audio.IsPlaying(whistle));
  EXPECT_FALSE(audio.VoiceClip(whistle).has_value());
  EXPECT_TRUE(audio.IsPlaying(looped));
  EXPECT_TRUE(audio.IsPlaying(unknownLength));
  EXPECT_THAT(audio.PlayingVoices(), ElementsAre(looped, unknownLength));
}

TEST_F(RecordingAudioTest, StoppingOrChangingAVoiceThatIsNotPlayingIsHarmlessAndNotKept) {
  AudioVoice voice = audio.Play(AudioClip{"hum"}, 1.0f, true);
  audio.Stop(voice);
  audio.Stop(voice);
  // 0 is the number Play returns when nothing was played, so callers may stop it without checking.
  audio.Stop(0);
  audio.Stop(12345);
  audio.SetVolume(voice, 0.5f);
  EXPECT_THAT(Ops(audio), ElementsAre("play hum", "stop hum"));
}

TEST_F(RecordingAudioTest, AnEmptyClipPlaysNothing) {
  audio.PlayOneShot(AudioClip{}, 1.0f);
  EXPECT_EQ(audio.Play(AudioClip{}, 1.0f, true), 0u);
  // A refused call leaves no mark in the list or the trace, so both show just what reached the
  // device.
  EXPECT_TRUE(audio.Calls().empty());
  EXPECT_TRUE(out.str().empty());
}

TEST(RecordingHapticsTest, KeepsAndTracesEveryKindByName) {
  std::ostringstream out;
  Trace trace(out);
  RecordingHaptics haptics(&trace);
  const HapticKind kinds[] = {HapticKind::Light,   HapticKind::Medium,  HapticKind::Heavy,
                              HapticKind::Success, HapticKind::Failure, HapticKind::Selection};
  // Runs parallel to the kinds above, so both arrays must keep the same order. The extra Medium
  // played later makes seven lines and a count of 2.
  const char* names[] = {"Light", "Medium", "Heavy", "Success", "Failure", "Selection"};
  for (auto kind : kinds) haptics.Play(kind);
  haptics.Play(HapticKind::Medium);

  auto lines = TraceLines(out);
  ASSERT_EQ(lines.size(), 7u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Fields(lines[i]), json({{"ev", "haptic"}, {"kind", names[i]}})) << names[i];
  EXPECT_EQ(haptics.Played().size(), 7u);
  EXPECT_EQ(haptics.Count(HapticKind::Medium), 2u);
  EXPECT_EQ(haptics.Count(HapticKind::Heavy), 1u);
  haptics.Clear();
  EXPECT_TRUE(haptics.Played().empty());
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Provided under the interface type, which is how a source looks it up. Member initializers run
  // before this body, so the device exists although it is declared after the engine.
  AudioSourceTest() { engine.Provide<AudioDevice>(device); }

  // Adds the source while the object is off and then restores its state, because playOnAwake acts
  // at waking and needs the clip and loop fields by then.
  AudioSource& AddSource(Object& object, const std::string& clip, bool loop = false,
                         bool playOnAwake = false) {
    bool active = object.ActiveSelf();
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip{clip};
    source.loop = loop;
    source.playOnAwake = playOnAwake;
    object.SetActive(active);
    return source;
  }

  Engine engine;
  std::shared_ptr<RecordingAudio> device = std::make_shared<RecordingAudio>();
  // Must follow the engine, whose scene creates and owns the object.
  Object& speaker = engine.GetScene().CreateObject("speaker");
};

TEST_F(AudioSourceTest, PlaysItsClipThroughTheDeviceUntilStopped) {
  auto& source = AddSource(speaker, "crowd", true);
  source.volume = 0.5f;
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(device->Calls().size(), 1u);
  EXPECT_EQ(device->Calls()[0].op, "play");
  EXPECT_EQ(device->Calls()[0].clip, "crowd");
  EXPECT_FLOAT_EQ(device->Calls()[0].volume, 0.5f);
  EXPECT_TRUE(device->Calls()[0].loop);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(device->PlayingVoices().empty());

  EXPECT_TRUE(source.CallOperation("Play"));  // animation events and delayed calls reach it by name
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.CallOperation("Stop"));
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsWithTheClipItHasNow) {
  auto& source = AddSource(speaker, "win_1", true);
  source.Play();
  source.clip = AudioClip{"win_2"};
  // Changing the clip field does not touch the running voice; Play does, by stopping the old voice
  // before starting the new. Without that stop the looping "win_1" would go on with no source
  // holding its number.
  source.Play();
  EXPECT_THAT(Ops(*device), ElementsAre("play win_1", "stop win_1", "play win_2"));
  ASSERT_EQ(device->PlayingVoices().size(), 1u);
  EXPECT_EQ(device->VoiceClip(device->PlayingVoices()[0])->name, "win_2");
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryEnableAndDisablingOrDestroyingStops) {
  auto& source = AddSource(speaker, "crowd", true, true);
  EXPECT_TRUE(source.IsPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
  // Switching off the object has the same effect on the voice as disabling the component, and
  // switching it on plays again.
  speaker.SetActive(false);
  EXPECT_TRUE(device->PlayingVoices().empty());
  speaker.SetActive(true);
  EXPECT_EQ(device->PlayingVoices().size(), 1u);
  engine.GetScene().Destroy(speaker);
  // The check comes after a full frame, which leaves room for the destruction to be carried out
  // during it.
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_TRUE(device->PlayingVoices().empty());
}

TEST_F(AudioSourceTest, ASourceThatIsNotActiveAndEnabledDoesNotPlay) {
  auto& source = AddSource(speaker, "tap");
  source.SetEnabled(false);
  // Both calls are dropped before they reach the device and are not saved up for later.
  source.Play();
  source.PlayOneShot(AudioClip{"tap"});
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(device->Calls().empty());
}

TEST_F(AudioSourceTest, WithoutADeviceItIsSilent) {
  // This engine has no audio device, so waking with playOnAwake and every call below must do
  // nothing instead of failing.
  Engine bare;
  auto& object = bare.GetScene().CreateObject("mute");
  auto& source = AddSource(object, "crowd", true, true);
  source.Play();
  source.SetVolume(0.2f);
  source.PlayOneShot(AudioClip{"tap"});
  bare.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_FALSE(source.IsPlaying());
  source.Stop();
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingVoice) {
  auto& source = AddSource(speaker, "music", true);
  source.Play();
  AudioVoice voice = device->PlayingVoices().at(0);
  source.SetVolume(0.3f);
  EXPECT_FLOAT_EQ(*device->VoiceVolume(voice), 0.3f);
  // The field itself is clamped as well, so the source and its voice agree on 1.
  source.SetVolume(2.0f);
  EXPECT_FLOAT_EQ(source.volume, 1.0f);
  EXPECT_FLOAT_EQ(*device->VoiceVolume(voice), 1.0f);
  source.volume = 0.7f;  // written directly: taken up at the next Update
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_FLOAT_EQ(*device->VoiceVolume(voice), 0.7f);
}

TEST_F(AudioSourceTest, AOneShotUsesTheSourcesVolumeTimesItsScale) {
  auto& source = AddSource(speaker, "music", true);
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(AudioClip{"tap"}, 0.6f);
  EXPECT_TRUE(source.IsPlaying());  // beside, not instead of, the music
  ASSERT_EQ(device->Calls().size(), 2u);
  EXPECT_EQ(device->Calls()[1].op, "oneshot");
  // 0.5 of the source times the scale of 0.6 gives 0.3. The one-shot gets no voice in the source,
  // so the music's voice stays the one that IsPlaying and Stop refer to.
  EXPECT_FLOAT_EQ(device->Calls()[1].volume, 0.3f);
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceHasItsOwnVoice) {
  auto& source = AddSource(speaker, "crowd", true);
  source.Play();
  Object& copy = engine.GetScene().Instantiate(speaker);
  auto* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip.name, "crowd");
  EXPECT_FALSE(copied->IsPlaying());
  // If the voice number were copied with the other fields, this stop or the destruction below
  // would silence the original.
  copied->Stop();
  engine.GetScene().Destroy(copy);
  engine.RunFrame(Engine::kHeadlessFrameSeconds);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DesignerFieldsComeFromTemplateData) {
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  TemplateLibrary templates(std::filesystem::temp_directory_path(), registry);
  auto root = templates.BuildScene(json::parse(R"({ "objects": [ { "name": "music", "components": [
      { "type": "AudioSource", "clip": "win_1", "volume": 0.25, "loop": true, "playOnAwake": true } ] } ] })"),
                                   "scene.json");
  engine.GetScene().InstantiateRoots(*root);
  // Exactly one call: building the template plays nothing, and the sound starts when the roots are
  // put into the live scene.
  ASSERT_EQ(device->Calls().size(), 1u);
  EXPECT_EQ(device->Calls()[0].clip, "win_1");
  EXPECT_FLOAT_EQ(device->Calls()[0].volume, 0.25f);
  EXPECT_TRUE(device->Calls()[0].loop);

  try {
    // Wrong types are caught while the scene is built, and the message names both the file and the
    // field.
    templates.BuildScene(json::parse(R"({ "objects": [ { "name": "music", "components": [
        { "type": "AudioSource", "clip": 3 } ] } ] })"),
                         "scene.json");
    ADD_FAILURE() << "a clip must be a name";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("scene.json"));
    EXPECT_THAT(e.what(), HasSubstr("clip: expected a clip name, got a number"));
  }
}

}  // namespace
}  // namespace platform
