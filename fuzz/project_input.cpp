/*
 * Splits a fuzz input into conversion options, read bit by bit from its first byte, and the
 * project bytes behind it, and holds the fixed DRC text used when one of those bits is set.
 */
#include "project_input.h"

namespace lpj::fuzz {
namespace {

constexpr const char* kDeclaredEncodings[] = {"windows-1252", "windows-1251", "shift_jis", "iso-8859-2",
                                             "utf-16",       "gb18030",      "koi8-r"};

}  // namespace

TProjectInput ReadProjectInput(const uint8_t* data, size_t size) {
  const uint8_t options = data[0];
  TProjectInput input;
  input.CharacterSet = (options & 3) == 3 ? csUtf8 : static_cast<TCharacterSet>(options & 3);
  input.ContextSensitive = options & 4;
  input.Preprocess = options & 8;
  input.Drc = options & 16;
  input.Bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  // An options byte of 0x60 gives 3, so entry 2, shift_jis, is declared; 0 adds nothing. The bytes
  // themselves are not re-encoded to match.
  if (int encoding = options >> 5)
    input.Bytes = std::string("<?xml version=\"1.0\" encoding=\"") + kDeclaredEncodings[encoding - 1] + "\"?>" +
                  input.Bytes;
  return input;
}

const std::string& DrcText() {
  static const std::string text =
      "#define MainU_SConfirmDelete 65100\n"
      "#define MainU_SSaved 65101\n"
      "#define InvoiceU_SOverdue 65102\n"
      "#define SysConst_SInvalidInteger 65300\n"
      "#define Unit1_SHello 1\n";
  return text;
}

}  // namespace lpj::fuzz
