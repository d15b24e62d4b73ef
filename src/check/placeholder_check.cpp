#include "check/placeholder_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>


namespace lpj {
namespace {

// What one argument is used as: its class and length modifier. An index
// may be used more than once, so each argument holds the set of its uses.
using TArgumentUse = std::pair<TArgumentClass, std::string>;
using TArgumentMap = std::map<uint64_t, std::set<TArgumentUse>>;

// The arguments that the format placeholders take, numbered from `first`.
// An unindexed placeholder takes the argument after the previous one; each
// "*" takes an integer argument of its own before the value.
TArgumentMap Arguments(const std::vector<TFormatPlaceholder>& placeholders, uint64_t first) {
  TArgumentMap arguments;
  uint64_t next = first;
  for (const TFormatPlaceholder& placeholder : placeholders) {
    uint64_t argument = placeholder.Index.value_or(next);
    for (int i = 0; i < placeholder.Stars; ++i) arguments[argument++].insert({TArgumentClass::Integer, ""});
    arguments[argument++].insert({placeholder.Class, placeholder.Length});
    next = argument;
  }
  return arguments;
}

std::set<std::pair<uint64_t, std::string>> JavaArguments(const std::vector<TJavaPlaceholder>& placeholders) {
  std::set<std::pair<uint64_t, std::string>> arguments;
  for (const TJavaPlaceholder& placeholder : placeholders) arguments.insert({placeholder.Index, placeholder.Type});
  return arguments;
}

bool Indexed(const TPlaceholders& p) {
  return std::any_of(p.Format.begin(), p.Format.end(), [](const auto& f) { return f.Index.has_value(); });
}

// With an index, the first unindexed argument is 1 where C's "$" numbers
// them, else 0 as in Delphi.
uint64_t FirstArgument(const TPlaceholders& a, const TPlaceholders& b) {
  auto dollar = [](const TPlaceholders& p) {
    return std::any_of(p.Format.begin(), p.Format.end(), [](const auto& f) { return f.Index && f.DollarIndex; });
  };
  return dollar(a) || dollar(b) ? 1 : 0;
}

// Without any index, what the arguments are used as, in order.
std::vector<TArgumentUse> Sequence(const std::vector<TFormatPlaceholder>& placeholders) {
  std::vector<TArgumentUse> uses;
  for (const TFormatPlaceholder& placeholder : placeholders) {
    uses.insert(uses.end(), static_cast<size_t>(placeholder.Stars), {TArgumentClass::Integer, ""});
    uses.emplace_back(placeholder.Class, placeholder.Length);
  }
  return uses;
}

bool SameFormatArguments(const TPlaceholders& a, const TPlaceholders& b) {
  if (!Indexed(a) && !Indexed(b)) return Sequence(a.Format) == Sequence(b.Format);
  const uint64_t first = FirstArgument(a, b);
  return Arguments(a.Format, first) == Arguments(b.Format, first);
}

// The placeholders as written, in the order of the text, ", " between.
std::string Listed(const TPlaceholders& placeholders) {
  std::vector<std::pair<size_t, const std::string*>> all;
  for (const auto& p : placeholders.Format) all.emplace_back(p.Position, &p.Text);
  for (const auto& p : placeholders.Java) all.emplace_back(p.Position, &p.Text);
  std::sort(all.begin(), all.end());
  std::string list;
  for (const auto& [position, text] : all) {
    if (!list.empty()) list += ", ";
    list += *text;
  }
  return list;
}

}  // namespace

void ReadPlaceholders(std::string_view utf8, TPlaceholders& placeholders) {
  // Most texts hold neither sign.
  if (utf8.empty() || (!std::memchr(utf8.data(), '%', utf8.size()) && !std::memchr(utf8.data(), '{', utf8.size()))) {
    placeholders.Format.clear();
    placeholders.Java.clear();
    return;
  }
  placeholders = FindPlaceholders(utf8);
}

TCheckMessages CheckPlaceholders(const TPlaceholders& a, const TPlaceholders& b) {
  if (a.Format.empty() && a.Java.empty() && b.Format.empty() && b.Java.empty()) return {};
  if (SameFormatArguments(a, b) && ((a.Java.empty() && b.Java.empty()) || JavaArguments(a.Java) == JavaArguments(b.Java)))
    return {};
  return {"placeholders differ: the native text has \"" + Listed(a) + "\", the translation \"" + Listed(b) + "\""};
}

}  // namespace lpj
