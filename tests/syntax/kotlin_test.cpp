/*
 * Feeds Kotlin cases to the shared SyntaxTest and LeftOpenTest suites: nesting block comments,
 * string templates, raw strings and the script line.
 */
#include "syntax_table.hpp"

namespace kezurin::syntax {

INSTANTIATE_TEST_SUITE_P(
    Kotlin, SyntaxTest,
    testing::Values(
        Case{"kotlin", "nested block comments", "/* a /* b */ c */ x\n", " x\n"},
        Case{"kotlin", "a path in a comment opens another", "/* /home/user/* */\nval x = 1\n*/ y\n", "\n\n y\n"},
        Case{"kotlin", "strings and comments in templates", "\"${\"}//\" /* a */}//$b\" // c\n", "\"${\"}//\" }//$b\" \n"},
        Case{"kotlin", "raw strings, the last three quotes", "\"\"\"a // ${ \"\\\"\" }\n\"\"\"\" // c\n", "\"\"\"a // ${ \"\\\"\" }\n\"\"\"\" \n"},
        Case{"kotlin", "characters, names in backquotes", "'\"' + '\\'' + `a // b` // c\n", "'\"' + '\\'' + `a // b` \n"},
        Case{"kotlin", "the script line", "#!/usr/bin/env -S kotlin -cp lib/*\n1 // c\n", "#!/usr/bin/env -S kotlin -cp lib/*\n1 \n"},
        Case{"kotlin", "a string ends at a line break, escaped or not", "\"a\\\n// c\n", "\"a\\\n\n"},
        Case{"kotlin", "shift-jis brace is no bracket", "\"${ \x83\x7D }//\" // c\n", "\"${ \x83\x7D }//\" \n", true},
        Case{"kotlin", "shift-jis text", "val 名前 = \"表示//\" /* 説明 /* 入れ子 */ */\n", "val 名前 = \"表示//\" \n", true}));

INSTANTIATE_TEST_SUITE_P(Kotlin, LeftOpenTest, testing::Values(OpenCase{"kotlin", "s = \"${ f(\n/* a /* b */\n", OpenConstruct{"string", 1}}));

}  // namespace kezurin::syntax
