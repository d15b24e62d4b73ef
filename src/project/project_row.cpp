/*
 * Copies a row element's attributes and texts into a TProjectRow whose strings are reused from row
 * to row. ReadProjectRow keeps the element handles and the positionOf pointer beside the copied
 * texts, and LangPosition and NativePosition place an element only when asked. While Positions is
 * set, those two calls need the row's document alive; with it null they return the held values.
 */
#include "project/project_row.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/utf.h"

namespace lpj {

// An entry past LangCount may hold an earlier row's values, so each field is reset. The reference
// lasts until a later call grows Langs.
TRowLang& TProjectRow::AddLang() {
  if (LangCount == Langs.size()) Langs.emplace_back();
  TRowLang& lang = Langs[LangCount++];
  lang.HasId = false;
  lang.Id.clear();
  lang.Text.clear();
  lang.At = {};
  lang.Element = {};
  return lang;
}

namespace {

// A negative offset is passed on unshifted: with a shift of 100, -1 would otherwise become 99 and
// name a real place in the text.
TTextPosition PositionOf(TXmlElement element, TTextPosition held, const TProjectRow& row) {
  if (!row.Positions || !element) return held;
  const std::ptrdiff_t offset = ElementOffset(element);
  return (*row.Positions)(offset < 0 ? offset : offset + row.OffsetShift);
}

void AssignAttribute(TXmlElement element, const char* name, std::string& into) {
  const char* value = FindAttributeValue(element, name);
  into.assign(value ? value : "");
}

}  // namespace

TTextPosition TProjectRow::LangPosition(size_t i) const { return PositionOf(Langs[i].Element, Langs[i].At, *this); }

TTextPosition TProjectRow::NativePosition() const { return PositionOf(NativeElement, NativeAt, *this); }

void ReadProjectRow(TXmlElement element, TProjectRow& row, std::ptrdiff_t offsetShift,
                    const TPositionOf* positionOf) {
  AssignAttribute(element, "name", row.Name);
  AssignAttribute(element, "componentname", row.ComponentName);
  AssignAttribute(element, "componenttype", row.ComponentType);
  row.Built = IsBuiltElement(element);
  std::string buffer;
  // The first "native" and every "lang" below the row, in one walk in
  // document order (FirstDescendant and AllDescendants would walk twice).
  TXmlElement native;
  static thread_local std::vector<TXmlElement> langs;
  langs.clear();
  VisitDescendants(element, [&native](TXmlElement node) {
    const char* name = node.name();
    if (name[0] == 'l' && std::strcmp(name, "lang") == 0)
      langs.push_back(node);
    else if (!native && name[0] == 'n' && std::strcmp(name, "native") == 0)
      native = node;
    return true;
  });
  row.HasNative = bool(native);
  row.Native.assign(native ? ElementTextView(native, buffer) : std::string_view());
  row.NativeAt = {};
  row.NativeElement = native;
  row.Positions = positionOf;
  row.OffsetShift = offsetShift;
  row.LangCount = 0;
  for (TXmlElement langElement : langs) {
    TRowLang& lang = row.AddLang();
    const char* id = FindAttributeValue(langElement, "id");
    // Keeps a missing id apart from an empty one; Id is empty in both cases.
    lang.HasId = id != nullptr;
    if (id) lang.Id.assign(id);
    lang.Text.assign(ElementTextView(langElement, buffer));
    lang.Element = langElement;
  }
}

std::string BuiltText(const std::u16string& text) { return BuiltText(WideToUtf8(text)); }

std::string BuiltElementText(const std::u16string& text) { return BuiltElementText(WideToUtf8(text)); }

std::string BuiltText(std::string utf8) {
  utf8.resize(std::strlen(utf8.c_str()));
  return utf8;
}

std::string BuiltElementText(std::string utf8) {
  utf8 = BuiltText(std::move(utf8));
  // The bytes are compared as unsigned, since a signed char would make those of non-ASCII
  // characters negative and count them as blank. Nothing is trimmed: " a " stays as it is.
  if (std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c <= 0x20; })) utf8.clear();
  return utf8;
}

}  // namespace lpj
