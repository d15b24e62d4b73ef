/*
 * Compares two dictionaries through their decoded texts and gathers the differences in one flat
 * list. A comparison object made for a single run goes through header, languages, rows and info
 * block, appending to a shared output vector, so the order of the steps is the order of the
 * results. The language step must precede the row step: it leaves behind the old codes and the
 * old-to-new record pairing by which translation columns are lined up. Languages and rows are
 * paired by the same key matching, and what finds no partner is reported as removed or added.
 */
#include "tools/diff.h"

#include <cstdio>
#include <deque>
#include <map>
#include <tuple>

#include "locale/language.h"
#include "locale/locale_info.h"
#include "text/utf.h"

namespace lpj {
namespace {

using TKind = TQdxDifference::TKind;

// Leaves Language and the row texts empty; CompareLanguages sets the language on the result
// afterwards.
TQdxDifference Change(TKind kind, std::string field, TQdxDiffValue before, TQdxDiffValue after) {
  TQdxDifference d;
  d.Kind = kind;
  d.Field = std::move(field);
  d.Old = std::move(before);
  d.New = std::move(after);
  return d;
}

void CompareHeaders(const TQdxHeader& a, const TQdxHeader& b, std::vector<TQdxDifference>& out) {
  // Widened to uint64_t so that the values convert to the number alternative of TQdxDiffValue.
  const std::tuple<const char*, uint64_t, uint64_t> fields[] = {
      {"version", a.Version, b.Version},
      {"byteOrder", a.ByteOrder, b.ByteOrder},
      {"encoding", a.Encoding, b.Encoding},
      {"contextMode", a.ContextMode, b.ContextMode},
  };
  for (const auto& [name, before, after] : fields)
    if (before != after) out.push_back(Change(TKind::Header, name, before, after));
}

// The fields of a language record as compared, with the first version that
// has each; the codes are what the records are matched by.
std::vector<std::tuple<const char*, int, TQdxDiffValue>> LanguageFields(const TQdxLanguageRecord& r,
                                                                       const TQdxTextDecoder& text) {
  // CompareLanguages pairs the two sides' lists by position, so the order and number of entries
  // must not depend on the record. The braces around uint64_t select the number alternative of the
  // variant.
  return {
      {"primaryLanguage", 1, uint64_t{r.PrimaryLanguage}},
      {"subLanguage", 1, uint64_t{r.SubLanguage}},
      {"subLanguages", 1, text.Ansi(r.SubLanguages)},
      {"extraList", 2, text.Ansi(r.ExtraList)},
      {"charset", 3, uint64_t{r.Charset}},
      {"codePage", 1, uint64_t{r.CodePage}},
      {"flags", 1, uint64_t{r.Flags}},
      {"englishName", 1, text.Ansi(r.EnglishName)},
      {"nativeName", 1, text.NativeName(r)},
      {"extraText", 1, text.Ansi(r.ExtraText)},
      {"extraValue", 1, uint64_t{r.ExtraValue}},
  };
}

// Pairs of equal keys, the k-th occurrence on one side with the k-th on the
// other. Returns, for each item of `before`, the index of its partner in
// `after` or npos; `afterMatched` marks the partners.
template <typename Key>
std::vector<size_t> Match(const std::vector<Key>& before, const std::vector<Key>& after,
                          std::vector<bool>& afterMatched) {
  // Each key keeps a queue of its positions in `after`, in ascending order, and a match takes the
  // front one. With before = A, A, B and after = A, C, A the partners are 0, 2 and npos, and
  // afterMatched is true, false, true.
  std::map<Key, std::deque<size_t>> positions;
  for (size_t i = 0; i < after.size(); ++i) positions[after[i]].push_back(i);
  std::vector<size_t> partner(before.size(), std::string::npos);
  afterMatched.assign(after.size(), false);
  for (size_t i = 0; i < before.size(); ++i) {
    auto it = positions.find(before[i]);
    // A key whose positions are used up stays in the map with an empty queue, so both cases mean
    // no partner.
    if (it == positions.end() || it->second.empty()) continue;
    partner[i] = it->second.front();
    afterMatched[partner[i]] = true;
    it->second.pop_front();
  }
  return partner;
}

using TRowKey = std::tuple<std::u16string, std::u16string, std::u16string>;

TRowKey RowKey(const TQdxRow& row, const TQdxTextDecoder& text) {
  return {text.Native(row.Native), row.Context1 ? text.Context(*row.Context1) : std::u16string(),
          row.Context2 ? text.Context(*row.Context2) : std::u16string()};
}

TQdxDifference RowDifference(TKind kind, const TRowKey& key) {
  TQdxDifference d;
  d.Kind = kind;
  // The order here must be that of the tuple RowKey builds: native text, first context, second
  // context.
  std::tie(d.Native, d.Context1, d.Context2) = key;
  return d;
}

class TComparison {
 public:
  TComparison(const TQdxDiffSide& before, const TQdxDiffSide& after) : a_(before), b_(after) {}

  std::vector<TQdxDifference> Run() {
    CompareHeaders(a_.Dictionary.Header, b_.Dictionary.Header, out_);
    CompareLanguages();
    CompareRows();
    CompareInfo();
    // Moves the collected list out, so an object can be run only once.
    return std::move(out_);
  }

 private:
  // Position i holds the code of language record i, so indexes found by Match on these lists are
  // record indexes too.
  std::vector<std::u16string> Codes(const TQdxDiffSide& side) const {
    std::vector<std::u16string> codes;
    for (size_t i = 0; i < side.Dictionary.Languages.size(); ++i)
      codes.push_back(LanguageCodeOf(side.Dictionary, i, side.Text));
    return codes;
  }

  void CompareLanguages() {
    codes_ = Codes(a_);
    std::vector<std::u16string> newCodes = Codes(b_);
    std::vector<bool> added;
    language_partner_ = Match(codes_, newCodes, added);
    for (size_t i = 0; i < codes_.size(); ++i) {
      if (language_partner_[i] == std::string::npos) {
        TQdxDifference d;
        d.Kind = TKind::LanguageRemoved;
        d.Language = codes_[i];
        out_.push_back(std::move(d));
        continue;
      }
      int versionA = a_.Dictionary.Header.Version, versionB = b_.Dictionary.Header.Version;
      auto fieldsA = LanguageFields(a_.Dictionary.Languages[i], a_.Text);
      auto fieldsB = LanguageFields(b_.Dictionary.Languages[language_partner_[i]], b_.Text);
      for (size_t f = 0; f < fieldsA.size(); ++f) {
        const auto& [name, since, before] = fieldsA[f];
        const TQdxDiffValue& after = std::get<2>(fieldsB[f]);
        // A field counts only when both versions have it: charset, known since 3, is not compared
        // between a version 2 and a version 3 file.
        if (versionA < since || versionB < since || before == after) continue;
        TQdxDifference d = Change(TKind::LanguageChanged, name, before, after);
        d.Language = codes_[i];
        out_.push_back(std::move(d));
      }
    }
    for (size_t i = 0; i < newCodes.size(); ++i) {
      // A true entry marks a new record that did find an old partner, so the false ones are the
      // languages to report.
      if (added[i]) continue;
      TQdxDifference d;
      d.Kind = TKind::LanguageAdded;
      d.Language = newCodes[i];
      out_.push_back(std::move(d));
    }
  }

  void CompareRows() {
    std::vector<TRowKey> keysA, keysB;
    for (const TQdxRow& row : a_.Dictionary.Rows) keysA.push_back(RowKey(row, a_.Text));
    for (const TQdxRow& row : b_.Dictionary.Rows) keysB.push_back(RowKey(row, b_.Text));
    std::vector<bool> matched;
    std::vector<size_t> partner = Match(keysA, keysB, matched);
    for (size_t r = 0; r < keysA.size(); ++r) {
      if (partner[r] == std::string::npos) {
        // A removed row gives this one entry; its translations are not listed.
        out_.push_back(RowDifference(TKind::RowRemoved, keysA[r]));
        continue;
      }
      const TQdxRow& rowA = a_.Dictionary.Rows[r];
      const TQdxRow& rowB = b_.Dictionary.Rows[partner[r]];
      // Translation i of a row belongs to language record i + 1.
      for (size_t l = 1; l < codes_.size(); ++l) {
        size_t m = language_partner_[l];
        // A removed language was already reported by CompareLanguages and has no column to compare
        // with. Record 0 has no translation column either, and m - 1 would wrap around for it.
        if (m == std::string::npos || m == 0) continue;
        // Columns are lined up by language, not by position: if old record 3 is paired with new
        // record 1, Translations[2] is compared with Translations[0].
        std::u16string before = a_.Text.Translation(rowA.Translations[l - 1], l);
        std::u16string after = b_.Text.Translation(rowB.Translations[m - 1], m);
        if (before == after) continue;
        TQdxDifference d = RowDifference(TKind::TranslationChanged, keysA[r]);
        d.Language = codes_[l];
        d.Old = std::move(before);
        d.New = std::move(after);
        out_.push_back(std::move(d));
      }
    }
    for (size_t r = 0; r < keysB.size(); ++r)
      if (!matched[r]) out_.push_back(RowDifference(TKind::RowAdded, keysB[r]));
  }

  void CompareInfo() {
    const std::optional<TQdxInfo>& a = a_.Dictionary.Info;
    const std::optional<TQdxInfo>& b = b_.Dictionary.Info;
    if (!a && !b) return;
    if (!a || !b) {
      // When just one side has the block, its presence is the only thing reported, not its
      // contents. The explicit std::string selects the plain-word alternative.
      out_.push_back(Change(TKind::Info, "block", std::string(a ? "present" : "none"),
                            std::string(b ? "present" : "none")));
      return;
    }
    auto items = [](const TQdxInfo& info, const TQdxTextDecoder& text) {
      std::vector<std::u16string> list;
      for (const TQdxText& item : info.Items) list.push_back(text.Ansi(item));
      return list;
    };
    // Both blocks exist from here on, so they may be dereferenced. The items are compared as whole
    // lists, so a changed order counts as a difference.
    const std::tuple<const char*, TQdxDiffValue, TQdxDiffValue> fields[] = {
        {"description", a_.Text.Ansi(a->Description), b_.Text.Ansi(b->Description)},
        {"secondText", a_.Text.Ansi(a->SecondText), b_.Text.Ansi(b->SecondText)},
        {"items", items(*a, a_.Text), items(*b, b_.Text)},
    };
    for (const auto& [name, before, after] : fields)
      if (before != after) out_.push_back(Change(TKind::Info, name, before, after));
  }

  // Only references are held, so both sides must outlive the comparison.
  const TQdxDiffSide& a_;
  const TQdxDiffSide& b_;
  std::vector<std::u16string> codes_;       // of OLD's language records
  std::vector<size_t> language_partner_;    // OLD record -> NEW record, or npos
  std::vector<TQdxDifference> out_;
};

}  // namespace

std::u16string LanguageCodeOf(const TQdxDictionary& dictionary, size_t index, const TQdxTextDecoder& text) {
  if (index == 0) return u"native";
  const TQdxLanguageRecord& r = dictionary.Languages[index];
  std::u16string language = text.Fixed2(r.LanguageCode), country = text.Fixed2(r.CountryCode);
  if (language.empty()) {
    // The codes the writer would have filled in from the language numbers.
    TKvLanguage record;
    record.PrimaryLanguage = r.PrimaryLanguage;
    record.SubLanguage = r.SubLanguage;
    record.CodePage = r.CodePage;
    try {
      record.SetSubLanguagesText(WideToUtf8(text.Ansi(r.SubLanguages)));
    } catch (const std::exception&) {
      record.ClearSubLanguages();  // not a list of numbers: the sub-language alone
    }
    int localeId = record.LookupLocaleId();
    // Both codes are replaced together, so a country code stored without a language code is not
    // used.
    language = Utf8ToWide(LocaleInfoAnsi(localeId, kLocaleSIso639LangName, ""));
    country = Utf8ToWide(LocaleInfoAnsi(localeId, kLocaleSIso3166CtryName, ""));
    if (language.empty()) {
      // Eight hex digits at most, with the prefix and the NUL, need 11 of the 16 bytes. This form
      // is returned without a country.
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(localeId));
      return Utf8ToWide(hex);
    }
  }
  return country.empty() ? language : language + u"_" + country;
}

std::vector<TQdxDifference> CompareDictionaries(const TQdxDiffSide& before, const TQdxDiffSide& after) {
  return TComparison(before, after).Run();
}

}  // namespace lpj
