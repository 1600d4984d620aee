/*
 * Moves whole files in binary mode, so no newline translation alters cipher data. ReadText builds
 * on Read, and the byte form of Write hands its data to the text form, so each direction has one
 * place that touches the stream.
 */
#include "core/security/FileBytes.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace KelmPlugin::Security {

namespace {

// Streams need not set errno, so a zero falls back to EIO and the error never reads as success.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
  int e = errno ? errno : EIO;
  throw std::filesystem::filesystem_error(what, path, std::error_code(e, std::generic_category()));
}

}  // namespace

std::string FileBytes::Read(const std::filesystem::path& path) {
  std::error_code ec;
  // A folder opens like a file and then reads as empty.
  if (std::filesystem::is_directory(path, ec))
    throw std::filesystem::filesystem_error("cannot read file", path,
                                            std::make_error_code(std::errc::is_a_directory));
  // Clears a value left by an earlier call, which Fail would otherwise report as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot open file for reading", path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail("cannot read file", path);
  return content;
}

std::string FileBytes::ReadText(const std::filesystem::path& path) {
  std::string text = Read(path);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

void FileBytes::Write(const std::filesystem::path& path, std::string_view content) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) Fail("cannot open file for writing", path);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the check below.
  out.close();
  if (!out) Fail("cannot write file", path);
}

void FileBytes::Write(const std::filesystem::path& path, std::span<const std::uint8_t> content) {
  Write(path, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

}  // namespace KelmPlugin::Security
