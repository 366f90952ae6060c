// The loader of the game's JSON data on any text: a template or scene file naming any of the game's
// component types and fields, built against the shipped data folder (for the templates it names).
// It builds the object tree or throws a DataError naming the file, and nothing else escapes.

#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/GameServices.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"

namespace {

struct Loader {
  Loader() {
    app::RegisterGameComponents(registry);
    templates = std::make_unique<platform::TemplateLibrary>(THROWLINE_DATA_DIR, registry);
  }
  platform::Engine engine;  // some components look for the engine as they are made
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::TemplateLibrary> templates;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Loader loader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  try {
    loader.templates->BuildScene(json, "fuzz.json");
  } catch (const platform::DataError&) {
  }
  return 0;
}
