#pragma once
// The fields of a form POST, in the order added (a name may repeat), sent URL-encoded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KelmPlugin::Http {

class HttpForm {
 public:
  HttpForm() = default;
  HttpForm(std::initializer_list<std::pair<std::string, std::string>> fields) : fields_(fields) {}

  void AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
  }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }

  // "name=value&..." with every byte outside the unreserved set percent-encoded, so callers' texts can
  // never add, split or reorder fields.
  std::string Encode() const;
  static std::string Escape(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace KelmPlugin::Http
