// A strict reader of JSON (RFC 8259) for files the program reads back, such
// as a baseline report. Its input is untrusted: nesting deeper than
// kMaxJsonDepth and texts longer than kMaxJsonSize are refused, and every
// error is an exception that says where the text went wrong.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lpj {

constexpr size_t kMaxJsonDepth = 64;
constexpr size_t kMaxJsonSize = size_t(1) << 30;  // 1 GiB

// What is wrong with a JSON text, and where (from 1; the column in bytes).
class TJsonError : public std::runtime_error {
 public:
  TJsonError(const std::string& what, size_t line, size_t column);
  size_t Line() const { return line_; }
  size_t Column() const { return column_; }

 private:
  size_t line_;
  size_t column_;
};

class TJsonValue {
 public:
  enum class TKind { Null, False, True, Number, String, Array, Object };

  TKind Kind() const { return kind_; }
  bool IsString() const { return kind_ == TKind::String; }
  bool IsArray() const { return kind_ == TKind::Array; }
  bool IsObject() const { return kind_ == TKind::Object; }

  // A string's text in UTF-8, as the escapes give it: a pair of surrogate
  // escapes is one character, a lone surrogate escape takes the three bytes
  // that WideToUtf8 writes for it. A number's text as written.
  const std::string& Text() const { return text_; }
  // An array's items; an object's member values, in the order read.
  std::span<const TJsonValue> Items() const { return {items_.data(), used_}; }
  // An object's member of that name, or null.
  const TJsonValue* Find(std::string_view name) const;

 private:
  friend class TJsonParser;
  // Up to this many members an object's names are searched in turn.
  static constexpr size_t kListedMembers = 16;

  // Empties the value, keeping its room and its items' for the next value
  // read into it: a long array of like objects is read without allocating.
  void Clear();
  TJsonValue& AddItem();
  // Adds a member of that name as the next item; null when the object has
  // one of that name already.
  TJsonValue* AddMember(std::string_view name);
  std::string_view NameOf(size_t member) const;

  TKind kind_ = TKind::Null;
  std::string text_;
  std::vector<TJsonValue> items_;  // array items, or member values; the first used_ are this value's
  size_t used_ = 0;
  std::string names_;                               // the members' names, one after another
  std::vector<std::pair<size_t, size_t>> members_;  // per member: its name's start and size in names_
  std::unique_ptr<std::map<std::string, size_t, std::less<>>> index_;  // name -> member, past kListedMembers
};

// A top-level member whose items are handed over one by one as they are
// read, instead of being kept: a long array then takes the memory of one
// item. The member itself reads as an empty array. An item that is an
// object keeps only the members ItemMembers names (all when it is empty),
// as a top-level object keeps those ReadJson is asked to keep.
struct TJsonStream {
  std::string_view Member;
  std::function<void(const TJsonValue& item, size_t index)> OnItem;
  std::vector<std::string_view> ItemMembers;
};

// Reads one JSON text (UTF-8, without a byte order mark). A name that
// appears twice in an object, ill-formed UTF-8, a control character in a
// string and anything after the value are errors. With `keep`, a top-level
// object keeps only the members it names: the others are read and checked
// as JSON, but not stored (nor their objects' names compared). With
// `stream`, the items of the kept array it names go to its OnItem.
TJsonValue ReadJson(std::string_view text, const std::vector<std::string_view>& keep = {},
                    const TJsonStream& stream = {});

// Gives the next bytes of a text: up to `size` at `to`, how many it gave,
// 0 at the end. Errors are exceptions, which ReadJson lets through.
using TJsonRead = std::function<size_t(char* to, size_t size)>;

// The same for a text that `read` gives a part at a time, which is held a
// part at a time (a long report takes the memory of one part and one item
// of a streamed member). Values, errors and their positions are as if the
// whole text had been given at once.
TJsonValue ReadJson(const TJsonRead& read, const std::vector<std::string_view>& keep = {},
                    const TJsonStream& stream = {});

}  // namespace lpj
