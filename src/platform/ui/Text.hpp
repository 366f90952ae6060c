#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/ResetOnCopy.hpp"
#include "platform/ui/Localization.hpp"

namespace platform {

enum class TextAlignment : std::uint8_t { Left, Centre, Right };
std::span<const std::string_view> EnumNames(TextAlignment);

// A text in the element's rect, wrapped to its width by the renderer. Sizes are canvas units.
//
// With a `term` the text shows the term's translation in the current language (the term itself when
// it has none) and changes with the language: when enabled, when the term is set, and whenever the
// Localization service switches language or loads. Setting the text directly drops the term, so that
// a number or a name put in by code stays what it is.
//
// What a player reads goes to the trace: whenever the text of a shown Text (enabled, on an object active
// in the hierarchy) changes, and whenever a Text shows with another text than it last reported, a "ui"
// event {"path": the object's scene path, "text": ...}. A hidden Text reports nothing until it shows.
class Text final : public Component {
 public:
  static constexpr const char* kTypeName = "Text";
  static void Describe(FieldBuilder<Text>& f) {
    f.Field("text", &Text::text_)
        .Field("term", &Text::term_)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("font", &Text::font);
  }

  float fontSize = 32.0f;
  Color color{1.0f};
  TextAlignment alignment = TextAlignment::Centre;
  bool bold = false;
  float outline = 0.0f;  // canvas units
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool raycastTarget = false;
  // The font family to write with first ("WenQuanYi Micro Hei"); empty: the renderer's own order.
  // Characters the font lacks still come from the others.
  std::string font;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  const std::string& Term() const { return term_; }
  // Shows the term's translation now (an empty term keeps the text as it is).
  void SetTerm(std::string term);
  // Shows the translation of the current term again, if there is a term and a Localization service.
  void Localize();

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Writes the "ui" event when the text is shown and differs from the one last reported.
  void ReportIfShown();

  std::string text_;
  std::string term_;
  Localization::Subscription languageChanges_;
  ResetOnCopy<std::string> reported_;  // last written to the trace; a copy is another element
};

}  // namespace platform
