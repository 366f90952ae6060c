#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/data/TextAsset.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/ResetOnCopy.hpp"
#include "ui/ForbiddenWords.hpp"

namespace game {

// The forbidden-word filter of team names (one in the scene). The list is `textAsset`'s text, read
// with the scene's data; its first frame hands it to a background thread to parse (ForbiddenWords).
// Until the list is there HasSensiveWord cannot tell, so callers ask IsReady() and wait for it.
class SensitiveWord : public platform::Component {
 public:
  static constexpr const char* kTypeName = "SensitiveWord";
  // The characters an accepted name may not hold: the 52 Latin letters.
  static constexpr std::string_view kAbortChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static void Describe(platform::FieldBuilder<SensitiveWord>& f);

  bool IsReady() const;
  // Whether a word of the list occurs in `text`; false while the list is not there yet.
  bool HasSensiveWord(std::string_view text) const;
  // `text` without the characters of kAbortChars, the others kept in order.
  static std::string LimitCn(std::string_view text);

  // Blocks until the list is parsed (tests and tools that need the answer now).
  void WaitForList() const;

  platform::TextAsset textAsset;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::ResetOnCopy<std::shared_ptr<ForbiddenWords>> words_;
};

}  // namespace game
