#include "project/project_row.h"

#include <algorithm>
#include <cstring>

#include "text/utf.h"

namespace lpj {

TRowLang& TProjectRow::AddLang() {
  if (LangCount == Langs.size()) Langs.emplace_back();
  TRowLang& lang = Langs[LangCount++];
  lang.HasId = false;
  lang.Id.clear();
  lang.Text.clear();
  lang.Offset = -1;
  return lang;
}

namespace {

std::ptrdiff_t Shifted(TXmlElement element, std::ptrdiff_t shift) {
  std::ptrdiff_t offset = ElementOffset(element);
  return offset < 0 ? offset : offset + shift;
}

void AssignAttribute(TXmlElement element, const char* name, std::string& into) {
  const char* value = FindAttributeValue(element, name);
  into.assign(value ? value : "");
}

}  // namespace

void ReadProjectRow(TXmlElement element, TProjectRow& row, std::ptrdiff_t offsetShift) {
  AssignAttribute(element, "name", row.Name);
  AssignAttribute(element, "componentname", row.ComponentName);
  AssignAttribute(element, "componenttype", row.ComponentType);
  row.Built = IsBuiltElement(element);
  std::string buffer;
  TXmlElement native = FirstDescendant(element, "native");
  row.HasNative = bool(native);
  row.Native.assign(native ? ElementTextView(native, buffer) : std::string_view());
  row.NativeOffset = native ? Shifted(native, offsetShift) : -1;
  row.LangCount = 0;
  static thread_local std::vector<TXmlElement> langs;
  AllDescendants(element, "lang", langs);
  for (TXmlElement langElement : langs) {
    TRowLang& lang = row.AddLang();
    const char* id = FindAttributeValue(langElement, "id");
    lang.HasId = id != nullptr;
    if (id) lang.Id.assign(id);
    lang.Text.assign(ElementTextView(langElement, buffer));
    lang.Offset = Shifted(langElement, offsetShift);
  }
}

std::string BuiltText(const std::u16string& text) {
  std::string utf8 = WideToUtf8(text);
  utf8.resize(std::strlen(utf8.c_str()));
  return utf8;
}

std::string BuiltElementText(const std::u16string& text) {
  std::string utf8 = BuiltText(text);
  if (std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c <= 0x20; })) utf8.clear();
  return utf8;
}

}  // namespace lpj
