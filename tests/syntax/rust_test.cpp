/*
 * Checks Rust comment removal against a table of hard cases. Each LanguageCase gives a name, an
 * input, the text expected after removal, whether the input is read as Shift-JIS, and for some
 * rows a text pairing a construct with a line. RustTest hands every row to Check under the syntax
 * name "rust".
 */
#include "language_cases.hpp"

namespace kezurin::syntax {
namespace {

class RustTest : public LanguageTest {};
TEST_P(RustTest, RemovesWhatRustcSeesAsComments) { Check("rust"); }

INSTANTIATE_TEST_SUITE_P(
    Traps, RustTest,
    testing::Values(
        LanguageCase{"nested block comments", "a /* x /* y */ z */b /*/ */c\n", "a b c\n"},
        LanguageCase{"doc comments are comments", "/// d\n//! e\nx/** f */y /*! g */\n", "\n\nx y \n"},
        LanguageCase{"raw strings with any number of #", "r#\"a\"// \"#; br##\"x\"#//\"##; cr\"//\" // c\n",
                     "r#\"a\"// \"#; br##\"x\"#//\"##; cr\"//\" \n"},
        LanguageCase{"a quote in a character, a lifetime, a label",
                     "let c = '\"'; fn f<'a>(s: &'a str) /* x */ {} 'outer: loop {} // y\n",
                     "let c = '\"'; fn f<'a>(s: &'a str)  {} 'outer: loop {} \n"},
        LanguageCase{"escaped and long characters, bytes", "'\\'' '\\u{1F600}' b'\\'' b'\"' 'static // c\n",
                     "'\\'' '\\u{1F600}' b'\\'' b'\"' 'static \n"},
        LanguageCase{"strings run over lines", "\"a\n// b\" b\"\\\"//\" // c\n", "\"a\n// b\" b\"\\\"//\" \n"},
        LanguageCase{"a suffix is no raw prefix", "\"x\"r\"\\\"//\" xr\"\\\"//\" // c\n", "\"x\"r\"\\\"//\" xr\"\\\"//\" \n"},
        LanguageCase{"shift-jis so ends the string", "\"\x95\x5C\" '\x95\x5C' // c\n", "\"\x95\x5C\" '\x95\x5C' \n", true},
        LanguageCase{"utf-8 backslash escapes", "\"\x95\x5C\" // c\n", "\"\x95\x5C\" // c\n", false, "string:1"},
        LanguageCase{"shift-jis lifetime", "fn f<'\x93\x5C>() {} // c\n", "fn f<'\x93\x5C>() {} \n", true},
        LanguageCase{"open nested comment", "x\n/* a /* b */\n", "x\n\n", false, "block comment:2"},
        LanguageCase{"open raw string", "r##\"x\"#\n", "r##\"x\"#\n", false, "raw string:1"}));

}  // namespace
}  // namespace kezurin::syntax
