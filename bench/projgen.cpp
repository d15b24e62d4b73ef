// lpj2qdx_projgen: writes a realistic localization project (and its DRC
// file) of any size, the same bytes for the same arguments.
//
//   lpj2qdx_projgen -o OUT.lpj [--drc OUT.drc] [--rows N] [--languages N]
//                   [--targets N] [--seed N]
//
// Rows of every shape: form strings with and without "componentname", form
// captions, Items and Lines entries, memo lines (componenttype "TMemo", in the
// first target, whose scanner is the pre-processing one), resource strings
// "String.Unit.Name" (most of them with a "#define Unit_Name id" in the DRC
// file) and a few names of other shapes. Texts run from one word to a
// paragraph; each language writes in its own script. About 5% of the rows
// repeat an earlier row and 5% have no translation. On standard output: one
// line of key=value figures (rows, languages, translations, bytes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "projgen_languages.h"

namespace lpj::bench {
namespace {

// ProjectXml gives this id to target 0 and the plain one to every later target. Row sends memo
// lines to target 0 to match, so the two places must change together.
constexpr char kPreprocessScanner[] = "{B0885211-D5E5-4932-8222-A80BD737E4B6}";
constexpr char kPlainScanner[] = "{24B4F2FC-A33F-46E2-A77A-39062298923A}";

// splitmix64: small, fast and the same on every platform and library.
class TRng {
 public:
  explicit TRng(uint64_t seed) : state_(seed) {}
  // Steps the state by a fixed odd constant, wrapping modulo 2^64, and returns a scrambled copy of
  // it. One call is one draw, and both names and texts come from the same sequence, so adding,
  // dropping or moving a draw changes the rows that follow for the same seed.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= result < n
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // Both ends are included: Between(2, 3) is 2 + Below(2), so 2 or 3. hi must not be less than lo,
  // because Below(0) divides by zero.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1). A p of
  // 0 therefore never hits and a p of 1 always does, though both still use up a draw.
  bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

 private:
  uint64_t state_;
};

// These words also go into component names, unit names and the identifiers of the #define lines,
// so they must stay plain ASCII letters. Draws pick them by index, so a changed length or order
// gives other output for an old seed.
const char* const kEnglishWords[] = {
    "file", "open", "save", "close", "print", "invoice", "customer", "account", "settings", "delete", "add",
    "search", "confirm", "cancel", "exit", "help", "about", "new", "edit", "view", "window", "tools", "options",
    "report", "total", "amount", "date", "due", "paid", "status", "name", "address", "phone", "email", "number",
    "order", "item", "price", "quantity", "tax", "discount", "balance", "payment", "method", "bank", "transfer",
    "cash", "card", "currency", "rate", "period", "year", "month", "week", "day", "today", "select", "list",
    "table", "column", "row", "field", "value", "filter", "sort", "ascending", "descending", "export", "import",
    "backup", "restore", "database", "server", "connection", "user", "password", "login", "logout", "profile",
    "language", "theme", "font", "size", "color", "default", "reset", "apply", "finish", "next", "back",
    "previous", "first", "last", "page", "preview", "copy", "paste", "cut", "undo", "redo", "find", "replace",
    "the", "a", "of", "to", "in", "is", "for", "this", "that", "with", "not", "be", "can", "could", "cannot",
    "please", "enter", "valid", "invalid", "missing", "required", "changes", "unsaved", "document", "folder",
    "error", "warning", "information", "question", "successfully", "failed", "while", "loading", "saving",
    "updating", "creating", "removing", "selected", "records", "all", "none", "other", "more", "less",
};
constexpr int kEnglishWordCount = sizeof kEnglishWords / sizeof kEnglishWords[0];

// Name prefix and component type. Row picks an entry with a literal Below(12), which must follow
// the length of this table.
const char* const kComponentKinds[][2] = {
    {"btn", "TButton"},     {"lbl", "TLabel"},       {"ed", "TEdit"},        {"cbx", "TCheckBox"},
    {"rb", "TRadioButton"}, {"gb", "TGroupBox"},     {"sht", "TTabSheet"},   {"mi", "TMenuItem"},
    {"act", "TAction"},     {"pnl", "TPanel"},       {"sbtn", "TSpeedButton"}, {"dlg", "TOpenDialog"},
};
// Repeats are weights: "Caption" fills three of seven places, so about 43% of the picks. Row draws
// with a literal Below(7).
const char* const kProperties[] = {"Caption", "Caption", "Caption", "Hint", "Text", "Title", "Filter"};
// Same layout as above for components with an Items list; Row draws with a literal Below(4).
const char* const kListKinds[][2] = {
    {"lb", "TListBox"}, {"cb", "TComboBox"}, {"rg", "TRadioGroup"}, {"clb", "TCheckListBox"}};

// How a row is named and where it goes.
enum class TRowKind { FormWithComponent, FormWithoutComponent, FormCaption, ListItem, Memo, Resource, Other };

// Lists and memos give several rows each: of the rows, about 37% are form
// strings with a component name, 8% without, 2% form captions, 16% Items
// entries, 8% memo lines, 26% resource strings and 2% other names.
TRowKind PickKind(TRng& rng) {
  // These limits share out calls of Row, not rows. Of 100 calls 5 are lists of 4 rows on average
  // and 2 are memos of nearly 5, so 100 calls give about 123 rows, and the 20 list rows are 16% of
  // them.
  int r = rng.Below(100);
  if (r < 46) return TRowKind::FormWithComponent;
  if (r < 56) return TRowKind::FormWithoutComponent;
  if (r < 59) return TRowKind::FormCaption;
  if (r < 64) return TRowKind::ListItem;
  if (r < 66) return TRowKind::Memo;
  if (r < 98) return TRowKind::Resource;
  return TRowKind::Other;
}

// Changes an ASCII lower-case first letter and nothing else; an empty word comes back as it is.
std::string Capitalized(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// What a text looks like apart from its words, copied from the native text
// into every translation.
struct TTextShape {
  // Never empty and without zeros when it comes from PickShape; Build relies on that when it draws
  // the word to quote.
  std::vector<int> sentences;  // words per sentence; one entry without a full stop for short texts
  bool fullStops = false;
  bool accelerator = false;  // "&" before the first word
  bool ellipsis = false;     // "..." at the end
  bool placeholder = false;  // "%s" in the middle
  bool quoted = false;       // one word in double quotes
  bool angle = false;        // "<none>"-like part
};

// Of the texts 35% are one word, 25% two or three words, 20% four to eight, and 20% are full
// sentences.
TTextShape PickShape(TRng& rng) {
  TTextShape s;
  int r = rng.Below(100);
  if (r < 35) s.sentences = {1};
  else if (r < 60) s.sentences = {rng.Between(2, 3)};
  else if (r < 80) s.sentences = {rng.Between(4, 8)};
  else {
    // Reuses r, which is at least 80 here: 80 to 92 give one sentence, 93 to 97 two or three, 98
    // and 99 four to seven. The longest text is thus 7 * 16 = 112 words.
    int count = r < 93 ? 1 : r < 98 ? rng.Between(2, 3) : rng.Between(4, 7);
    for (int i = 0; i < count; ++i) s.sentences.push_back(rng.Between(6, 16));
    s.fullStops = true;
  }
  bool shortText = !s.fullStops;
  // shortText is tested first, so a text of full sentences makes no draw for the accelerator or
  // the ellipsis.
  s.accelerator = shortText && rng.Chance(0.25);
  s.ellipsis = shortText && rng.Chance(0.08);
  s.placeholder = rng.Chance(0.05);
  s.quoted = rng.Chance(0.02);
  s.angle = rng.Chance(0.01);
  return s;
}

// Turns a shape into text. It draws from the generator it was given and keeps no state of its own,
// so that generator must outlive it.
class TTextMaker {
 public:
  explicit TTextMaker(TRng& rng) : rng_(rng) {}

  // Words are drawn independently, so the text has no grammar; the first word of each sentence
  // gets a capital.
  std::string English(const TTextShape& shape) {
    return Build(shape, [this](bool first) {
      std::string w = kEnglishWords[rng_.Below(kEnglishWordCount)];
      return first ? Capitalized(w) : w;
    }, " ", ".");
  }

  // Makes up words from random letters of the language. Word count and markers come from the
  // shape, so a translation has the same "&", "%s" and "..." as its native text. letters must not
  // be empty, since Below(0) divides by zero.
  std::string Foreign(const TTextShape& shape, const TBenchLanguage& language,
                      const std::vector<std::string>& letters) {
    bool spaced = language.Style == TWordStyle::Spaced;
    return Build(shape, [&](bool) {
      // Unspaced scripts get shorter words, and an empty gap below makes these run together into
      // one line of characters.
      int length = spaced ? rng_.Between(2, 9) : rng_.Between(1, 4);
      std::string w;
      for (int i = 0; i < length; ++i) w += letters[rng_.Below(static_cast<int>(letters.size()))];
      return w;
    }, spaced ? " " : "", std::string(language.FullStop));
  }

 private:
  // Shared by native and foreign texts, which differ in the word source, the gap and the full
  // stop. With four words and a placeholder, total / 2 is 2, so "%s" goes before the third word:
  // "Open file %s save as" in form.
  template <class WordFn>
  std::string Build(const TTextShape& shape, WordFn word, const std::string& gap, const std::string& stop) {
    std::string text;
    int total = 0;
    for (int n : shape.sentences) total += n;
    // The quoted word is drawn anew for each text, so it may stand at another place in a
    // translation than in the native text. The placeholder's place is computed and stays the same.
    int quotedAt = shape.quoted ? rng_.Below(total) : -1;
    int placeholderAt = shape.placeholder ? total / 2 : -1;
    int at = 0;
    for (size_t s = 0; s < shape.sentences.size(); ++s) {
      // Sentences are parted by a space even in unspaced scripts, where the gap between words is
      // empty.
      if (s > 0) text += " ";
      for (int i = 0; i < shape.sentences[s]; ++i, ++at) {
        if (i > 0) text += gap;
        if (at == 0 && shape.accelerator) text += "&";
        // The placeholder is an extra part and does not count as a word. In a text of one word its
        // index is 0, so with an accelerator the result reads like "&%s Open".
        if (at == placeholderAt) text += "%s" + gap;
        std::string w = word(i == 0);
        text += at == quotedAt ? "\"" + w + "\"" : w;
      }
      if (shape.fullStops) text += stop;
    }
    // Added after the last full stop, with one more drawn word inside; the ellipsis, if there is
    // one, comes last of all.
    if (shape.angle) text += gap + "<" + word(false) + ">";
    if (shape.ellipsis) text += "...";
    return text;
  }

  TRng& rng_;
};

// Works byte by byte, which is right for UTF-8 because the bytes of a multi-byte character are all
// 0x80 or above and match no case. "&Open" becomes "&amp;Open". Apostrophes can stay, as
// attributes are written in double quotes.
void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// One "lang" element of a row: absent, empty or with a text.
struct TLangText {
  // False leaves the element out of the row. True with an empty text still writes it, holding just
  // the two quote characters.
  bool element = true;
  std::string text;
};

struct TOptions {
  std::string output, drc;
  int rows = 65000, languages = 12, targets = 3;
  uint64_t seed = 1;
};

// Builds the whole project in memory: Generate fills one string of rows per target and the #define
// lines, then ProjectXml and DrcText wrap them in their frames. Call Generate once, before those
// two. The options are held by reference and must outlive the generator, and text_ refers to rng_,
// so a copy of this object would draw from the original's rng_.
class TGenerator {
 public:
  explicit TGenerator(const TOptions& options)
      : options_(options), rng_(options.seed * 0x2545F4914F6CDD1Dull + 7), text_(rng_),
        targets_(options.targets) {
    // Takes the first N languages of the table and keeps pointers into it. languages_ and letters_
    // share their index, as do the texts that Translate returns.
    const auto& all = BenchLanguages();
    for (int i = 0; i < options.languages; ++i) {
      languages_.push_back(&all[i]);
      letters_.push_back(SplitCodePoints(all[i].Letters));
    }
    // Names are spread over a number of forms and units that grows with the project: 65000 rows
    // give 543 forms and 218 units. The 2 keeps Below's argument positive for tiny projects.
    forms_ = options.rows / 120 + 2;
    units_ = options.rows / 300 + 2;
  }

  // Ends with exactly the requested number of rows, since the list and memo loops in Row check the
  // limit as well. Each call of Row adds at least one row, so the loop ends.
  void Generate() {
    while (rows_ < options_.rows) {
      if (!written_.empty() && rng_.Chance(0.05)) {
        // A row that another target (or the same) carries too: same name,
        // same texts.
        size_t copy = static_cast<size_t>(rng_.Below(static_cast<int>(written_.size())));
        // The bytes are copied as they were, and the copy is not put into written_, so later
        // repeats are again drawn from first-time rows. A repeated resource string gets no second
        // #define.
        targets_[PlainTarget()] += written_[copy];
        ++rows_;
        translations_ += translationsOf_[copy];
        continue;
      }
      Row(PickKind(rng_));
    }
  }

  std::string ProjectXml() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<!-- Generated by lpj2qdx_projgen, seed " + std::to_string(options_.seed) + " -->\n";
    xml += "<lexora_project version=\"7\">\n  <native_encoding><code>en_US</code></native_encoding>\n";
    xml += "  <languages>\n";
    for (const TBenchLanguage* l : languages_) xml += "    <language>" + std::string(l->Code) + "</language>\n";
    xml += "  </languages>\n  <infos>\n";
    xml += "    <info infotype=\"description\">Generated benchmark project: " + std::to_string(options_.rows) +
           " rows, " + std::to_string(options_.languages) + " languages</info>\n";
    xml += "    <info infotype=\"author\">lpj2qdx_projgen</info>\n  </infos>\n  <targets>\n";
    // Target 0 is the ".exe" and the others are ".dll" modules; a target that received no rows is
    // still written, with an empty stringdata element.
    for (size_t t = 0; t < targets_.size(); ++t) {
      xml += "    <target name=\"Module" + std::to_string(t) + (t == 0 ? ".exe" : ".dll") + "\" scanner=\"" +
             (t == 0 ? kPreprocessScanner : kPlainScanner) + "\">\n      <stringdata>\n";
      xml += targets_[t];
      xml += "      </stringdata>\n    </target>\n";
    }
    xml += "  </targets>\n</lexora_project>\n";
    return xml;
  }

  // Holds one #define for most resource strings, such as "#define CloseU7_SOpenFile12 65535",
  // followed by a fixed string table.
  std::string DrcText() const {
    std::string drc = "/* VER150\n  Generated by lpj2qdx_projgen */\n";
    drc += defines_;
    drc += "STRINGTABLE\nBEGIN\n  SysConst_SInvalidInteger, \"'%s' is not a valid integer value\"\nEND\n";
    return drc;
  }

  int Rows() const { return rows_; }
  long long Translations() const { return translations_; }

 private:
  // A target other than 0, or 0 when there is no other. The test for a single target also keeps
  // Below from being called with 0.
  int PlainTarget() { return targets_.size() == 1 ? 0 : 1 + rng_.Below(static_cast<int>(targets_.size()) - 1); }
  // With three targets, form rows go 70% to target 0 and about 15% to each of the other two.
  int FormTarget() { return targets_.size() == 1 || rng_.Chance(0.7) ? 0 : PlainTarget(); }

  // The number makes the name unique, as words repeat once f passes the end of the list: form 1 is
  // "TfrmOpen1".
  std::string FormName(int f) const { return "Tfrm" + Capitalized(kEnglishWords[f % kEnglishWordCount]) + std::to_string(f); }

  // Writes one row element; returns it.
  std::string RowXml(const std::string& name, const std::string& attributes, const std::string& native,
                     const std::vector<TLangText>& translations) {
    // Texts stand between literal quote characters, while quotes inside them are escaped as
    // "&quot;", so the two can be told apart in the file. attributes goes in as it is and must be
    // well-formed, with a leading space.
    std::string row = "        <row name=\"";
    AppendEscaped(row, name);
    row += "\"" + attributes + ">\n          <native>\"";
    AppendEscaped(row, native);
    row += "\"</native>\n";
    for (size_t j = 0; j < translations.size(); ++j) {
      if (!translations[j].element) continue;
      row += "          <lang id=\"" + std::string(languages_[j]->Code) + "\">\"";
      AppendEscaped(row, translations[j].text);
      row += "\"</lang>\n";
    }
    row += "        </row>\n";
    return row;
  }

  // One text per language (an empty element, or none at all, when
  // untranslated); counts the translations.
  std::vector<TLangText> Translate(const TTextShape& shape, bool untranslated, int& count) {
    std::vector<TLangText> texts(languages_.size());
    count = 0;
    // One draw decides for the whole row: either every language has an empty element or none has
    // an element.
    if (untranslated) {
      bool elements = rng_.Chance(0.5);
      for (auto& t : texts) t.element = elements;
      return texts;
    }
    // In about 8% of the translated rows each language is dropped with a chance of 40%, half of
    // these as an empty element and half with none. count covers just the languages that got a
    // text.
    bool partial = rng_.Chance(0.08);
    for (size_t j = 0; j < languages_.size(); ++j) {
      if (partial && rng_.Chance(0.4)) {
        texts[j].element = rng_.Chance(0.5);
        continue;
      }
      texts[j].text = text_.Foreign(shape, *languages_[j], letters_[j]);
      ++count;
    }
    return texts;
  }

  // Draws one shape and uses it for the native text and all translations, so they agree in length
  // and markers. All new rows pass through here, which keeps the row and translation totals right.
  void Emit(int target, const std::string& name, const std::string& attributes, bool duplicable) {
    TTextShape shape = PickShape(rng_);
    std::string native = text_.English(shape);
    int count = 0;
    std::vector<TLangText> texts = Translate(shape, rng_.Chance(0.05), count);
    std::string row = RowXml(name, attributes, native, texts);
    targets_[target] += row;
    ++rows_;
    translations_ += count;
    // written_ and translationsOf_ run in parallel, so that Generate can add the right count for a
    // repeated row. The row is moved last because targets_ needed its text first.
    if (duplicable) {
      written_.push_back(std::move(row));
      translationsOf_.push_back(count);
    }
  }

  void Row(TRowKind kind) {
    // Drawn for resource strings and other names too, which do not use it; skipping it there would
    // shift the draws that follow.
    int form = rng_.Below(forms_);
    std::string formName = FormName(form);
    // Goes into component and resource names, so two calls of Row cannot give the same one;
    // repeated names come from Generate's copies.
    int id = ++serial_;
    switch (kind) {
      case TRowKind::FormWithComponent:
      case TRowKind::FormWithoutComponent: {
        const auto& k = kComponentKinds[rng_.Below(12)];
        std::string component = k[0] + Capitalized(kEnglishWords[rng_.Below(kEnglishWordCount)]) + std::to_string(id);
        std::string name = "Forms." + formName + "." + component + "." + kProperties[rng_.Below(7)];
        std::string attributes = kind == TRowKind::FormWithComponent ? " componentname=\"" + component + "\"" : "";
        attributes += std::string(" componenttype=\"") + k[1] + "\"";
        Emit(FormTarget(), name, attributes, true);
        break;
      }
      case TRowKind::FormCaption:
        // Without its "T" the form's class name serves as the component name: "TfrmOpen1" gives
        // "frmOpen1".
        Emit(FormTarget(), "Forms." + formName + ".Caption",
             " componentname=\"" + formName.substr(1) + "\" componenttype=\"" + formName + "\"", true);
        break;
      case TRowKind::ListItem: {
        const auto& k = kListKinds[rng_.Below(4)];
        std::string component = k[0] + Capitalized(kEnglishWords[rng_.Below(kEnglishWordCount)]) + std::to_string(id);
        // Target and naming are drawn once, before the loop, so that the entries of one list stay
        // together and agree in their attributes.
        int target = FormTarget();
        bool named = rng_.Chance(0.8);
        int items = rng_.Between(2, 6);
        for (int i = 0; i < items && rows_ < options_.rows; ++i) {
          std::string attributes = named ? " componentname=\"" + component + "\"" : "";
          Emit(target, "Forms." + formName + "." + component + ".Items.Strings[" + std::to_string(i) + "]",
               attributes + " componenttype=\"" + k[1] + "\"", true);
        }
        break;
      }
      case TRowKind::Memo: {
        std::string component = "mem" + Capitalized(kEnglishWords[rng_.Below(kEnglishWordCount)]) + std::to_string(id);
        bool named = rng_.Chance(0.7);
        int lines = rng_.Between(2, 8);
        for (int i = 0; i < lines && rows_ < options_.rows; ++i) {
          // Now and then a line is missing: the joined text keeps its place.
          if (i > 0 && rng_.Chance(0.05)) continue;
          std::string attributes = named ? " componentname=\"" + component + "\"" : "";
          // Not duplicable, because a copy would go to PlainTarget and so, with several targets,
          // outside target 0. The first line is never skipped, so a memo has at least one row.
          Emit(0, "Forms." + formName + "." + component + ".Lines.Strings[" + std::to_string(i) + "]",
               attributes + " componenttype=\"TMemo\"", false);
        }
        break;
      }
      case TRowKind::Resource: {
        std::string unit = Capitalized(kEnglishWords[rng_.Below(units_) % kEnglishWordCount]) + "U" +
                           std::to_string(rng_.Below(units_));
        std::string ident = "S" + Capitalized(kEnglishWords[rng_.Below(kEnglishWordCount)]) +
                            Capitalized(kEnglishWords[rng_.Below(kEnglishWordCount)]) + std::to_string(id);
        // The other 10% have a row in the project but no id in the DRC file.
        if (rng_.Chance(0.9)) defines_ += "#define " + unit + "_" + ident + " " + std::to_string(NextResourceId()) + "\n";
        Emit(PlainTarget(), "String." + unit + "." + ident, "", true);
        break;
      }
      case TRowKind::Other:
        Emit(PlainTarget(), "Consts." + Capitalized(kEnglishWords[rng_.Below(kEnglishWordCount)]) + std::to_string(id),
             "", true);
        break;
    }
  }

  // Resource ids count down from 65535, as a compiler hands them out.
  int NextResourceId() {
    // The remainder is taken first, so ids run from 65535 down to 536 and the 65001st starts at
    // 65535 again.
    int id = 65535 - resourceIds_++ % 65000;
    return id;
  }

  const TOptions& options_;
  TRng rng_;
  TTextMaker text_;
  std::vector<const TBenchLanguage*> languages_;
  std::vector<std::vector<std::string>> letters_;
  std::vector<std::string> targets_;
  std::vector<std::string> written_;
  std::vector<int> translationsOf_;
  std::string defines_;
  int forms_ = 0, units_ = 0, rows_ = 0, serial_ = 0, resourceIds_ = 0;
  long long translations_ = 0;
};

[[noreturn]] void Usage(const char* message) {
  std::cerr << "lpj2qdx_projgen: " << message << "\n"
            << "Usage: lpj2qdx_projgen -o OUT.lpj [--drc OUT.drc] [--rows N] [--languages N (1-"
            << BenchLanguages().size() << ")] [--targets N] [--seed N]\n";
  std::exit(1);
}

// Later options override earlier ones of the same name. The two lambdas share i with the loop, so
// reading a value also moves past it.
TOptions ParseArguments(int argc, char** argv) {
  TOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value after " + arg).c_str());
      return argv[++i];
    };
    auto number = [&]() {
      std::string v = value();
      char* end = nullptr;
      long long n = std::strtoll(v.c_str(), &end, 10);
      // Refuses trailing characters, as in "12x", and negative numbers.
      if (!end || *end || n < 0) Usage(("not a number: " + v).c_str());
      return n;
    };
    if (arg == "-o") o.output = value();
    else if (arg == "--drc") o.drc = value();
    else if (arg == "--rows") o.rows = static_cast<int>(number());
    else if (arg == "--languages") o.languages = static_cast<int>(number());
    else if (arg == "--targets") o.targets = static_cast<int>(number());
    else if (arg == "--seed") o.seed = static_cast<uint64_t>(number());
    else Usage(("unknown argument " + arg).c_str());
  }
  if (o.output.empty()) Usage("no output file (-o)");
  // The constructor indexes the language table without a check, so this limit has to hold before a
  // generator is made.
  if (o.languages < 1 || o.languages > static_cast<int>(BenchLanguages().size())) Usage("--languages out of range");
  if (o.targets < 1) Usage("--targets must be at least 1");
  return o;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors that buffering would hide, such as a full disk. The
  // exit code 2 differs from the 1 of a usage error.
  if (!out.flush()) {
    std::cerr << "lpj2qdx_projgen: could not write " << name << "\n";
    std::exit(2);
  }
}

}  // namespace
}  // namespace lpj::bench

int main(int argc, char** argv) {
  using namespace lpj::bench;
  TOptions options = ParseArguments(argc, argv);
  TGenerator generator(options);
  generator.Generate();
  std::string xml = generator.ProjectXml();
  WriteFile(options.output, xml);
  if (!options.drc.empty()) WriteFile(options.drc, generator.DrcText());
  std::cout << "rows=" << generator.Rows() << " languages=" << options.languages << " targets=" << options.targets
            << " translations=" << generator.Translations() << " bytes=" << xml.size() << "\n";
  return 0;
}
