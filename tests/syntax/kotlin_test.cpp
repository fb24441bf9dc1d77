#include "table.hpp"

namespace kezurin::syntax {
namespace {

class KotlinTest : public testing::TestWithParam<TableCase> {};
TEST_P(KotlinTest, RemovesWhatKotlincSeesAsComments) { ExpectRemoval(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Traps, KotlinTest,
    testing::Values(
        TableCase{"kotlin", "nested block comments", "/* a /* b */ c */ x\n", " x\n"},
        TableCase{"kotlin", "a path in a comment opens another", "/* in /home/user/* */\nval x = 1\n*/ val y = 2\n",
                  "\n\n val y = 2\n"},
        TableCase{"kotlin", "strings in templates in strings", "\"${\"}//\"}//\" // c\n", "\"${\"}//\"}//\" \n"},
        TableCase{"kotlin", "comments in templates", "\"${ a /* b */ + f { it } // c\n}\" // d\n",
                  "\"${ a  + f { it } \n}\" \n"},
        TableCase{"kotlin", "raw strings with templates over lines", "\"\"\"a // ${ \"\\\"\" }\n/* b */\"\"\" // c\n",
                  "\"\"\"a // ${ \"\\\"\" }\n/* b */\"\"\" \n"},
        TableCase{"kotlin", "a raw string ends with the last three quotes", "\"\"\"a\"\"\"\" // c\n", "\"\"\"a\"\"\"\" \n"},
        TableCase{"kotlin", "dollar names hold nothing", "\"$a // $b\" // c\n", "\"$a // $b\" \n"},
        TableCase{"kotlin", "characters", "'\"' + '\\'' /* c */\n", "'\"' + '\\'' \n"},
        TableCase{"kotlin", "names in backquotes", "fun `a // b`() {} // c\n", "fun `a // b`() {} \n"},
        TableCase{"kotlin", "the script line", "#!/usr/bin/env -S kotlin -cp lib/*\nprintln(1) // c\n",
                  "#!/usr/bin/env -S kotlin -cp lib/*\nprintln(1) \n"},
        TableCase{"kotlin", "a string ends at a line break, escaped or not", "\"a\\\n// c\n", "\"a\\\n\n"},
        TableCase{"kotlin", "shift-jis so closes the string", "\"\x83\x5C\" // c\n", "\"\x83\x5C\" \n", true},
        TableCase{"kotlin", "shift-jis brace is no bracket", "\"${ \x83\x7D }//\" // c\n", "\"${ \x83\x7D }//\" \n", true},
        TableCase{"kotlin", "shift-jis text", "val 名前 = \"表示//\" /* 説明 /* 入れ子 */ */\n",
                  "val 名前 = \"表示//\" \n", true}),
    PrintName);

class KotlinOpenTest : public testing::TestWithParam<OpenAtEnd> {};
TEST_P(KotlinOpenTest, NamesTheOutermostConstructAndItsLine) { ExpectLeftOpen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Inputs, KotlinOpenTest,
                         testing::Values(OpenAtEnd{"kotlin", "x\n/* a /* b */\n", OpenConstruct{"block comment", 2}},
                                         OpenAtEnd{"kotlin", "s = \"${ f(\n\"\"\"\n", OpenConstruct{"string", 1}},
                                         OpenAtEnd{"kotlin", "`a\n", std::nullopt}));

}  // namespace
}  // namespace kezurin::syntax
