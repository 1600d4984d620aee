/*
 * Registers the AESKey type and, during static initialisation, a resource loader that fills a new
 * AESKey from an .asset file.
 */
#include "core/security/AESKey.h"

namespace KelmPlugin::Security {

ENG_REGISTER(AESKey, "KelmPlugin.Security.AESKey") {}

namespace {

[[maybe_unused]] const bool g_loaderRegistered = [] {
  eng::Resources::RegisterLoader(AESKey::StaticType(), {".asset"},
                                 [](const std::filesystem::path& file) -> std::unique_ptr<eng::Asset> {
                                   auto a = std::make_unique<AESKey>();
                                   // When ReadFile reports failure, the unfinished asset is
                                   // destroyed and null returned instead.
                                   if (!KeyAsset::ReadFile(file, *a)) return nullptr;
                                   return a;
                                 });
  return true;
}();

}  // namespace

}  // namespace KelmPlugin::Security
