/*
 * Turns one decoded JSON value into a 32-bit integer, or into a short text for messages.
 * remoteInt32 picks the conversion by the value's JSON type; fractional numbers go through
 * fromDouble and strings through fromText. On failure the result is empty and the reason is in
 * why, worded to follow the value in a sentence; on success why is left untouched.
 */
#include "sdk/cloud/remote_value_conversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace sdk {
namespace {

constexpr std::size_t kShownChars = 40;
constexpr double kMinInt32 = std::numeric_limits<std::int32_t>::min();
constexpr double kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// Nearest integer, a half going to the even neighbour whatever the floating-point mode.
double roundHalfEven(double x) {
  // floor goes towards minus infinity, so the fraction is never negative and one rule serves both
  // signs: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, so it gives -2.
  const double down = std::floor(x);
  const double fraction = x - down;
  if (fraction < 0.5) return down;
  if (fraction > 0.5) return down + 1;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::optional<std::int32_t> fromDouble(double x, std::string& why) {
  const double rounded = roundHalfEven(x);
  // Written as a negated test so that NaN, which fails both comparisons, is rejected too. The
  // check follows the rounding: 2147483647.5 rounds up to 2147483648 and is refused.
  if (!(rounded >= kMinInt32 && rounded <= kMaxInt32)) {
    why = "is outside the 32-bit integer range";
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

// Decimal digits with an optional sign and white space around them.
std::optional<std::int32_t> fromText(std::string_view text, std::string& why) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars accepts a leading '-' but not '+', so one '+' is removed first. "+-5" keeps its
  // sign and is refused instead of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  // An overflow is reported only when the digits reach the end: "99999999999" is out of range,
  // while "99999999999x" is not a whole number.
  if (!text.empty() && ec == std::errc::result_out_of_range && ptr == end) {
    why = "is outside the 32-bit integer range";
    return std::nullopt;
  }
  if (text.empty() || ec != std::errc() || ptr != end) {
    why = "is not a whole number";
    return std::nullopt;
  }
  return n;
}

}  // namespace

std::optional<std::int32_t> remoteInt32(const engine::OrderedJson& value, std::string& why) {
  using engine::OrderedJson;
  switch (value.type()) {
    case OrderedJson::value_t::null: return 0;
    case OrderedJson::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case OrderedJson::value_t::number_integer: {
      const auto n = value.get<std::int64_t>();
      // A break here leads to the shared out-of-range message after the switch.
      if (n < kMinInt32 || n > kMaxInt32) break;
      return static_cast<std::int32_t>(n);
    }
    case OrderedJson::value_t::number_unsigned: {
      const auto n = value.get<std::uint64_t>();
      // Compared as unsigned, so values above the signed 64-bit range are refused as well.
      if (n > static_cast<std::uint64_t>(kMaxInt32)) break;
      return static_cast<std::int32_t>(n);
    }
    case OrderedJson::value_t::number_float: return fromDouble(value.get<double>(), why);
    case OrderedJson::value_t::string: return fromText(value.get_ref<const std::string&>(), why);
    default: why = "is not a number"; return std::nullopt;
  }
  why = "is outside the 32-bit integer range";
  return std::nullopt;
}

// Lists and objects are not written out: they may nest deeper than a message should go.
std::string remoteValueText(const engine::OrderedJson& value) {
  if (value.is_array()) return "[...]";
  if (value.is_object()) return "{...}";
  std::string text = engine::WriteCompact(value);
  if (text.size() > kShownChars) text = text.substr(0, kShownChars) + "...";
  return text;
}

}  // namespace sdk
