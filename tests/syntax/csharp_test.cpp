/*
 * Runs the C# syntax over a table of hard cases through the shared LanguageTest check. Each input
 * must come out as expected both when removed whole and when removed line by line, and the
 * construct left open at the end must match the case's "what:line" text, or be empty.
 */
#include "language_cases.hpp"

namespace kezurin::syntax {
namespace {

class CSharpTest : public LanguageTest {};
TEST_P(CSharpTest, RemovesWhatTheCompilerSeesAsComments) { Check("csharp"); }

INSTANTIATE_TEST_SUITE_P(
    Traps, CSharpTest,
    testing::Values(
        LanguageCase{"verbatim strings end at a lone quote", "@\"C:\\\"; @\"a\"\"//\"\"b\" /* c */ '\"' // d\n",
                     "@\"C:\\\"; @\"a\"\"//\"\"b\"  '\"' \n"},
        LanguageCase{"holes hold comments and strings, {{ is text",
                     "$\"{x /* c */ + \"//\"}{{//}}\" $@\"{a}\n//\" @$\"\"\"{b}\"\"\" // e\n",
                     "$\"{x  + \"//\"}{{//}}\" $@\"{a}\n//\" @$\"\"\"{b}\"\"\" \n"},
        LanguageCase{"holes nest", "$\"{$\"{\"//\" /* f */}\"}\" // g\n", "$\"{$\"{\"//\" }\"}\" \n"},
        LanguageCase{"raw strings over lines", "x = \"\"\"\"\n  \"\"\" // not\n  \"\"\"\"; // c\n",
                     "x = \"\"\"\"\n  \"\"\" // not\n  \"\"\"\"; \n"},
        LanguageCase{"raw holes open with as many braces", "$$\"\"\"{{ a /* c */ }} {x} //\"\"\" $\"\"\"{\"\"\"}\"\"\"}\"\"\" // d\n",
                     "$$\"\"\"{{ a  }} {x} //\"\"\" $\"\"\"{\"\"\"}\"\"\"}\"\"\" \n"},
        LanguageCase{"format clauses are text", "$\"{d:yyyy//MM}{(a ? \"x\" : \"y\")}\" $@\"{x:a\"\"b}\" // c\n",
                     "$\"{d:yyyy//MM}{(a ? \"x\" : \"y\")}\" $@\"{x:a\"\"b}\" \n"},
        LanguageCase{"directives", "#region Don't // x\n  #if DEBUG // c\n#endregion /* y */\nint i; # region\n",
                     "#region Don't // x\n  #if DEBUG \n#endregion /* y */\nint i; # region\n"},
        LanguageCase{"shift-jis characters", "\"\x95\x5C\" $\"{\"\x83\x7D\"}\" // c\n", "\"\x95\x5C\" $\"{\"\x83\x7D\"}\" \n", true},
        LanguageCase{"open hole", "a;\n$\"{x\n", "a;\n$\"{x\n", false, "interpolated string:2"},
        LanguageCase{"open raw string", "\"\"\"\n/* x */\n", "\"\"\"\n/* x */\n", false, "raw string:1"}));

}  // namespace
}  // namespace kezurin::syntax
