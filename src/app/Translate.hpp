#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Engine.hpp"
#include "platform/ui/Localization.hpp"

namespace app {

// The program's own texts in the player's language: the term's translation, or the term itself
// (written in English) when there is none.
inline std::string Translate(platform::Engine& engine, std::string_view term) {
  const auto* texts = engine.Service<platform::Localization>();
  std::string text = texts ? texts->Translate(term) : std::string();
  return text.empty() ? std::string(term) : text;
}

}  // namespace app
