// The record operations of the dictionary writer: language records,
// translation rows and the info block (layouts in qdx/format.h).
#include "locale/language.h"
#include "qdx/writer.h"
#include "text/utf.h"

namespace lpj {
namespace {

// Has to run before any byte of the record is written. The counters are 16 bits wide, so one more
// record after 65535 would wrap the count to 0.
void CheckCount(uint16_t count, const char* what) {
  if (count == qdx::kMax16)
    throw TQdxLimitError(std::string("A dictionary holds at most 65535 ") + what);
}

}  // namespace

// The field order and the version conditions mirror ReadLanguage, so a change here needs the same
// change there. `start` is taken before BeginSection to mark the very beginning of the record.
void TKvWriteableQDXFile::WriteLanguage(const TKvLanguage& language) {
  CheckCount(language_count_, "languages");
  uint32_t start = Position();
  BeginSection();
  WriteWord(static_cast<uint16_t>(language.PrimaryLanguage));
  if (Version() >= 2) WriteFixedText(language.LanguageCode, 2, 0);
  WriteWord(static_cast<uint16_t>(language.SubLanguage));
  if (Version() >= 2) WriteFixedText(language.CountryCode, 2, 0);
  WriteText(language.GetSubLanguagesText(), 0);
  if (Version() >= 2) WriteText(language.GetExtraListText(), 0);
  if (Version() >= 3) WriteWord(language.Charset);
  WriteWord(static_cast<uint16_t>(language.CodePage));
  WriteByte(static_cast<uint8_t>(language.GetFlags()));
  WriteText(language.EnglishName, 0);
  // A wide name is preferred unless the file is a code-page one. The byte name is passed with the
  // language's own code page, where the other texts pass 0.
  if (Encoding() != csCodePage && !language.WideNativeName.empty())
    WriteWideText(language.WideNativeName);
  else
    WriteText(language.NativeName, language.CodePage);
  WriteText(language.ExtraText, 0);
  WriteByte(static_cast<uint8_t>(language.ExtraValue));
  EndSection();
  // Only the first record's offset is kept, so the language records must follow one another with
  // nothing in between. The count rises last, so a record whose writing throws is not counted.
  if (language_count_ == 0) language_offset_ = start;
  ++language_count_;
}

// The contexts follow string 0, the native text, where ReadRow expects them. That method reads one
// text per language, so `strings` needs as many entries as there are language records.
void TKvWriteableQDXFile::WriteAnsiStrings(const TKvStringList& strings, const std::string& context1,
                                           const std::string& context2) {
  CheckCount(row_count_, "rows");
  uint32_t start = Position();
  for (int i = 0; i < strings.Count(); ++i) {
    WriteAnsiText(strings.Get(i));
    if (i == 0 && Version() >= 3) {
      if (HasFirstContext()) WriteAnsiText(context1);
      if (HasSecondContext()) WriteAnsiText(context2);
    }
  }
  if (row_count_ == 0) row_offset_ = start;
  ++row_count_;
}

// Same layout as WriteAnsiStrings; the contexts arrive as UTF-8 and are converted first.
void TKvWriteableQDXFile::WriteWideStrings(const TKvWideStringList& strings, const std::string& context1,
                                           const std::string& context2) {
  CheckCount(row_count_, "rows");
  uint32_t start = Position();
  for (int i = 0; i < strings.Count(); ++i) {
    WriteWideText(strings.Get(i));
    if (i == 0 && Version() >= 3) {
      if (HasFirstContext()) WriteWideText(Utf8ToWide(context1));
      if (HasSecondContext()) WriteWideText(Utf8ToWide(context2));
    }
  }
  if (row_count_ == 0) row_offset_ = start;
  ++row_count_;
}

void TKvWriteableQDXFile::WriteInfo(const std::string& description, const std::string& secondText,
                                    const TKvStringList* items) {
  uint32_t start = Position();
  WriteText(description, 0);
  WriteText(secondText, 0);
  if (!items) {
    WriteWord(0);
  } else {
    if (items->Count() > static_cast<int>(qdx::kMax16))
      throw TQdxLimitError("An info block holds at most 65535 items");
    WriteWord(static_cast<uint16_t>(items->Count()));
    for (int i = 0; i < items->Count(); ++i) WriteText(items->Get(i), 0);
  }
  if (Version() >= 3) {
    TQdxDateTime now = InfoTimeStamp();
    WriteByte(static_cast<uint8_t>(now.Day));
    WriteByte(static_cast<uint8_t>(now.Month));
    WriteWord(static_cast<uint16_t>(now.Year));
    WriteByte(static_cast<uint8_t>(now.Hour));
    WriteByte(static_cast<uint8_t>(now.Minute));
    WriteByte(static_cast<uint8_t>(now.Second));
  }
  // The length is known only after writing, so the limit is checked here; if it throws,
  // info_offset_ and info_length_ keep their old values. Exactly 65535 bytes still fit.
  uint32_t length = Position() - start;
  if (length > qdx::kMax16)
    throw TQdxLimitError("The info block of " + std::to_string(length) +
                         " bytes is longer than the 65535 that a dictionary can hold");
  info_offset_ = start;
  info_length_ = static_cast<uint16_t>(length);
}

}  // namespace lpj
