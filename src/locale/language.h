// TKvLanguage: one language of a dictionary (Windows language numbers, ISO
// codes, code page, character set, English and native names).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lpj {

class TKvLanguage {
 public:
  // Flags: bit 1 (value 2) marks the native entry.
  static constexpr uint8_t kNativeFlag = 2;

  TKvLanguage();
  TKvLanguage(int primaryLanguage, int subLanguage, int codePage, const std::string& subLanguagesText,
              const std::string& englishName, const std::string& nativeName,
              const std::string& extraText, int extraValue, uint8_t flags);
  virtual ~TKvLanguage() = default;

  // Makes n current and lists it; 0 empties both lists. Not for the native entry.
  virtual void SetSubLanguage(int n);
  virtual void Assign(const TKvLanguage& source);
  virtual std::unique_ptr<TKvLanguage> Clone() const;
  // Completes the fields that are still empty from the locale data of
  // LookupLocaleId; with primary language 0 the record becomes the native
  // entry ("Native", flag 2).
  virtual void Update();
  // Same primary language and, unless both are native, the same code page.
  virtual bool SameAs(const TKvLanguage& other) const;
  // Kind 0 English name, 1 native name, 2 English name translated (there is
  // no runtime dictionary here, so untranslated); other kinds return `result`.
  virtual std::string GetName(uint8_t kind, const std::string& result = {}) const;

  void SetCodePage(int codePage);  // also sets the matching Charset
  int GetFlags() const { return Flags & 3; }
  int LanguageKind() const;
  std::string GetSubLanguagesText() const;
  // Comma-separated numbers; those below 1 are skipped. Throws
  // std::runtime_error "'x' is not a valid integer value" on a bad piece.
  void SetSubLanguagesText(const std::string& text);
  std::string GetExtraListText() const;
  int SubLanguageCount() const { return static_cast<int>(SubLanguages.size()); }
  int SubLanguageAt(int index) const;  // throws on a non-integer entry
  void AddSubLanguage(int n);
  void ClearSubLanguages() { SubLanguages.clear(); }
  void ClearExtraList() { ExtraList.clear(); }
  // 0 without sub-languages; SubLanguage when listed; else the first entry.
  int CurrentSubLanguage() const;
  // SubLanguage instead of n when n is negative or not among the listed ones.
  void SetLocaleSubLanguage(int n);
  int LanguageId() const;
  int LocaleId() const;
  // The locale identifier of every locale query: the first listed
  // sub-language, else SubLanguage; for Chinese and Serbian without either,
  // the sub-language that the code page implies.
  int LookupLocaleId() const;

  int CodePage = 0;
  int PrimaryLanguage = 0;
  int LocaleSubLanguage = 0;
  int SubLanguage = 0;
  std::vector<std::string> SubLanguages;  // decimal numbers as text
  std::string LanguageCode;
  std::string CountryCode;
  std::vector<std::string> ExtraList;
  std::string EnglishName;
  std::string NativeName;  // in the code page CodePage
  // The native name as the locale data gives it. When set, UTF-16 and UTF-8
  // dictionaries store it instead of NativeName read in CodePage, so that a
  // language whose script its code page lacks keeps its name.
  std::u16string WideNativeName;
  std::string ExtraText;
  int ExtraValue = 0;
  uint8_t Flags = 0;
  uint8_t Charset = 0;

 private:
  bool HasSubLanguage(int n) const;
};

}  // namespace lpj
