#pragma once
// Locale-independent number texts shared by the value tokens, the reader and the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KelmPlugin::Data::Json {

class JsonText {
 public:
  // Room for any text WriteGeneral produces.
  static constexpr std::size_t kNumberBuffer = 32;

  // The general format with at most `digits` significant digits (7 for float, 15 for double): fixed
  // notation unless the exponent is below -4 or at least `digits`, then "E", a sign and at least two
  // exponent digits; no trailing zeros. `value` must be finite. Returns the end of the text.
  static char* WriteGeneral(char* out, double value, int digits);

  // The plain text of a number: the general format, and "NaN", "Infinity", "-Infinity".
  static std::string FloatText(float value);
  static std::string DoubleText(double value);

  // Lenient text reads of a JString. Integers: optional white space, an optional sign, decimal digits,
  // optional white space, within range. Floats: the same around a decimal number with an optional
  // fraction and exponent ("1", "-1.5", ".5", "2.", "1e-3"); a value beyond the range fails, one too
  // small to represent reads as zero. Bools: "true" or "false" in any letter case, white space around.
  static bool TryParseInt(std::string_view text, int32_t& out);
  static bool TryParseLong(std::string_view text, int64_t& out);
  static bool TryParseFloat(std::string_view text, float& out);
  static bool TryParseDouble(std::string_view text, double& out);
  static bool TryParseBool(std::string_view text, bool& out);

  // Decimal number text as the reader has already checked it ([-]digits[.digits][e[sign]digits]):
  // false only on overflow; a value too small for a double gives a signed zero.
  static bool ParseDoubleChecked(std::string_view text, double& out);
};

}  // namespace KelmPlugin::Data::Json
