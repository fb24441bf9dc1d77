#include "table.hpp"

namespace kezurin::syntax {
namespace {

class JavaTest : public testing::TestWithParam<TableCase> {};
TEST_P(JavaTest, RemovesWhatJavacSeesAsComments) { ExpectRemoval(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Traps, JavaTest,
    testing::Values(
        TableCase{"java", "escaped line break ends a line comment", "// \\u000a int x;\n", "\\u000a int x;\n"},
        TableCase{"java", "escaped star slash ends a block comment", "/* a \\u002a\\u002f int y; /* b */\n", " int y; \n"},
        TableCase{"java", "escaped quotes make a string", "\\u0022//\\u0022 // c\n", "\\u0022//\\u0022 \n"},
        TableCase{"java", "any number of u", "\\uuuu002f\\u002F c\nx\n", "\nx\n"},
        TableCase{"java", "an odd run of backslashes hides the escape", "/* \\\\u002a/ x */ y\n", " y\n"},
        TableCase{"java", "an even run does not", "/* \\\\\\u002a/ x */ y\n", " x */ y\n"},
        TableCase{"java", "an escaped backslash escapes the quote", "\"\\u005c\" // c\" // d\n", "\"\\u005c\" // c\" \n"},
        TableCase{"java", "text blocks over lines", "s = \"\"\"\n  // a \\\"\"\" /* b */\n  \"\"\"; // c\n",
                  "s = \"\"\"\n  // a \\\"\"\" /* b */\n  \"\"\"; \n"},
        TableCase{"java", "characters", "'\"' + '\\'' // c\n", "'\"' + '\\'' \n"},
        TableCase{"java", "a string ends at a line break, escaped or not", "\"a\\\n// c\n\"b\\u000a// d\n",
                  "\"a\\\n\n\"b\\u000a\n"},
        TableCase{"java", "a broken escape is read as written", "\"\\u00\" // c\n", "\"\\u00\" \n"},
        TableCase{"java", "tokens kept apart", "a/**/b\\u002f**\\u002fc\n", "a b c\n"},
        TableCase{"java", "shift-jis so: the escape after it opens a string", "\"\x83\x5C\\u0022\" // c\n",
                  "\"\x83\x5C\\u0022\" // c\n", true},
        TableCase{"java", "utf-8: the same bytes hide the escape", "\"\x83\x5C\\u0022\" // c\n", "\"\x83\x5C\\u0022\" \n"},
        TableCase{"java", "shift-jis text", "String 名前 = \"表示//\"; /* 説明 */\n", "String 名前 = \"表示//\"; \n",
                  true}),
    PrintName);

class JavaOpenTest : public testing::TestWithParam<OpenAtEnd> {};
TEST_P(JavaOpenTest, NamesTheOutermostConstructAndItsLine) { ExpectLeftOpen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Inputs, JavaOpenTest,
                         testing::Values(OpenAtEnd{"java", "x;\ns = \"\"\"\n", OpenConstruct{"text block", 2}},
                                         OpenAtEnd{"java", "/* \\\\u002a/\n", OpenConstruct{"block comment", 1}},
                                         OpenAtEnd{"java", "\"\\u005c\"\n", std::nullopt}));

}  // namespace
}  // namespace kezurin::syntax
