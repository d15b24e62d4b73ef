/*
 * Supplies the alphabets from which the project generator makes up foreign words, and cuts them
 * into single characters. Each table entry joins a language code, its letters, whether words are
 * spaced, and its full stop. The generator takes the first N entries, splits their letters once
 * and then draws from the pieces with equal chance, so a letter written twice comes up twice as
 * often.
 */
#include "projgen_languages.h"

namespace lpj::bench {
namespace {

// Latin letters weighted towards the plain ones, with the language's own
// diacritics appended (repeated so that they are frequent, as in real text).
#define LATIN "abcdefghijklmnopqrstuvwxyzaeiouaeiourstnl"

// Common characters first, then words from program menus; order has no effect on the odds, just on
// which character a given draw picks.
constexpr std::string_view kCjkSimplified =
    "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行学法"
    "所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四"
    "日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代"
    "想已通并提直题程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别手角期根论运农指"
    "文件打开保存关闭打印发票客户帐户设置删除添加搜索确认取消退出帮助";
constexpr std::string_view kCjkTraditional =
    "的一是在不了有和人這中大為上個國我以要他時來用們生到作地於出就分對成會可主發年動同工也能下過子說產種面而方後多定行學法"
    "所民得經十三之進著等部度家電力裡如水化高自二理起小物現實加量都兩體制機當使點從業本去把性好應開它合還因由其些然前外天政四"
    "日那社義事平形相全表間樣與關各重新線內數正心反你明看原又麼利比或但質氣第向道命此變條只沒結解問意建月公無系軍很情者最立代"
    "檔案開啟儲存關閉列印發票客戶帳戶設定刪除新增搜尋確認取消結束說明";
constexpr std::string_view kJapanese =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだでどばびぶべぼ"
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワンガギグゲゴデドバビブベボー"
    "日本語文字設定表示保存開閉編集削除追加検索確認取消終了印刷送信受信名前番号住所電話時間年月請求書選択一覧新規作成読込";
constexpr std::string_view kKorean =
    "이가는을를에의다고하서지한것도로으기사그리나만수어대와있정시자아해부보일문주전게여제인면파일열기저장닫기인쇄설정삭제추가검색"
    "확인취소종료도움말고객계정청구서";
// Vowel signs and tone marks are code points of their own here and are drawn like consonants, so
// the words are not well-formed Thai.
constexpr std::string_view kThai =
    "กขคงจฉชซญดตถทนบปผพฟมยรลวศษสหอฮกนมยรลวงดบะาำิีึืุูเแโใไ่้าีเนรก";

// Order matters: a request for 12 languages ends at cs_CZ, and moving an entry changes the output
// for the same arguments. LATIN is a macro so that it can join the literal after it. For German
// this gives 41 + 7 = 48 letters, with "a" at 3 in 48 and "z" at 1 in 48.
const std::vector<TBenchLanguage> kLanguages = {
    {"de_DE", LATIN "äöüßäöü", TWordStyle::Spaced, "."},
    {"ru_RU", "абвгдеёжзийклмнопрстуфхцчшщъыьэюяаеиоунрст", TWordStyle::Spaced, "."},
    {"ja_JP", kJapanese, TWordStyle::Unspaced, "。"},
    {"ar_SA", "ابتثجحخدذرسشصضطظعغفقكلمنهويالمنوي", TWordStyle::Spaced, "."},
    {"fr_FR", LATIN "éèêàçùâîôœëéèà", TWordStyle::Spaced, "."},
    {"el_GR", "αβγδεζηθικλμνξοπρστυφχψωάέήίόύώαεηιοτ", TWordStyle::Spaced, "."},
    {"zh_CN", kCjkSimplified, TWordStyle::Unspaced, "。"},
    {"he_IL", "אבגדהוזחטיכלמנסעפצקרשתםןףךץויהאל", TWordStyle::Spaced, "."},
    {"pl_PL", LATIN "ąćęłńóśźżąęłó", TWordStyle::Spaced, "."},
    {"th_TH", kThai, TWordStyle::Unspaced, " "},
    {"ko_KR", kKorean, TWordStyle::Spaced, "."},
    {"cs_CZ", LATIN "áčďéěíňóřšťúůýžáéíě", TWordStyle::Spaced, "."},
    {"es_ES", LATIN "áéíóúñüáéó", TWordStyle::Spaced, "."},
    {"it_IT", LATIN "àèéìòùàè", TWordStyle::Spaced, "."},
    {"pt_BR", LATIN "ãõáâêçéíóúãç", TWordStyle::Spaced, "."},
    {"uk_UA", "абвгґдеєжзиіїйклмнопрстуфхцчшщьюяаеиіоунр", TWordStyle::Spaced, "."},
    {"nl_NL", LATIN "ëïéè", TWordStyle::Spaced, "."},
    {"tr_TR", LATIN "çğıöşüığş", TWordStyle::Spaced, "."},
    {"sv_SE", LATIN "åäöåäö", TWordStyle::Spaced, "."},
    {"hu_HU", LATIN "áéíóöőúüűáéő", TWordStyle::Spaced, "."},
    {"zh_TW", kCjkTraditional, TWordStyle::Unspaced, "。"},
    {"bg_BG", "абвгдежзийклмнопрстуфхцчшщъьюяаеиоунрст", TWordStyle::Spaced, "."},
    {"ro_RO", LATIN "ăâîșțăș", TWordStyle::Spaced, "."},
    {"da_DK", LATIN "æøåæøå", TWordStyle::Spaced, "."},
    {"fi_FI", LATIN "äöäöäö", TWordStyle::Spaced, "."},
    {"sk_SK", LATIN "áäčďéíĺľňóôŕšťúýž", TWordStyle::Spaced, "."},
    {"vi_VN", LATIN "ăâđêôơưàảãáạằắầấèẻẽéẹềếìỉĩíịòỏõóọồốờớùủũúụừứỳỷỹýỵ", TWordStyle::Spaced, "."},
    {"no_NO", LATIN "æøå", TWordStyle::Spaced, "."},
    {"fa_IR", "ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیای", TWordStyle::Spaced, "."},
    {"hr_HR", LATIN "čćđšž", TWordStyle::Spaced, "."},
    {"lt_LT", LATIN "ąčęėįšųūž", TWordStyle::Spaced, "."},
    {"lv_LV", LATIN "āčēģīķļņšūž", TWordStyle::Spaced, "."},
    {"et_EE", LATIN "äõöüšž", TWordStyle::Spaced, "."},
    {"sl_SI", LATIN "čšž", TWordStyle::Spaced, "."},
    {"mk_MK", "абвгдѓежзѕијклљмнњопрстќуфхцчџшаеиоу", TWordStyle::Spaced, "."},
    {"is_IS", LATIN "áðéíóúýþæö", TWordStyle::Spaced, "."},
    {"ca_ES", LATIN "àçèéíïòóúü", TWordStyle::Spaced, "."},
    {"id_ID", LATIN, TWordStyle::Spaced, "."},
    {"be_BY", "абвгдеёжзійклмнопрстуўфхцчшыьэюяаеіоу", TWordStyle::Spaced, "."},
    {"sq_AL", LATIN "çëçë", TWordStyle::Spaced, "."},
};

#undef LATIN

}  // namespace

// Callers may keep pointers to the entries, as the table is constant and lives as long as the
// program.
const std::vector<TBenchLanguage>& BenchLanguages() { return kLanguages; }

// Expects valid UTF-8 and does not check it. Empty input gives an empty list.
std::vector<std::string> SplitCodePoints(std::string_view utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length: "a" is below 0x80 and takes 1, "ä" starts with 0xC3 and
    // takes 2, "的" starts with 0xE7 and takes 3.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.emplace_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace lpj::bench
