#pragma once

#include <string>
#include <string_view>

namespace render {

// Decodes UTF-8 into code points. A malformed or truncated sequence, an overlong form, a surrogate
// or a value past U+10FFFF gives one U+FFFD for each byte that could not start a valid sequence.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace render
