/*
 * Turns a list of form fields into one URL-encoded body, escaping names and values with libcurl.
 */
#include "services/http/HttpForm.h"

#include <curl/curl.h>

#include <climits>
#include <memory>
#include <new>
#include <stdexcept>

namespace KelmPlugin::Http {

std::string HttpForm::Escape(std::string_view text) {
  // Given length 0, curl_easy_escape would measure the text with strlen, but a string_view need
  // not be terminated.
  if (text.empty()) return {};
  if (text.size() > static_cast<size_t>(INT_MAX)) throw std::length_error("form field too long");
  // The handle argument is ignored by current libcurl.
  std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  if (!escaped) throw std::bad_alloc();
  return std::string(escaped.get());
}

std::string HttpForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    // Field a with value x&y, then b with 1, gives a=x%26y&b=1.
    if (!out.empty()) out += '&';
    out += Escape(name);
    out += '=';
    out += Escape(value);
  }
  return out;
}

}  // namespace KelmPlugin::Http
