/*
 * Turns one controller's JSON into a shared, constant AnimatorController, or throws a DataError at
 * the first problem found. Parse makes a fresh reader for each document, because stateNames_ fills
 * up during the read. Read collects the state names first, then reads states, transitions and the
 * entry, which refer to states by name and are resolved to indexes. The helpers pass down a
 * `where` path, which Fail puts between the file name and the message.
 */
#include "platform/animation/AnimatorControllerReader.hpp"

#include <algorithm>
#include <cmath>

#include "platform/data/DataError.hpp"
#include "platform/data/FieldCodec.hpp"

namespace platform {

namespace {

constexpr float kDefaultCrossfade = 0.1f;

// An empty `where` is the top level, so "entry" stays "entry", while "states[2]" and "next" give
// "states[2].next".
std::string Join(const std::string& where, const std::string& field) {
  return where.empty() ? field : where + "." + field;
}

std::string Indexed(const std::string& field, size_t index) {
  return field + "[" + std::to_string(index) + "]";
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerReader::Parse(const nlohmann::json& json,
                                                                          const std::string& file) {
  return AnimatorControllerReader(file).Read(json);
}

std::shared_ptr<const AnimatorController> AnimatorControllerReader::Read(const nlohmann::json& json) {
  if (!json.is_object())
    Fail("", "a controller is an object with a \"states\" array, got " + JsonTypeName(json));
  CheckMembers(json, {"entry", "crossfade", "states", "transitions"}, "");
  // Read ahead of the states and transitions because both take it as their default.
  float crossfade =
      json.contains("crossfade") ? ReadSeconds(json["crossfade"], "crossfade", true) : kDefaultCrossfade;

  const auto& statesJson = Require(json, "states", "");
  // Must come before ReadState, whose "next" may name a state further down the list.
  ReadStateNames(statesJson);
  std::vector<AnimationState> states;
  for (size_t i = 0; i < statesJson.size(); ++i) states.push_back(ReadState(statesJson[i], i, crossfade));

  std::vector<AnimationTransition> transitions;
  if (json.contains("transitions")) {
    const auto& list = json["transitions"];
    if (!list.is_array()) Fail("transitions", "expected an array, got " + JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) transitions.push_back(ReadTransition(list[i], i, crossfade));
  }
  // Index 0 exists, since ReadStateNames refuses an empty list.
  int entry = json.contains("entry") ? StateIndex(json["entry"], "entry") : 0;
  return std::make_shared<const AnimatorController>(file_, std::move(states), std::move(transitions), entry);
}

void AnimatorControllerReader::ReadStateNames(const nlohmann::json& states) {
  if (!states.is_array() || states.empty()) Fail("states", "expected an array of at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string where = Indexed("states", i);
    if (!states[i].is_object()) Fail(where, "expected an object, got " + JsonTypeName(states[i]));
    std::string name = ReadName(Require(states[i], "name", where), Join(where, "name"));
    // Names must be unique because StateIndex returns the first match; a second state of the same
    // name could not be reached by name.
    if (std::find(stateNames_.begin(), stateNames_.end(), name) != stateNames_.end())
      Fail(Join(where, "name"), "a second state named \"" + name + "\"");
    stateNames_.push_back(std::move(name));
  }
}

AnimationState AnimatorControllerReader::ReadState(const nlohmann::json& json, size_t index,
                                                   float crossfade) const {
  AnimationState state;
  // ReadStateNames has stored one name per element in the same order, and has checked that each
  // element is an object.
  state.name = stateNames_[index];
  const std::string where = Indexed("states", index) + " (" + state.name + ")";
  CheckMembers(json, {"name", "clip", "length", "loop", "events", "next", "nextCrossfade"}, where);
  state.clip = json.contains("clip") ? ReadName(json["clip"], Join(where, "clip")) : state.name;
  // Zero is refused: Animator divides by the length, and a looping clip without length would use
  // up its passes without consuming any frame time.
  state.length = ReadSeconds(Require(json, "length", where), Join(where, "length"), false);
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean())
      Fail(Join(where, "loop"), "expected true or false, got " + JsonTypeName(json["loop"]));
    state.loop = json["loop"].get<bool>();
  }
  if (json.contains("events")) {
    const auto& events = json["events"];
    if (!events.is_array()) Fail(Join(where, "events"), "expected an array, got " + JsonTypeName(events));
    for (size_t i = 0; i < events.size(); ++i)
      state.events.push_back(ReadEvent(events[i], Join(where, Indexed("events", i))));
    // Animator stops at the first event past its limit, so the order matters. The stable sort
    // keeps file order for equal times: 0.45, 0.1, 0.45 becomes 0.1 followed by the two 0.45
    // events as written.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  if (json.contains("next")) {
    // Relies on "loop" having been read above.
    if (state.loop) Fail(Join(where, "next"), "a looping state never ends, so it has no next state");
    state.next = StateIndex(json["next"], Join(where, "next"));
  }
  // Set even without a "next" state; Animator uses it only when `next` is 0 or more.
  state.nextCrossfade = crossfade;
  if (json.contains("nextCrossfade")) {
    if (state.next < 0) Fail(Join(where, "nextCrossfade"), "there is no \"next\" state to fade into");
    state.nextCrossfade = ReadSeconds(json["nextCrossfade"], Join(where, "nextCrossfade"), true);
  }
  return state;
}

AnimationEvent AnimatorControllerReader::ReadEvent(const nlohmann::json& json,
                                                   const std::string& where) const {
  if (!json.is_object())
    Fail(where, "expected an object with \"time\" and \"call\", got " + JsonTypeName(json));
  CheckMembers(json, {"time", "call"}, where);
  AnimationEvent event;
  const auto& time = Require(json, "time", where);
  if (!time.is_number()) Fail(Join(where, "time"), "expected a number, got " + JsonTypeName(time));
  double t = time.get<double>();
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(t >= 0.0 && t <= 1.0))
    Fail(Join(where, "time"), "expected a fraction of the clip from 0 to 1, got " + time.dump());
  event.time = static_cast<float>(t);
  event.call = ReadName(Require(json, "call", where), Join(where, "call"));
  return event;
}

AnimationTransition AnimatorControllerReader::ReadTransition(const nlohmann::json& json, size_t index,
                                                             float crossfade) const {
  const std::string where = Indexed("transitions", index);
  if (!json.is_object()) Fail(where, "expected an object, got " + JsonTypeName(json));
  CheckMembers(json, {"trigger", "from", "to", "crossfade"}, where);
  AnimationTransition transition;
  transition.trigger = ReadName(Require(json, "trigger", where), Join(where, "trigger"));
  transition.to = StateIndex(Require(json, "to", where), Join(where, "to"));
  transition.crossfade =
      json.contains("crossfade") ? ReadSeconds(json["crossfade"], Join(where, "crossfade"), true) : crossfade;
  // Without "from" the list stays empty, which FindTransition takes as every state. An explicit
  // empty array is therefore an error rather than a silent match for all.
  if (json.contains("from")) {
    const auto& from = json["from"];
    const std::string fromWhere = Join(where, "from");
    if (from.is_array()) {
      if (from.empty()) Fail(fromWhere, "names no state (leave \"from\" out for every state)");
      for (size_t i = 0; i < from.size(); ++i)
        transition.from.push_back(StateIndex(from[i], Indexed(fromWhere, i)));
    } else {
      // A single name is stored as a list of one, so "aim_right" and ["aim_right"] mean the same.
      transition.from.push_back(StateIndex(from, fromWhere));
    }
  }
  return transition;
}

// The position in stateNames_ equals the position in the states vector, so the third name gives
// index 2. Needs ReadStateNames to have run.
int AnimatorControllerReader::StateIndex(const nlohmann::json& json, const std::string& where) const {
  std::string name = ReadName(json, where);
  auto found = std::find(stateNames_.begin(), stateNames_.end(), name);
  if (found == stateNames_.end()) Fail(where, "there is no state named \"" + name + "\"");
  return static_cast<int>(found - stateNames_.begin());
}

const nlohmann::json& AnimatorControllerReader::Require(const nlohmann::json& object, const char* key,
                                                        const std::string& where) const {
  // Checked first because operator[] on a const JSON object must not be given a missing key. The
  // returned reference points into `object` and lives no longer than it does.
  if (!object.contains(key)) Fail(Join(where, key), "missing");
  return object[key];
}

// Stops a misspelled optional field, say "crosfade", from being ignored while the default quietly
// applies.
void AnimatorControllerReader::CheckMembers(const nlohmann::json& object,
                                            std::initializer_list<std::string_view> allowed,
                                            const std::string& where) const {
  for (const auto& [key, value] : object.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      Fail(Join(where, key), "unknown field");
}

std::string AnimatorControllerReader::ReadName(const nlohmann::json& json, const std::string& where) const {
  if (!json.is_string()) Fail(where, "expected a name, got " + JsonTypeName(json));
  std::string name = json.get<std::string>();
  // Animator reports an empty state name when nothing plays, so a real state may not have one.
  if (name.empty()) Fail(where, "expected a name, got an empty string");
  return name;
}

// `allowZero` separates fades from lengths: a crossfade of 0 is a plain cut, while a length must
// be above 0. Infinity and NaN fail either way.
float AnimatorControllerReader::ReadSeconds(const nlohmann::json& json, const std::string& where,
                                            bool allowZero) const {
  if (!json.is_number()) Fail(where, "expected seconds as a number, got " + JsonTypeName(json));
  double seconds = json.get<double>();
  bool fits = std::isfinite(seconds) && (allowZero ? seconds >= 0.0 : seconds > 0.0);
  if (!fits)
    Fail(where, std::string("expected ") + (allowZero ? "0 or more" : "more than 0") + " seconds, got " +
                    json.dump());
  return static_cast<float>(seconds);
}

void AnimatorControllerReader::Fail(const std::string& where, const std::string& what) const {
  // An empty `where` leaves out the middle part, giving "file: what" instead of "file: where:
  // what".
  throw DataError(file_ + (where.empty() ? "" : ": " + where) + ": " + what);
}

}  // namespace platform
