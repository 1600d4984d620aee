/*
 * Registers the DESKey type and, during static initialisation, a resource loader that fills a new
 * DESKey from an .asset file.
 */
#include "core/security/DESKey.h"

namespace KelmPlugin::Security {

ENG_REGISTER(DESKey, "KelmPlugin.Security.DESKey") {}

namespace {

[[maybe_unused]] const bool g_loaderRegistered = [] {
  eng::Resources::RegisterLoader(DESKey::StaticType(), {".asset"},
                                 [](const std::filesystem::path& file) -> std::unique_ptr<eng::Asset> {
                                   auto a = std::make_unique<DESKey>();
                                   // When ReadFile reports failure, the unfinished asset is
                                   // destroyed and null returned instead.
                                   if (!KeyAsset::ReadFile(file, *a)) return nullptr;
                                   return a;
                                 });
  return true;
}();

}  // namespace

}  // namespace KelmPlugin::Security
