/*
 * Feeds Go cases to the shared SyntaxTest suite.
 */
#include "syntax_table.hpp"

namespace kezurin::syntax {

// Backquoted strings span lines and keep comment markers as text, while quoted strings end at a
// line break even after a backslash. The two backquote rows share their input and differ only in
// the code page flag.
INSTANTIATE_TEST_SUITE_P(
    Go, SyntaxTest,
    testing::Values(
        Case{"go", "raw strings over lines hold comments", "`a // b\n/* c */ \\` // d\n", "`a // b\n/* c */ \\` \n"},
        Case{"go", "escaped quotes, runes", "\"\\\"//\" + '\\'' + '\"' /* c */ + '`'\n", "\"\\\"//\" + '\\'' + '\"'  + '`'\n"},
        Case{"go", "a string ends at a line break, escaped or not", "\"a\\\r\n// c\r\n", "\"a\\\r\n\r\n"},
        Case{"go", "shift-jis da: its backquote is no close", "`\x83\x60 // c` // d\n", "`\x83\x60 // c` \n", true},
        Case{"go", "utf-8: the backquote closes", "`\x83\x60 // c` // d\n", "`\x83\x60 \n"},
        Case{"go", "shift-jis text", "表 := \"表示//\" // 説明\n", "表 := \"表示//\" \n", true}));

}  // namespace kezurin::syntax
