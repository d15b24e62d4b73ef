// Two untrusted dictionaries compared as qdxdump --diff compares them.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qdx/reader.h"
#include "targets.h"
#include "tools/diff.h"
#include "tools/text_decoder.h"

namespace lpj::fuzz {
namespace {

using TKind = TQdxDifference::TKind;

// How many differences of each kind.
std::map<TKind, size_t> Counts(const std::vector<TQdxDifference>& differences) {
  std::map<TKind, size_t> counts;
  for (const TQdxDifference& d : differences) ++counts[d.Kind];
  return counts;
}

// An output that a line-oriented reader takes as it is: no control
// character but the line feed that ends each line (DEL too where `del`,
// which JSON allows unescaped).
bool PlainLines(const std::string& text, bool del) {
  return std::none_of(text.begin(), text.end(), [del](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\n') || (byte == 0x7F && !del);
  });
}

}  // namespace

void FuzzDiff(const uint8_t* data, size_t size) {
  if (size < 3) return;
  const int nativeCodePage = data[0] & 1 ? 932 : 1252;
  const size_t oldSize = std::min<size_t>(data[1] | (size_t{data[2]} << 8), size - 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
  ExpectOnlyClearErrors([&] {
    const TQdxDictionary before = TQdxDictionary::FromBytes(bytes.substr(0, oldSize));
    const TQdxDictionary after = TQdxDictionary::FromBytes(bytes.substr(oldSize));
    const TQdxTextDecoder beforeText(before, nativeCodePage), afterText(after, nativeCodePage);
    const TQdxDiffSide oldSide{before, beforeText}, newSide{after, afterText};

    const std::vector<TQdxDifference> differences = CompareDictionaries(oldSide, newSide);
    std::ostringstream text, json;
    PrintDifferencesText(differences, text);
    PrintDifferencesJson(differences, "old\n.qdx", "new.qdx", json);
    // One line per difference, whatever the texts hold.
    const std::string lines = text.str();
    Require(PlainLines(lines, false), "a control character reached the text output");
    Require(PlainLines(json.str(), true), "a control character reached the JSON output");
    Require(static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n')) == differences.size(),
            "a difference took other than one line");

    // A dictionary has no difference from itself, and the comparison the
    // other way round swaps what was removed and what was added.
    Require(CompareDictionaries(oldSide, oldSide).empty(), "a dictionary differs from itself");
    std::map<TKind, size_t> forward = Counts(differences);
    std::map<TKind, size_t> backward = Counts(CompareDictionaries(newSide, oldSide));
    Require(forward[TKind::RowRemoved] == backward[TKind::RowAdded] &&
                forward[TKind::RowAdded] == backward[TKind::RowRemoved] &&
                forward[TKind::LanguageRemoved] == backward[TKind::LanguageAdded] &&
                forward[TKind::LanguageAdded] == backward[TKind::LanguageRemoved] &&
                forward[TKind::Header] == backward[TKind::Header] && forward[TKind::Info] == backward[TKind::Info],
            "comparing the other way round does not swap the differences");
  });
}

}  // namespace lpj::fuzz
