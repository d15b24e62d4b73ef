/*
 * Holds one dictionary language and works out its derived values. Setters store what the caller
 * knows, then Update fills the gaps from locale data and leaves values already set alone, except
 * in the native entry. LookupLocaleId picks the identifier for those queries from the sub-language
 * list, the SubLanguage field or the code page, in that order. Sub-languages are kept as decimal
 * text and compared as text, so numbers enter the list through std::to_string.
 */
#include "locale/language.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "locale/locale_helpers.h"
#include "locale/locale_info.h"

namespace lpj {
namespace {

// A decimal integer with an optional sign, nothing else.
int ToInteger(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars rejects a leading plus, so one is skipped here. For "+-5" or a lone "+" it stays in
  // place and makes the parse fail.
  if (first != last && *first == '+' && first + 1 != last && first[1] != '-') ++first;
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // Checking `end` rejects trailing characters such as "12a"; empty text and values too large for
  // an int arrive here as errors.
  if (error != std::errc() || end != last)
    throw std::runtime_error("'" + text + "' is not a valid integer value");
  return value;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& entry : list) text += (text.empty() ? "" : ",") + entry;
  return text;
}

}  // namespace

TKvLanguage::TKvLanguage() : TKvLanguage(0, 0, 0, "", "", "", "", 0, 0) {}

TKvLanguage::TKvLanguage(int primaryLanguage, int subLanguage, int codePage,
                         const std::string& subLanguagesText, const std::string& englishName,
                         const std::string& nativeName, const std::string& extraText, int extraValue,
                         uint8_t flags)
    : PrimaryLanguage(primaryLanguage), SubLanguage(subLanguage) {
  SetCodePage(codePage);
  SetSubLanguagesText(subLanguagesText);
  EnglishName = englishName;
  NativeName = nativeName;
  ExtraText = extraText;
  ExtraValue = extraValue;
  Flags = flags;
}

void TKvLanguage::SetCodePage(int codePage) {
  CodePage = codePage;
  Charset = static_cast<uint8_t>(CharsetOfCodePage(codePage));
}

// Copies field by field, so a new field must be added here too or Clone will lose it.
void TKvLanguage::Assign(const TKvLanguage& source) {
  CodePage = source.CodePage;
  PrimaryLanguage = source.PrimaryLanguage;
  LocaleSubLanguage = source.LocaleSubLanguage;
  SubLanguage = source.SubLanguage;
  SubLanguages = source.SubLanguages;
  LanguageCode = source.LanguageCode;
  CountryCode = source.CountryCode;
  ExtraList = source.ExtraList;
  EnglishName = source.EnglishName;
  NativeName = source.NativeName;
  WideNativeName = source.WideNativeName;
  ExtraText = source.ExtraText;
  ExtraValue = source.ExtraValue;
  Flags = source.Flags;
  Charset = source.Charset;
}

std::unique_ptr<TKvLanguage> TKvLanguage::Clone() const {
  // The copy is a plain TKvLanguage; a derived class has to override Clone to keep its own type.
  auto copy = std::make_unique<TKvLanguage>();
  copy->Assign(*this);
  return copy;
}

void TKvLanguage::Update() {
  // The numbers are settled before the locale queries below, because LookupLocaleId reads them.
  if (PrimaryLanguage < 0) PrimaryLanguage = 0;
  if (PrimaryLanguage == 0) {
    SubLanguage = 0;
    SubLanguages.clear();
    Flags = kNativeFlag;
  } else if (SubLanguage < 1) {
    SubLanguage = SubLanguages.empty() ? 1 : SubLanguageAt(0);
  }

  if (PrimaryLanguage != 0) {
    // Each value only where the field is still empty.
    const int lcid = LookupLocaleId();
    if (LanguageCode.empty()) LanguageCode = LocaleInfoAnsi(lcid, kLocaleSIso639LangName, "");
    if (CountryCode.empty()) CountryCode = LocaleInfoAnsi(lcid, kLocaleSIso3166CtryName, "");
    if (EnglishName.empty())
      EnglishName = QualifiedLanguageName(LocaleInfoAnsi(lcid, kLocaleSEngLanguage, ""),
                                          PrimaryLanguage, CodePage);
    if (NativeName.empty()) {
      NativeName = LocaleInfoAnsi(lcid, kLocaleSNativeLangName, "");
      // The country is added only when sub-languages are listed. SubLanguage alone does not count,
      // although it is at least 1 by now.
      if (CurrentSubLanguage() != 0)
        NativeName += " (" + LocaleInfoAnsi(lcid, kLocaleSNativeCtryName, "") + ")";
    }
    if (CodePage == 0) {
      CodePage = DefaultCodePage(lcid);
      if (CodePage == 0) CodePage = 1252;
    }
  } else {
    // Unlike the fields above, the native entry's names are overwritten even when already set.
    EnglishName = "Native";
    NativeName = "Native";
  }

  if (LocaleSubLanguage == 0) LocaleSubLanguage = SubLanguage;
  if (Charset == 0) Charset = static_cast<uint8_t>(CharsetOfCodePage(CodePage));
}

// Sub-languages are not compared, so two entries that differ only in these count as the same.
bool TKvLanguage::SameAs(const TKvLanguage& other) const {
  return PrimaryLanguage == other.PrimaryLanguage &&
         (PrimaryLanguage == 0 || CodePage == other.CodePage);
}

std::string TKvLanguage::GetName(uint8_t kind, const std::string& result) const {
  switch (kind) {
    case 0: return QualifiedLanguageName(EnglishName, PrimaryLanguage, CodePage);
    case 1: return QualifiedLanguageName(NativeName, PrimaryLanguage, CodePage);
    case 2: return QualifiedLanguageName(EnglishName, PrimaryLanguage, CodePage);  // untranslated
    default: return result;
  }
}

int TKvLanguage::LanguageKind() const { return LanguageKindOf(LookupLocaleId()); }

std::string TKvLanguage::GetSubLanguagesText() const { return Joined(SubLanguages); }

// "2,0,+3," gives the list "2", "3". An empty piece between commas throws, and by then the old
// list is gone and the pieces before the bad one are stored. Duplicates are kept, unlike in
// AddSubLanguage.
void TKvLanguage::SetSubLanguagesText(const std::string& text) {
  SubLanguages.clear();
  // Fields between commas; a trailing comma ends the list.
  for (size_t pos = 0; pos < text.size();) {
    // Without a further comma find returns npos; min turns that into the text's end, and the step
    // past it stops the loop.
    size_t end = std::min(text.find(',', pos), text.size());
    int n = ToInteger(text.substr(pos, end - pos));
    if (n >= 1) SubLanguages.push_back(std::to_string(n));
    pos = end + 1;
  }
}

std::string TKvLanguage::GetExtraListText() const { return Joined(ExtraList); }

int TKvLanguage::SubLanguageAt(int index) const { return ToInteger(SubLanguages.at(index)); }

bool TKvLanguage::HasSubLanguage(int n) const {
  return std::find(SubLanguages.begin(), SubLanguages.end(), std::to_string(n)) != SubLanguages.end();
}

void TKvLanguage::AddSubLanguage(int n) {
  if (!HasSubLanguage(n)) SubLanguages.push_back(std::to_string(n));
}

// With "2" and "4" listed, SubLanguage 4 gives 4, while an unlisted 3 gives 2.
int TKvLanguage::CurrentSubLanguage() const {
  if (SubLanguages.empty()) return 0;
  return HasSubLanguage(SubLanguage) ? SubLanguage : SubLanguageAt(0);
}

void TKvLanguage::SetSubLanguage(int n) {
  if (PrimaryLanguage == 0 || n == CurrentSubLanguage()) return;
  if (n != 0) {
    SubLanguage = n;
    AddSubLanguage(n);
  } else {
    // SubLanguage keeps its number, so LookupLocaleId still uses it although CurrentSubLanguage
    // now returns 0.
    SubLanguages.clear();
    ExtraList.clear();
  }
}

void TKvLanguage::SetLocaleSubLanguage(int n) {
  if (n == LocaleSubLanguage) return;
  // An empty list accepts any n from 0 up. With "1" and "2" listed and SubLanguage 2, asking for 5
  // stores 2.
  if (n < 0 || (!SubLanguages.empty() && !HasSubLanguage(n)))
    LocaleSubLanguage = SubLanguage;
  else
    LocaleSubLanguage = n;
}

// Built from SubLanguage, whereas LocaleId uses LocaleSubLanguage and LookupLocaleId prefers the
// first listed entry, so the three can differ for one record.
int TKvLanguage::LanguageId() const {
  return PrimaryLanguage != 0 ? MakeLocaleId(MakeLanguageId(PrimaryLanguage, SubLanguage), 0)
                              : SubLanguage;
}

int TKvLanguage::LocaleId() const {
  return MakeLocaleId(MakeLanguageId(PrimaryLanguage, LocaleSubLanguage), 0);
}

int TKvLanguage::LookupLocaleId() const {
  if (PrimaryLanguage == 0) return 0;
  int sub = SubLanguages.empty() ? SubLanguage : SubLanguageAt(0);
  // Chinese with code page 950 and no sub-language gets 1; a code page not named here leaves 0.
  if (sub == 0) {
    if (PrimaryLanguage == kLangChinese) {
      if (CodePage == 936) sub = 2;
      if (CodePage == 950) sub = 1;
    } else if (PrimaryLanguage == kLangSerbian) {
      if (CodePage == 1250) sub = 1;
      if (CodePage == 1251) sub = 3;
    }
  }
  return MakeLocaleId(MakeLanguageId(PrimaryLanguage, sub), 0);
}

}  // namespace lpj
