// The languages the project generator writes translations in: a code that the
// locale table knows and the letters of the language's own script.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lpj::bench {

enum class TWordStyle {
  Spaced,    // words separated by spaces (Latin, Cyrillic, Greek, Hebrew, Arabic, Korean)
  Unspaced,  // no spaces between words (Japanese, Chinese, Thai)
};

struct TBenchLanguage {
  std::string_view Code;     // e.g. "de_DE"
  std::string_view Letters;  // UTF-8; words are built from these
  TWordStyle Style;
  std::string_view FullStop;  // ends a sentence
};

// 40 languages, ordered so that every prefix mixes scripts: the first 12 are
// the reference set (de_DE ru_RU ja_JP ar_SA fr_FR el_GR zh_CN he_IL pl_PL
// th_TH ko_KR cs_CZ).
const std::vector<TBenchLanguage>& BenchLanguages();

// The code points of a UTF-8 string, each as its own UTF-8 string.
std::vector<std::string> SplitCodePoints(std::string_view utf8);

}  // namespace lpj::bench
