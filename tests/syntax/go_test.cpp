#include "table.hpp"

namespace kezurin::syntax {
namespace {

class GoTest : public testing::TestWithParam<TableCase> {};
TEST_P(GoTest, RemovesWhatGoSeesAsComments) { ExpectRemoval(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Traps, GoTest,
    testing::Values(
        TableCase{"go", "raw strings over lines hold comments", "x := `a // b\n/* c */ \\` // d\n",
                  "x := `a // b\n/* c */ \\` \n"},
        TableCase{"go", "escaped quotes", "s := \"\\\"//\" // c\n", "s := \"\\\"//\" \n"},
        TableCase{"go", "runes", "'\\'' + '\"' /* c */ + '`'\n", "'\\'' + '\"'  + '`'\n"},
        TableCase{"go", "a string ends at a line break, escaped or not", "\"a\\\r\n// c\r\n", "\"a\\\r\n\r\n"},
        TableCase{"go", "block comments over lines", "a /* b\n c */ d\n", "a \n d\n"},
        TableCase{"go", "shift-jis da: its backquote is no close", "`\x83\x60 // c` // d\n", "`\x83\x60 // c` \n", true},
        TableCase{"go", "utf-8: the backquote closes", "`\x83\x60 // c` // d\n", "`\x83\x60 \n"},
        TableCase{"go", "shift-jis text", "表 := \"表示//\" // 説明\n", "表 := \"表示//\" \n", true}),
    PrintName);

class GoOpenTest : public testing::TestWithParam<OpenAtEnd> {};
TEST_P(GoOpenTest, NamesTheOutermostConstructAndItsLine) { ExpectLeftOpen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Inputs, GoOpenTest,
                         testing::Values(OpenAtEnd{"go", "x\n`abc\n", OpenConstruct{"raw string", 2}},
                                         OpenAtEnd{"go", "\"abc\\\n", std::nullopt}));

}  // namespace
}  // namespace kezurin::syntax
