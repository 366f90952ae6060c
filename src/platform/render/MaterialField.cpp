// Reading material designer fields: a name from the data folder's materials, or an inline object.

#include "platform/data/BindContext.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MaterialReader.hpp"

namespace platform {

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const Json& j,
                                                 BindContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (j.is_object()) {
    // Each read of an inline object builds a new material and bypasses the library, so nothing
    // here registers it under a name.
    v = ReadMaterial(j, "");
    return;
  }
  if (!j.is_string())
    throw FieldError("expected a material name or a material object, got " + JsonTypeName(j));
  if (!ctx.Library()) throw FieldError("materials cannot be named here");
  if (!Engine::HasCurrent()) throw FieldError("materials are named through a running engine");
  try {
    // The folder is passed to Get as well, because Of may return a library that was first made for
    // another folder.
    v = MaterialLibrary::Of(Engine::Current(), ctx.Library()->AssetsDir())
            .Get(ctx.Library()->AssetsDir(), j.get<std::string>());
  } catch (const DataError& e) {
    // A missing or broken file then surfaces as a field error, like the other failures of this
    // method.
    throw FieldError(e.what());
  }
}

}  // namespace platform
