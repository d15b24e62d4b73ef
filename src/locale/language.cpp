#include "locale/language.h"

// Placeholder until the language record is complete: just enough for the
// native entry.
namespace lpj {

TKvLanguage::TKvLanguage() = default;

TKvLanguage::TKvLanguage(int primaryLanguage, int subLanguage, int codePage,
                         const std::string& subLanguagesText, const std::string& englishName,
                         const std::string& nativeName, const std::string& extraText, int extraValue,
                         uint8_t flags)
    : PrimaryLanguage(primaryLanguage), SubLanguage(subLanguage), EnglishName(englishName),
      NativeName(nativeName), ExtraText(extraText), ExtraValue(extraValue), Flags(flags) {
  SetCodePage(codePage);
  SetSubLanguagesText(subLanguagesText);
}

void TKvLanguage::SetSubLanguage(int) {}
void TKvLanguage::Assign(const TKvLanguage& source) { *this = source; }
std::unique_ptr<TKvLanguage> TKvLanguage::Clone() const { return std::make_unique<TKvLanguage>(*this); }
void TKvLanguage::Update() {
  if (PrimaryLanguage <= 0) {
    PrimaryLanguage = 0;
    SubLanguage = 0;
    SubLanguages.clear();
    Flags = kNativeFlag;
    EnglishName = NativeName = "Native";
  }
  if (LocaleSubLanguage == 0) LocaleSubLanguage = SubLanguage;
}
bool TKvLanguage::SameAs(const TKvLanguage& other) const { return PrimaryLanguage == other.PrimaryLanguage; }
std::string TKvLanguage::GetName(uint8_t, const std::string& result) const { return result; }
void TKvLanguage::SetCodePage(int codePage) { CodePage = codePage; }
int TKvLanguage::LanguageKind() const { return 0; }
std::string TKvLanguage::GetSubLanguagesText() const {
  std::string s;
  for (const auto& e : SubLanguages) s += (s.empty() ? "" : ",") + e;
  return s;
}
void TKvLanguage::SetSubLanguagesText(const std::string&) {}
std::string TKvLanguage::GetExtraListText() const {
  std::string s;
  for (const auto& e : ExtraList) s += (s.empty() ? "" : ",") + e;
  return s;
}
int TKvLanguage::SubLanguageAt(int index) const { return std::stoi(SubLanguages.at(index)); }
void TKvLanguage::AddSubLanguage(int) {}
int TKvLanguage::CurrentSubLanguage() const { return 0; }
void TKvLanguage::SetLocaleSubLanguage(int) {}
int TKvLanguage::LanguageId() const { return 0; }
int TKvLanguage::LocaleId() const { return 0; }
int TKvLanguage::LookupLocaleId() const { return 0; }

}  // namespace lpj
