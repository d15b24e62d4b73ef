/*
 * Builds a dictionary in a temporary file and moves it over the target once it is complete. Open
 * creates the file and reserves the header; records are then appended through the low-level
 * writers, with numbers in the byte order the header names. Post rewrites the header with the
 * final counts and offsets, and PlaceFile finishes, closes and renames the file, going through a
 * copy beside the target when the two lie on different file systems. stream_ tells whether a file
 * is open: Close and a finished Post leave it null.
 */
#include "qdx/writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "qdx/coding.h"
#include "qdx/output_file.h"
#include "qdx/temp_files.h"
#include "text/codepage.h"
#include "text/line_escape.h"
#include "text/utf.h"

namespace lpj {
namespace {

// "Could not post the QDX file '<path>': <reason>", the reason as the system
// words `error` (an errno value).
TQdxFileError PostError(const std::string& path, int error) {
  return TQdxFileError("Could not post the QDX file '" + EscapeForLine(path) + "': " + std::strerror(error));
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable by syncing the folder that holds the new entry. Best effort: a
// folder that cannot be opened is passed over, as the file is already in place by then.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Copies `from` into a new file in the target's directory, so that the final
// rename stays on one file system. Returns the copy's path, registered in
// `registration` for the signal handler.
std::string CopyBeside(const std::string& from, const std::string& target, mode_t mode,
                       std::unique_ptr<TTempFileRegistration>& registration) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw PostError(target, errno);
  std::unique_ptr<TOutputFile> copy;
  try {
    copy = std::make_unique<TOutputFile>(DirectoryOf(target), ".dic");
  } catch (const std::runtime_error&) {
    throw PostError(target, errno);  // no file can be made in the target's folder
  }
  // Handed to the caller, since the copy must stay registered after this function's TOutputFile is
  // gone.
  registration = copy->TakeRegistration();
  try {
    char buffer[1 << 16];
    while (in) {
      in.read(buffer, sizeof buffer);
      // The last read usually comes up short and ends the loop, yet its gcount bytes still have to
      // be written.
      if (in.gcount() > 0) copy->Write(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) throw PostError(target, errno);
    copy->Finish(mode);
  } catch (...) {
    const int reason = errno;
    ::unlink(copy->Path().c_str());
    throw PostError(target, reason);
  }
  return copy->Path();
}

}  // namespace

TKvWriteableQDXFile::TKvWriteableQDXFile() = default;

TKvWriteableQDXFile::~TKvWriteableQDXFile() { Close(); }

// Does nothing without a stream, so it may be called repeatedly and after PlaceFile has taken the
// stream. The registration goes last, so that a signal arriving before the unlink still finds the
// file listed.
void TKvWriteableQDXFile::Close() {
  if (!stream_) return;
  stream_.reset();
  ::unlink(temp_file_name_.c_str());
  temp_registration_.reset();
}

void TKvWriteableQDXFile::RequireOpen() const {
  if (!stream_) throw std::logic_error("The dictionary writer is not open");
}

void TKvWriteableQDXFile::Open(const std::string& fileName, uint8_t littleEndian, uint8_t encoding,
                               uint8_t contextMode, int version) {
  Close();
  stream_ = std::make_unique<TOutputFile>(TempDirectory(), "dic");
  temp_file_name_ = stream_->Path();
  temp_registration_ = stream_->TakeRegistration();
  file_name_ = fileName;
  if (version > 3) version = 3;
  if (version < 3) contextMode = 0;
  // These bytes must be set before WriteHeader runs, which reads the byte order from them.
  header_.fill(0);
  header_[0] = qdx::kMagic[0];
  header_[1] = qdx::kMagic[1];
  header_[2] = qdx::kMagic[2];
  header_[qdx::kVersionAt] = static_cast<uint8_t>(version);
  header_[qdx::kByteOrderAt] = littleEndian;
  header_[qdx::kEncodingAt] = encoding;
  header_[qdx::kContextModeAt] = contextMode;
  language_count_ = row_count_ = info_length_ = 0;
  language_offset_ = row_offset_ = info_offset_ = 0;
  section_start_ = 0;
  WriteHeader();
}

void TKvWriteableQDXFile::WriteHeader() {
  RequireOpen();
  std::array<uint8_t, qdx::kHeaderSize> bytes = header_;
  bool little = LittleEndian() != 0;
  qdx::EncodeWord(&bytes[qdx::kLanguageCountAt], language_count_, little);
  qdx::EncodeLong(&bytes[qdx::kLanguageOffsetAt], language_offset_, little);
  qdx::EncodeWord(&bytes[qdx::kRowCountAt], row_count_, little);
  qdx::EncodeLong(&bytes[qdx::kRowOffsetAt], row_offset_, little);
  qdx::EncodeWord(&bytes[qdx::kInfoLengthAt], info_length_, little);
  qdx::EncodeLong(&bytes[qdx::kInfoOffsetAt], info_offset_, little);
  uint64_t end = stream_->Position();
  stream_->Seek(0);
  stream_->Write(bytes.data(), bytes.size());
  // Returns to where writing stood. In a fresh file that was 0, so the position moves to the end
  // of the header and the first record starts there.
  stream_->Seek(end < qdx::kHeaderSize ? qdx::kHeaderSize : end);
}

uint32_t TKvWriteableQDXFile::Position() const {
  uint64_t position = stream_->Position();
  if (position > 0xFFFFFFFFu) throw TQdxLimitError("The dictionary would be larger than the 4 GiB its offsets can address");
  return static_cast<uint32_t>(position);
}

void TKvWriteableQDXFile::WriteBytes(const void* data, size_t size) {
  RequireOpen();
  stream_->Write(data, size);
}

void TKvWriteableQDXFile::WriteByte(uint8_t value) { WriteBytes(&value, 1); }

void TKvWriteableQDXFile::WriteWord(uint16_t value) {
  uint8_t bytes[2];
  qdx::EncodeWord(bytes, value, LittleEndian() != 0);
  WriteBytes(bytes, 2);
}

void TKvWriteableQDXFile::WriteLength(size_t length, const char* unit) {
  // Tested before the cast, which would turn 65536 into 0.
  if (length > qdx::kMax16)
    throw TQdxLimitError("A text of " + std::to_string(length) + " " + unit +
                         " is longer than the 65535 that a dictionary text can hold");
  WriteWord(static_cast<uint16_t>(length));
}

void TKvWriteableQDXFile::WriteAnsiText(const std::string& text) {
  WriteLength(text.size(), "bytes");
  WriteBytes(text.data(), text.size());
}

// Writes UTF-16 units only when the encoding is csUnicode; otherwise the text is stored as UTF-8
// with its length counted in bytes.
void TKvWriteableQDXFile::WriteWideText(const std::u16string& text) {
  if (Encoding() != csUnicode) {
    WriteAnsiText(WideToUnitUtf8(text));
    return;
  }
  WriteLength(text.size(), "UTF-16 units");
  bool little = LittleEndian() != 0;
  if (little == (std::endian::native == std::endian::little)) {
    WriteBytes(text.data(), text.size() * 2);  // the units are already in the file's order
    return;
  }
  // Encodes in chunks of 256 units, so 600 units go out as 256, 256 and 88.
  uint8_t bytes[512];
  for (size_t i = 0; i < text.size();) {
    size_t n = std::min(text.size() - i, sizeof bytes / 2);
    for (size_t k = 0; k < n; ++k) qdx::EncodeWord(bytes + 2 * k, text[i + k], little);
    WriteBytes(bytes, 2 * n);
    i += n;
  }
}

void TKvWriteableQDXFile::WriteText(const std::string& text, int codePage) {
  if (Encoding() == csCodePage)
    WriteAnsiText(text);
  else
    WriteWideText(AnsiToWide(text, codePage));
}

// Writes exactly `count` bytes or units with no length before them: longer text is cut, shorter
// text is padded with zeros. With count 4, "ab" becomes a, b, 0, 0.
void TKvWriteableQDXFile::WriteFixedText(const std::string& text, int count, int codePage) {
  if (Encoding() == csCodePage) {
    std::string bytes = text.substr(0, count);
    bytes.resize(count, '\0');
    WriteBytes(bytes.data(), bytes.size());
    return;
  }
  std::u16string units = text.empty() ? std::u16string() : AnsiToWide(text, codePage).substr(0, count);
  units.resize(count, u'\0');
  for (char16_t u : units) WriteWord(u);
}

// Reserves a word for the record's length, which EndSection fills in. The start is held in a
// single field, so sections cannot nest. Below version 3 no length is written and both calls do
// nothing.
void TKvWriteableQDXFile::BeginSection() {
  if (Version() < 3) return;
  section_start_ = Position();
  WriteWord(0);
}

void TKvWriteableQDXFile::EndSection() {
  if (Version() < 3) return;
  uint32_t end = Position();
  // Includes the length word itself: a start at 100 followed by 48 bytes of data ends at 150 and
  // gives 50.
  uint32_t length = end - section_start_;
  if (length > qdx::kMax16)
    throw TQdxLimitError("A record of " + std::to_string(length) +
                         " bytes is longer than the 65535 that a dictionary record can hold");
  stream_->Seek(section_start_);
  WriteWord(static_cast<uint16_t>(length));
  stream_->Seek(end);
}

TQdxDateTime TKvWriteableQDXFile::CurrentDateTime(bool utc) {
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  if (utc)
    gmtime_r(&seconds, &tm);
  else
    localtime_r(&seconds, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          static_cast<int>(ms % 1000)};
}

TQdxDateTime InfoTimeStamp() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch && *epoch) {
    char* end = nullptr;
    long long value = std::strtoll(epoch, &end, 10);
    // An empty value, trailing characters or a negative number fall through to the clock. 86400
    // gives 1970-01-02 00:00:00.
    if (end && *end == 0 && value >= 0) {
      std::time_t seconds = static_cast<std::time_t>(value);
      std::tm tm{};
      gmtime_r(&seconds, &tm);
      return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    }
  }
  return TKvWriteableQDXFile::CurrentDateTime(true);
}

void TKvWriteableQDXFile::Post() {
  RequireOpen();
  // The counts and offsets are final only now; Open wrote them as zeros.
  WriteHeader();
  PlaceFile();
}

void TKvWriteableQDXFile::PlaceFile() {
  // A replaced file keeps its permissions; a new one gets 0666 less the umask.
  struct stat target{};
  mode_t mode = 0666 & ~CurrentUmask();
  if (::stat(file_name_.c_str(), &target) == 0) {
    // Thrown while stream_ is still set, so Close can remove the temporary file later.
    if (S_ISDIR(target.st_mode)) throw PostError(file_name_, EISDIR);
    mode = target.st_mode & 07777;
  }
  // The registrations end last, once each file is renamed or removed.
  std::unique_ptr<TTempFileRegistration> registration = std::move(temp_registration_), copyRegistration;
  // Unlinks its path on every exit, exceptions included, unless the path was cleared after a
  // successful rename.
  struct FileRemover {
    std::string path;
    ~FileRemover() {
      if (!path.empty()) ::unlink(path.c_str());
    }
  } temp{temp_file_name_};
  // Finishing may fail (a full disk shows at the flush or the fsync); the
  // temporary file is ours to remove then as well.
  std::unique_ptr<TOutputFile> stream = std::move(stream_);
  stream->Finish(mode);
  stream.reset();

  if (::rename(temp_file_name_.c_str(), file_name_.c_str()) == 0) {
    temp.path.clear();
  } else {
    // EXDEV means the two paths lie on different file systems, where rename cannot work. The copy
    // is renamed instead, and `temp` stays armed to delete the original.
    if (errno != EXDEV) throw PostError(file_name_, errno);
    FileRemover copy{CopyBeside(temp_file_name_, file_name_, mode, copyRegistration)};
    if (::rename(copy.path.c_str(), file_name_.c_str()) != 0) throw PostError(file_name_, errno);
    copy.path.clear();
  }
  SyncDirectory(DirectoryOf(file_name_));
}

}  // namespace lpj
