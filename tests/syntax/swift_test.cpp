/*
 * Checks Swift comment removal against a table of hard cases in the same LanguageCase form.
 * SwiftTest hands every row to Check under the syntax name "swift", where comment markers must
 * survive inside strings, interpolations, raw strings and regular expressions.
 */
#include "language_cases.hpp"

namespace kezurin::syntax {
namespace {

class SwiftTest : public LanguageTest {};
TEST_P(SwiftTest, RemovesWhatTheCompilerSeesAsComments) { Check("swift"); }

INSTANTIATE_TEST_SUITE_P(
    Traps, SwiftTest,
    testing::Values(
        LanguageCase{"nested block comments", "a /* x /* y */ z */b\n", "a b\n"},
        LanguageCase{"interpolation nests strings", "\"x \\(\"y // \\(\"z\")\" /* q */) w\" // c\n",
                     "\"x \\(\"y // \\(\"z\")\" ) w\" \n"},
        LanguageCase{"multi-line strings", "\"\"\"\n  // \"\" \\(x /* c */)\n  \"\"\" // d\n", "\"\"\"\n  // \"\" \\(x )\n  \"\"\" \n"},
        LanguageCase{"raw strings", "#\"\\(a) // \\\"#, \\#(b /* c */)\"# ##\"a\"#\"## #\"\"\"#//\"# // d\n",
                     "#\"\\(a) // \\\"#, \\#(b )\"# ##\"a\"#\"## #\"\"\"#\n"},
        LanguageCase{"regular expressions", "#/a//b/# #/\n // c\n/# /\\/*/ /[/]/ // d\n", "#/a//b/# #/\n // c\n/# /\\/*/ /[/]/ \n"},
        LanguageCase{"division", "a / b / c // d\nx.map { $0 /2 } // e\nf(a, / b) // g\n",
                     "a / b / c \nx.map { $0 /2 } \nf(a, / b) \n"},
        LanguageCase{"regex after a keyword or operator", "return /\"/ // c\nx = try? / y/ // d\n",
                     "return /\"/ \nx = try? / y/ \n"},
        LanguageCase{"no regex after func", "func /(a: Int) // c\n", "func /(a: Int) \n"},
        LanguageCase{"an unclosed regex is an operator", "x = / \"//\" // c\n", "x = / \"//\" \n"},
        LanguageCase{"a shebang", "#!/usr/bin/env swift /*\nx // c\n", "#!/usr/bin/env swift /*\nx \n"},
        LanguageCase{"shift-jis characters", "\"\x95\x5C\" #\"\x95\x5C\"# // c\n", "\"\x95\x5C\" #\"\x95\x5C\"# \n", true},
        LanguageCase{"open interpolation", "x\n\"a \\(b\n", "x\n\"a \\(b\n", false, "string:2"},
        LanguageCase{"open regex", "#/\n//\n", "#/\n//\n", false, "regular expression:1"}));

}  // namespace
}  // namespace kezurin::syntax
