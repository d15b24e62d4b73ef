// The placeholder check: the translation must pass the application's
// formatting the same arguments, of the same types, as the native text.
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "check/code_points.h"
#include "check/placeholders.h"
#include "check/rules.h"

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

// Without any index the arguments are numbered in order, so comparing the
// maps compares the sequences. With one, the first unindexed argument is
// 1 where C's "$" numbers them, else 0 as in Delphi.
uint64_t FirstArgument(const TPlaceholders& a, const TPlaceholders& b) {
  auto dollar = [](const TPlaceholders& p) {
    return std::any_of(p.Format.begin(), p.Format.end(), [](const auto& f) { return f.Index && f.DollarIndex; });
  };
  return dollar(a) || dollar(b) ? 1 : 0;
}

// The placeholders as written, in the order of the text, ", " between.
std::string Listed(const TPlaceholders& placeholders) {
  std::vector<std::pair<size_t, const std::u32string*>> all;
  for (const auto& p : placeholders.Format) all.emplace_back(p.Position, &p.Text);
  for (const auto& p : placeholders.Java) all.emplace_back(p.Position, &p.Text);
  std::sort(all.begin(), all.end());
  std::u32string list;
  for (const auto& [position, text] : all) {
    if (!list.empty()) list += U", ";
    list += *text;
  }
  return EncodeCodePoints(list);
}

}  // namespace

TCheckMessages CheckPlaceholders(std::u32string_view native, std::u32string_view translation) {
  const TPlaceholders a = FindPlaceholders(native);
  const TPlaceholders b = FindPlaceholders(translation);
  const uint64_t first = FirstArgument(a, b);
  if (Arguments(a.Format, first) == Arguments(b.Format, first) && JavaArguments(a.Java) == JavaArguments(b.Java))
    return {};
  return {"placeholders differ: the native text has \"" + Listed(a) + "\", the translation \"" + Listed(b) + "\""};
}

}  // namespace lpj
