/*
 * Keeps a text in step with its term's translation and reports what is shown to the trace. Setting
 * a text or term, enabling and language changes all lead to ReportIfShown, which drops repeats.
 */
#include "platform/ui/Text.hpp"

#include <array>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiBinding.hpp"

namespace platform {

std::span<const std::string_view> EnumNames(TextAlignment) {
  static constexpr std::array<std::string_view, 3> kNames = {"Left", "Centre", "Right"};
  return kNames;
}

void Text::SetText(std::string text) {
  text_ = std::move(text);
  term_.clear();
  ReportIfShown();
}

void Text::SetTerm(std::string term) {
  term_ = std::move(term);
  Localize();
}

void Text::Localize() {
  // Outside a scene there is no engine to ask. The term is kept, and OnEnable translates it later.
  if (term_.empty() || !HasOwner() || !GetObject().GetScene()) return;
  auto* localization = GetEngine().Service<Localization>();
  if (!localization) return;
  std::string translated = localization->Translate(term_);
  text_ = translated.empty() ? term_ : std::move(translated);
  ReportIfShown();
}

void Text::OnEnable() {
  if (auto* localization = GetEngine().Service<Localization>())
    languageChanges_ = localization->OnChanged([this] { Localize(); });
  Localize();
  // Localize returns early for a text without a term, so such a text is reported here.
  ReportIfShown();
}

void Text::ReportIfShown() {
  if (text_ == *reported_ || !IsActiveAndEnabled() || !GetObject().GetScene()) return;
  Trace& trace = GetEngine().GetTrace();
  // Leaving before reported_ is updated keeps a text unreported while tracing is off.
  if (!trace.Enabled()) return;
  *reported_ = text_;
  trace.Event("ui", {{"path", ObjectPath(GetObject())}, {"text", text_}});
}

void Text::OnDisable() {
  languageChanges_.Reset();
}

}  // namespace platform
