// What the reader says about a design file it refuses, in both languages:
// the English as the command line prints it, the Russian for the window,
// both from the same parts.
#include "design/design_file_error.h"
#include "design/design_file_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Feeds refused design files to LoadDesign and compares the resulting message word for word in two
// languages. Each ErrorCase carries the JSON and both expected sentences; the parameterized test
// loads the JSON once, checks the ready-made error string, then has DesignFileErrorText word the
// returned problem in each language. kHead, kFrames and WithLayout supply valid surroundings, so
// that many cases spell out little beyond the part at fault. A separate test builds errors by
// hand, one for each kind in a numeric range, and looks for the fallback's words.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold
    // nothing but ASCII letters, digits and underscores, or GoogleTest rejects the suite.
    const char* name;
    std::string json;
    std::string english;
    std::string russian;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of ErrorCase. A failure then shows the short name instead of a dump
// of the object's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Leaves the top-level object open after a comma, so the next key can follow directly. It is 51
// bytes long, and the byte positions expected in three of the cases count from there: changing its
// length shifts them all.
const std::string kHead = R"({"format": "quorvel-display-design", "version": 2, )";
// Starts with a comma and closes the top-level object, so it fits only after a complete member. A
// case that writes its own frames must leave it off and close the object itself.
const std::string kFrames = R"(, "frames": [{"text": "1"}]})";

// The layout goes in as raw JSON, neither quoted nor checked, which is what lets a case pass a
// list, an empty object or a key given twice.
std::string WithLayout(const std::string& layout) { return kHead + R"("layout": )" + layout + kFrames; }

class DesignFileErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(DesignFileErrorTest, IsWordedInEnglishAndRussianFromTheSameParts)
{
    const ErrorCase& c = GetParam();
    const DesignOrError loaded = LoadDesign(c.json);
    // A case that unexpectedly loads stops here, since there would be no message left to compare.
    ASSERT_FALSE(loaded.design);
    // Has to be an ASSERT: the lines below dereference the problem.
    ASSERT_TRUE(loaded.problem);
    // The ready-made string and the English worded from the problem are held to the same expected
    // text, so the two routes cannot drift apart.
    EXPECT_EQ(loaded.error, c.english);
    EXPECT_EQ(DesignFileErrorText(*loaded.problem, Language::English), c.english);
    // The Russian is made from the problem alone, so whatever it quotes, such as a key, a bound or
    // a byte position, must have been kept there by the reader.
    EXPECT_EQ(DesignFileErrorText(*loaded.problem, Language::Russian), c.russian);
}

// Byte positions count from 1. For number_out_of_range, 51 bytes of kHead, 10 of the layout key
// and 12 up to the value make 73, so 1e400 starts at byte 74. In text_too_long, byte 98 is the
// opening quote of the long text. In nested_too_deep the brackets start at byte 62; the sixteenth,
// at byte 77, is the seventeenth level because the outer object counts as the first. In not_json
// the input ends after 11 bytes, and the error is placed at byte 12, just past the end.
INSTANTIATE_TEST_SUITE_P(Cases, DesignFileErrorTest, testing::Values(
    ErrorCase{"not_json", "{\"format\": ", "not a design file: it is not valid JSON (at byte 12)",
              "это не файл проекта: в нём не JSON (байт 12)"},
    ErrorCase{"number_out_of_range", kHead + R"("layout": {"drivers": 1e400})" + kFrames,
              "a number is out of range at byte 74", "число вне допустимого (байт 74)"},
    ErrorCase{"text_too_long", kHead + R"("layout": {"drivers": 1}, "frames": [{"text": ")" + std::string(2049, '8') +
                                   "\"}]}",
              "a text is longer than 2048 bytes at byte 98", "текст длиннее 2048 байт (байт 98)"},
    ErrorCase{"nested_too_deep", kHead + R"("layout": )" + std::string(20, '['),
              "lists and objects are nested more than 16 deep at byte 77",
              "списки и объекты вложены глубже 16 уровней (байт 77)"},
    ErrorCase{"not_a_design", R"({"format": "other"})", "not a design file: \"format\" is not \"quorvel-display-design\"",
              "это не файл проекта: \"format\" не \"quorvel-display-design\""},
    ErrorCase{"version_not_whole", R"({"format": "quorvel-display-design", "version": "2"})",
              "version must be a whole number from 1", "version должен быть целым числом от 1"},
    ErrorCase{"newer", R"({"format": "quorvel-display-design", "version": 99})",
              "the file was written by a newer Quorvel (format version 99; this one reads version 3)",
              "файл записан более новой версией Quorvel (версия формата 99, эта читает версию 3)"},
    ErrorCase{"missing_layout", kHead + R"("frames": []})", "layout is missing", "нет layout"},
    // A key twice: the parser would keep the last without a word.
    ErrorCase{"repeated_setting", WithLayout(R"({"drivers": 1, "drivers": 2})"),
              "the key 'layout.drivers' is given twice", "ключ 'layout.drivers' встречается дважды"},
    ErrorCase{"repeated_in_a_frame", kHead + R"("layout": {"drivers": 1}, "frames": [{"text": "1"}, {"text": "2", "text": "3"}]})",
              "the key 'frames[1].text' is given twice", "ключ 'frames[1].text' встречается дважды"},
    ErrorCase{"repeated_at_the_top", R"({"format": "quorvel-display-design", "format": "x"})",
              "the key 'format' is given twice", "ключ 'format' встречается дважды"},
    ErrorCase{"repeated_deep_in_a_list", kHead + R"("layout": {"drivers": 1}, "frames": [{"text": "1", "x": [7, {"a": 1, "a": 2}]}]})",
              "the key 'frames[0].x[1].a' is given twice", "ключ 'frames[0].x[1].a' встречается дважды"},
    ErrorCase{"layout_not_object", WithLayout("[]"), "layout must be an object", "layout должен быть объектом"},
    ErrorCase{"missing_drivers", WithLayout("{}"), "layout.drivers is missing", "нет layout.drivers"},
    ErrorCase{"drivers_out_of_range", WithLayout(R"({"drivers": 65})"),
              "layout.drivers must be a whole number from 1 to 64",
              "layout.drivers должен быть целым числом от 1 до 64"},
    ErrorCase{"chain_not_a_choice", WithLayout(R"({"drivers": 1, "chain": "up\u202e"})"),
              "layout.chain must be \"left\" or \"right\", not \"up<U+202E>\"",
              "layout.chain должен быть \"left\" или \"right\", а не \"up<U+202E>\""},
    ErrorCase{"align_not_text", WithLayout(R"({"drivers": 1, "align": 3})"), "layout.align must be text",
              "layout.align должен быть текстом"},
    ErrorCase{"common_anode_not_flag", WithLayout(R"({"drivers": 1, "common-anode": 1})"),
              "layout.common-anode must be true or false", "layout.common-anode должен быть true или false"},
    ErrorCase{"decode_not_list", WithLayout(R"({"drivers": 1, "decode": "some"})"),
              "layout.decode must be \"none\", \"auto\" or a list of positions",
              "layout.decode должен быть \"none\", \"auto\" или список позиций"},
    ErrorCase{"decode_position", WithLayout(R"({"drivers": 1, "decode": [8]})"),
              "each of layout.decode's positions must be a whole number from 0 to 7",
              "каждая из позиций layout.decode должна быть целым числом от 0 до 7"},
    ErrorCase{"decode_too_many", WithLayout(R"({"drivers": 1, "per-driver": 2, "decode": [0, 1, 1]})"),
              "layout.decode lists more positions than the display's 2",
              "в layout.decode позиций больше, чем разрядов у индикатора (2)"},
    ErrorCase{"wiring", WithLayout(R"({"drivers": 1, "wiring": "abc"})"),
              "layout.wiring \"abc\" is not max7219, gfedcba or 8 letters, each of P and A-G once",
              "layout.wiring \"abc\" — не разводка: max7219, gfedcba или 8 букв, каждая из P и A-G по разу"},
    ErrorCase{"module_type", WithLayout(R"({"drivers": 1, "matrix": "fc17"})"),
              "layout.matrix \"fc17\" is not a module type (generic, fc16, parola, icstation, or dr?cr?rr? with 0 or "
              "1 for each ?)",
              "layout.matrix \"fc17\" — не тип модуля (generic, fc16, parola, icstation или dr?cr?rr?, где каждый ? "
              "— 0 или 1)"},
    ErrorCase{"rows_divide_drivers", WithLayout(R"({"drivers": 3, "matrix": "fc16", "rows": 2})"),
              "layout.rows (2) must divide layout.drivers (3)", "layout.drivers (3) должно делиться на layout.rows (2)"},
    ErrorCase{"colour", kHead + R"("layout": {"drivers": 1}, "colour": "pink")" + kFrames,
              "colour must be \"red\", \"green\", \"amber\", \"blue\" or \"white\", not \"pink\"",
              "colour должен быть \"red\", \"green\", \"amber\", \"blue\" или \"white\", а не \"pink\""},
    ErrorCase{"frames_empty", kHead + R"("layout": {"drivers": 1}, "frames": []})",
              "frames must be a list of at least one frame", "frames должен быть списком хотя бы из одного кадра"},
    ErrorCase{"frame_not_object", kHead + R"("layout": {"drivers": 1}, "frames": [1]})",
              "frames[0] must be an object", "frames[0] должен быть объектом"},
    ErrorCase{"scrolling_not_flag", kHead + R"("layout": {"drivers": 4, "matrix": "fc16"}, "frames": [{"scrolling": 1}]})",
              "frames[0].scrolling must be true or false", "frames[0].scrolling должен быть true или false"},
    ErrorCase{"custom_digits_not_list", kHead + R"("layout": {"drivers": 1}, "frames": [{"custom-digits": 1}]})",
              "frames[0].custom-digits must be a list", "frames[0].custom-digits должен быть списком"},
    ErrorCase{"custom_digit_position_missing",
              kHead + R"("layout": {"drivers": 1}, "frames": [{"custom-digits": [{"pattern": 1}]}]})",
              "frames[0].custom-digits[0].position is missing", "нет frames[0].custom-digits[0].position"},
    ErrorCase{"pixel_rows", kHead + R"("layout": {"drivers": 1, "matrix": "fc16"}, "frames": [{"pixels": 1}]})",
              "frames[0].pixels must be a list of at most 8 rows", "frames[0].pixels должен быть списком не длиннее 8 строк"},
    ErrorCase{"pixel_character",
              kHead + R"("layout": {"drivers": 1, "matrix": "fc16"}, "frames": [{"pixels": ["#\n"]}]})",
              "frames[0].pixels[0] has '\\n' at column 1; a row is at most 8 of '#' (lit), '.' (dark) and ' ' (the "
              "text's)",
              "в frames[0].pixels[0] '\\n' в столбце 1; в строке не больше 8 знаков '#' (горит), '.' (погашен) и ' ' "
              "(как в тексте)"},
    ErrorCase{"pixel_columns",
              kHead + R"("layout": {"drivers": 1, "matrix": "fc16"}, "frames": [{"pixels": ["#########"]}]})",
              "frames[0].pixels[0] has 9 columns; a row is at most 8 of '#' (lit), '.' (dark) and ' ' (the text's)",
              "в frames[0].pixels[0] столбцов 9; в строке не больше 8 знаков '#' (горит), '.' (погашен) и ' ' (как в "
              "тексте)"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Every kind has its words in both languages, none left to the fallback.
TEST(DesignFileErrorWordsTest, EveryKindIsWordedInBothLanguages)
{
    // Walks the kinds by number, from 0 up to the bound named here. A kind declared after that one
    // is not visited until the bound is moved to it.
    for (int kind = 0; kind <= static_cast<int>(DesignFileError::Kind::PlaysTooManyFrames); ++kind) {
        // Only the kind, the key and, below, the high bound are filled in; the other parts keep
        // their defaults, so each wording must cope with those.
        DesignFileError error{.kind = static_cast<DesignFileError::Kind>(kind), .key = "k"};
        error.high = 2;
        for (const Language language : {Language::English, Language::Russian}) {
            const std::string text = DesignFileErrorText(error, language);
            // The kind is reported as its number, which is its place in the enum when counted from
            // 0.
            EXPECT_FALSE(text.empty()) << kind;
            // Both marker words are searched for in both languages, so a Russian sentence that
            // fell back to English is caught as well. It also means that no proper wording may
            // contain either word.
            EXPECT_EQ(text.find("unexpected"), std::string::npos) << kind;
            EXPECT_EQ(text.find("непредвиденная"), std::string::npos) << kind;
        }
    }
}

}  // namespace
}  // namespace quorvel
