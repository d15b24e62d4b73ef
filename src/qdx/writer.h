// TKvWriteableQDXFile writes a dictionary (layout in qdx/format.h) into a
// temporary file and puts it in place of the target only when Post is
// called: the target is replaced whole, in one rename, or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "qdx/format.h"
#include "qdx/string_list.h"

namespace lpj {

class TKvLanguage;
class TOutputFile;
class TTempFileRegistration;

// A value does not fit the format's 16-bit (or 32-bit) fields.
class TQdxLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The base: the header in host order and the output stream.
class TKvQDXFile {
 public:
  int Version() const { return header_[qdx::kVersionAt]; }
  int LittleEndian() const { return header_[qdx::kByteOrderAt]; }
  int Encoding() const { return header_[qdx::kEncodingAt]; }
  int ContextMode() const { return header_[qdx::kContextModeAt]; }
  bool HasFirstContext() const { return qdx::HasFirstContext(header_[qdx::kContextModeAt]); }
  bool HasSecondContext() const { return qdx::HasSecondContext(header_[qdx::kContextModeAt]); }

  uint16_t LanguageCount() const { return language_count_; }
  uint16_t RowCount() const { return row_count_; }

 protected:
  std::array<uint8_t, qdx::kHeaderSize> header_{};  // single-byte fields
  uint16_t language_count_ = 0, row_count_ = 0, info_length_ = 0;
  uint32_t language_offset_ = 0, row_offset_ = 0, info_offset_ = 0;
};

// Date and time with millisecond resolution.
struct TQdxDateTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

class TKvWriteableQDXFile : public TKvQDXFile {
 public:
  TKvWriteableQDXFile();
  ~TKvWriteableQDXFile();  // removes a temporary file that was not posted
  TKvWriteableQDXFile(const TKvWriteableQDXFile&) = delete;
  TKvWriteableQDXFile& operator=(const TKvWriteableQDXFile&) = delete;

  // The longest text, in UTF-16 units or bytes, that a Text field holds.
  static constexpr size_t kMaxTextLength = qdx::kMax16;

  // Starts a new dictionary in a fresh temporary file "dic..." in the
  // temporary directory. A version above 3 becomes 3; below 3 has no contexts.
  void Open(const std::string& fileName, uint8_t littleEndian, uint8_t encoding, uint8_t contextMode,
            int version);
  // Writes the final header and atomically replaces FileName with the file.
  // Raises "Could not post the QDX file '<path>': <the system's reason>"
  // when it cannot be put in place.
  void Post();
  // Closes and removes the temporary file; the target stays untouched.
  void Close();

  const std::string& FileName() const { return file_name_; }
  const std::string& TempFileName() const { return temp_file_name_; }
  bool IsOpen() const { return stream_ != nullptr; }

  // Low-level values (qdx/format.h).
  void WriteHeader();
  void WriteByte(uint8_t value);
  void WriteWord(uint16_t value);
  void WriteAnsiText(const std::string& text);
  void WriteWideText(const std::u16string& text);
  // A Text from bytes in `codePage` (0: the ANSI code page); copied as they
  // are in a code-page dictionary.
  void WriteText(const std::string& text, int codePage);
  void WriteFixedText(const std::string& text, int count, int codePage);
  void BeginSection();
  void EndSection();
  static TQdxDateTime CurrentDateTime(bool utc);

  // Records.
  void WriteLanguage(const TKvLanguage& language);
  // A row whose strings are already in the file's byte form (code-page bytes
  // or UTF-8). The contexts are stored as they are.
  void WriteAnsiStrings(const TKvStringList& strings, const std::string& context1,
                        const std::string& context2);
  // A row of UTF-16 strings. The contexts are UTF-8 and are widened from it.
  void WriteWideStrings(const TKvWideStringList& strings, const std::string& context1,
                        const std::string& context2);
  // The info block; `items` may be null. Texts are in the ANSI code page.
  void WriteInfo(const std::string& description, const std::string& secondText,
                 const TKvStringList* items);

 private:
  void RequireOpen() const;
  void WriteBytes(const void* data, size_t size);
  void WriteLength(size_t length, const char* unit);
  uint32_t Position() const;
  void PlaceFile();

  std::unique_ptr<TOutputFile> stream_;
  // Lets a signal handler remove the temporary file while it exists.
  std::unique_ptr<TTempFileRegistration> temp_registration_;
  std::string file_name_;
  std::string temp_file_name_;
  uint32_t section_start_ = 0;
};

// The moment stamped into the info block: $SOURCE_DATE_EPOCH when set (so the
// same project gives the same bytes), else now; UTC.
TQdxDateTime InfoTimeStamp();

}  // namespace lpj
