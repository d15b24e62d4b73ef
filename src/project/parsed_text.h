// The text a project file is parsed from: UTF-8, whatever the file's
// encoding. Every element's offset and every position counts in this text.
#pragma once

#include <memory>
#include <string>

#include "project/parse_buffer.h"

struct UConverter;

namespace lpj {

// The file's bytes as UTF-8 for the parser. UTF-8 stays as it is (the same
// buffer); UTF-16 and UTF-32, told by a byte order mark or by how "<"
// starts the file, are decoded as pugixml decodes them (a surrogate that
// is not part of a pair and bytes short of a unit are left out; a byte order
// mark becomes the UTF-8 one); a legacy encoding that the XML declaration
// names (windows-1252, iso-8859-2, shift_jis, ...) is converted with ICU.
// Raises an error naming the file for an encoding that cannot be read.
TPugiBuffer ParsedText(TPugiBuffer bytes, const std::string& fileName);

// The same text read from the file a part at a time, so that neither the
// file nor the text is held whole: UTF-8 as it is, UTF-16 and UTF-32 decoded
// as ParsedText decodes them (a surrogate pair split between two reads is
// joined), a legacy encoding converted by the same ICU converter as the
// bytes come (it carries a sequence cut between two reads). A file whose
// declaration does not end in its first 64 KiB is read and converted whole
// (ParsedText) and then handed out a part at a time.
class TParsedTextReader {
 public:
  // Raises an error when the file cannot be opened.
  explicit TParsedTextReader(const std::string& fileName);
  ~TParsedTextReader();
  TParsedTextReader(const TParsedTextReader&) = delete;
  TParsedTextReader& operator=(const TParsedTextReader&) = delete;

  // Appends the next part of the text to `into` (about `size` bytes);
  // false, appending nothing, at its end. Raises an error when the file
  // cannot be read.
  bool Read(std::string& into, size_t size);

  // The text's size as far as it can be told before it is read: exact for
  // UTF-8, estimated from the file's size otherwise.
  size_t ExpectedSize() const { return expected_size_; }

 private:
  enum class TMode { Utf8, Units, Legacy, Whole };
  struct TCloseConverter {
    void operator()(UConverter* converter) const;
  };

  // Reads up to `size` more bytes of the file into `into`; 0 at its end.
  size_t ReadFile(std::string& into, size_t size);
  // Read for TMode::Legacy.
  bool ReadLegacy(std::string& into, size_t size);

  std::string file_name_;
  int fd_ = -1;
  TMode mode_ = TMode::Utf8;
  int encoding_ = 0;         // of Units: how the units are written
  std::string start_;        // the file's first bytes, read to tell the encoding
  std::string carry_;        // file bytes short of a unit or a pair
  std::unique_ptr<UConverter, TCloseConverter> converter_;  // of TMode::Legacy
  std::string encoding_name_;                              // as declared
  std::u16string wide_;      // converted units not yet handed out (a lead surrogate)
  bool flushed_ = false;     // the converter's state was flushed at the file's end
  std::string whole_;        // the whole text (TMode::Whole)
  size_t whole_at_ = 0;
  size_t expected_size_ = 0;
  bool file_ended_ = false;
};

}  // namespace lpj
