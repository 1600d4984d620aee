#pragma once
// Web-form fields whose values (and, with AddFieldAESAll, names) are AESUtil Base64 text under the
// default AES key. Works on any form builder with AddField(name, value).
#include <string>
#include <string_view>

#include "core/security/AESUtil.h"

namespace KelmPlugin::Security {

template <class Form>
concept WebFormBuilder = requires(Form& form, const std::string& text) {
  form.AddField(text, text);
};

class WebFormAESExtention {
 public:
  template <WebFormBuilder Form>
  static void AddFieldAES(Form& form, std::string_view field, std::string_view value) {
    form.AddField(std::string(field), AESUtil::DefaultEncrypt(value));
  }
  template <WebFormBuilder Form>
  static void AddFieldAESAll(Form& form, std::string_view field, std::string_view value) {
    form.AddField(AESUtil::DefaultEncrypt(field), AESUtil::DefaultEncrypt(value));
  }
};

}  // namespace KelmPlugin::Security
