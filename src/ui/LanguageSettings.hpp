#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The player's choice of language: "system" (the texts follow the system's locale) or a language the
// texts have ("English", "Chinese"). The choice is kept in the key-value store under "language"; a
// store without it (every earlier one) means "system". It is applied as the scene wakes, and a new
// choice re-translates every shown text at once.
class LanguageSettings : public platform::Component {
 public:
  static constexpr const char* kTypeName = "LanguageSettings";
  static constexpr const char* kStoreKey = "language";
  static constexpr const char* kSystem = "system";
  static void Describe(platform::FieldBuilder<LanguageSettings>&) {}

  const std::string& Choice() const { return choice_; }
  // Saves and applies `choice`; false (and nothing changed) for a language the texts do not have.
  bool Choose(std::string_view choice);

 protected:
  void Awake() override;

 private:
  bool Known(std::string_view choice) const;
  void Apply();

  std::string choice_ = kSystem;
};

}  // namespace game
