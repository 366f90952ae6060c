/*
 * Turns JSON into camera profiles and keeps the ones read from files in a library attached to the
 * engine. The field codec decides by JSON type: null clears the pointer, an object is built on the
 * spot, and a string goes through the library, which reads the file only on a cache miss. Both
 * building paths end in ReadProfile, so both are validated. Errors change type on the way, so that
 * each layer adds or keeps the file name.
 */
#include "presentation/CameraProfile.hpp"

#include "platform/data/BindContext.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

namespace {

platform::Json ReadProfileFile(const std::filesystem::path& assetsDir, std::string_view file) {
  const std::string name(file);
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") throw platform::DataError(name + ": a camera profile must stay inside the data folder");
  }
  return platform::ReadDataFile(assetsDir / name, name, "no such camera profile (the file is missing)");
}

CameraProfilePtr ReadProfile(const platform::Json& json, platform::BindContext& ctx) {
  auto profile = std::make_shared<CameraProfile>();
  platform::ReadFields(platform::FieldsOf<CameraProfile>(), profile.get(), json, ctx,
                       CameraProfile::kAssetName);
  // Runs after all fields are bound, so the checks see the final values whether they came from a
  // file or an inline object.
  profile->Validate();
  return profile;
}

}  // namespace

void CameraProfile::Validate() const {
  // Written as a negated comparison so that NaN fails too; a plain "<= 0" test would let it
  // through.
  if (!(maxFrisbeeXOffsetCharPos > 0.0f))
    throw platform::FieldError("maxFrisbeeXOffsetCharPos: must be greater than 0");
  if (!(followFrisbeeLookAtCoeffMax >= 0.0f && followFrisbeeLookAtCoeffMax <= 1.0f))
    throw platform::FieldError("followFrisbeeLookAtCoeffMax: must lie within [0, 1]");
}

CameraProfilePtr CameraProfileLibrary::Get(const std::filesystem::path& assetsDir, std::string_view file) {
  // The folder is part of the key, so the same file name under two data folders gives two
  // profiles. The folder is normalized ("data/./x" equals "data/x"), while the file name is
  // compared as written.
  std::string key = assetsDir.lexically_normal().string() + '\n' + std::string(file);
  if (auto found = loaded_.find(key); found != loaded_.end()) return found->second;
  const platform::Json json = ReadProfileFile(assetsDir, file);
  platform::BindContext ctx(std::string(file), nullptr, nullptr);
  CameraProfilePtr profile;
  try {
    profile = ReadProfile(json, ctx);
  } catch (const platform::FieldError& e) {
    // Adds the file name that a FieldError lacks. A failed read leaves the library unchanged,
    // because the profile is stored only after this block, so the next Get tries the file again.
    throw platform::DataError(std::string(file) + ": " + e.what());
  }
  loaded_.emplace(std::move(key), profile);
  return profile;
}

CameraProfileLibrary& CameraProfileLibrary::Of(platform::Engine& engine) {
  if (auto* library = engine.Service<CameraProfileLibrary>()) return *library;
  auto library = std::make_shared<CameraProfileLibrary>();
  engine.Provide(library);
  return *library;
}

}  // namespace game

namespace platform {

void FieldCodec<game::CameraProfilePtr>::Read(game::CameraProfilePtr& v, const Json& j, BindContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (j.is_object()) {
    // Bypasses the library: changing this profile at run time affects no other field.
    v = game::ReadProfile(j, ctx);
    return;
  }
  if (!j.is_string()) throw FieldError("expected a camera profile file or object, got " + JsonTypeName(j));
  // A file name is relative to the assets folder, which only the context's template library can
  // supply here.
  if (!ctx.Library()) throw FieldError("camera profile files cannot be named here");
  if (!Engine::HasCurrent()) throw FieldError("camera profiles are named through a running engine");
  try {
    v = game::CameraProfileLibrary::Of(Engine::Current())
            .Get(ctx.Library()->AssetsDir(), j.get<std::string>());
  } catch (const DataError& e) {
    // Back to a FieldError, so a bad profile file is reported as a failure of the field that named
    // it.
    throw FieldError(e.what());
  }
}

}  // namespace platform
