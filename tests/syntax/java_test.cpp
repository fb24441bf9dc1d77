/*
 * Feeds Java cases to the shared SyntaxTest and LeftOpenTest suites, covering the unicode escapes
 * that Java translates before reading comments and strings.
 */
#include "syntax_table.hpp"

namespace kezurin::syntax {

INSTANTIATE_TEST_SUITE_P(
    Java, SyntaxTest,
    testing::Values(
        Case{"java", "escaped line break ends a line comment", "// \\u000a int x;\n", "\\u000a int x;\n"},
        Case{"java", "escaped star slash ends a block comment", "/* a \\u002a\\u002f int y; /* b */\n", " int y; \n"},
        Case{"java", "escaped quotes, any number of u", "\\u0022//\\uuu0022 // c\n", "\\u0022//\\uuu0022 \n"},
        Case{"java", "odd and even runs of backslashes", "/* \\\\u002a/ */ a /* \\\\\\u002a/ b\n", " a  b\n"},
        Case{"java", "an escaped backslash escapes the quote", "\"\\u005c\" // c\" // d\n", "\"\\u005c\" // c\" \n"},
        Case{"java", "text blocks, characters", "\"\"\"\n// \\\"\"\" /**/ \"\"\" + '\"' + '\\'' // c\n", "\"\"\"\n// \\\"\"\" /**/ \"\"\" + '\"' + '\\'' \n"},
        Case{"java", "a string ends at a line break, escaped or not", "\"a\\\n// c\n\"b\\u000a// d\n", "\"a\\\n\n\"b\\u000a\n"},
        Case{"java", "shift-jis so: a raw backslash", "\"\x83\x5C\\u0022\" // c\n", "\"\x83\x5C\\u0022\" // c\n", true},
        Case{"java", "utf-8: the same bytes hide the escape", "\"\x83\x5C\\u0022\" // c\n", "\"\x83\x5C\\u0022\" \n"},
        Case{"java", "shift-jis text", "String 名前 = \"表示//\"; /* 説明 */\n", "String 名前 = \"表示//\"; \n", true}));

INSTANTIATE_TEST_SUITE_P(Java, LeftOpenTest, testing::Values(OpenCase{"java", "x;\ns = \"\"\"\n", OpenConstruct{"text block", 2}}));

}  // namespace kezurin::syntax
