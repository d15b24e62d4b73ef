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

  virtual void SetSubLanguage(int n);
  virtual void Assign(const TKvLanguage& source);
  virtual std::unique_ptr<TKvLanguage> Clone() const;
  virtual void Update();
  virtual bool SameAs(const TKvLanguage& other) const;
  // Kind 0 English name, 1 native name, 2 English name translated (there is
  // no runtime dictionary here, so untranslated); other kinds return `result`.
  virtual std::string GetName(uint8_t kind, const std::string& result = {}) const;

  void SetCodePage(int codePage);
  int GetFlags() const { return Flags & 3; }
  int LanguageKind() const;
  std::string GetSubLanguagesText() const;
  void SetSubLanguagesText(const std::string& text);  // throws on a non-integer piece
  std::string GetExtraListText() const;
  int SubLanguageCount() const { return static_cast<int>(SubLanguages.size()); }
  int SubLanguageAt(int index) const;  // throws on a non-integer entry
  void AddSubLanguage(int n);
  void ClearSubLanguages() { SubLanguages.clear(); }
  void ClearExtraList() { ExtraList.clear(); }
  int CurrentSubLanguage() const;
  void SetLocaleSubLanguage(int n);
  int LanguageId() const;
  int LocaleId() const;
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
  std::string ExtraText;
  int ExtraValue = 0;
  uint8_t Flags = 0;
  uint8_t Charset = 0;
};

}  // namespace lpj
