/*
 * Helpers for a language's table of hard cases. ExpectRemoval checks a TableCase removed whole and
 * cut after every line break, and ExpectLeftOpen checks the construct an OpenAtEnd input leaves
 * open. PrintName turns a row's name into a test name.
 */
#pragma once

// The checks behind each language's table of hard cases: the removal whole
// and line by line, and the construct reported open at the end.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "removed.hpp"

namespace kezurin::syntax {

struct TableCase {
    const char* syntax;
    const char* name;
    std::string input;
    std::string expected;
    bool shiftJis = false;
};

inline void ExpectRemoval(const TableCase& c) {
    const MakeRemoval make = FindSyntax(c.syntax)->make;
    const CodePage codePage = c.shiftJis ? kShiftJis : CodePage{};
    EXPECT_EQ(Removed(make, c.input, codePage), c.expected);
    EXPECT_EQ(RemovedInParts(make, c.input, codePage, ~std::uint64_t{0}), c.expected) << "line by line";
}

struct OpenAtEnd {
    const char* syntax;
    std::string input;
    std::optional<OpenConstruct> open;
};

// The input goes in as one piece under the default code page. The input is printed when the open
// and closed states differ.
inline void ExpectLeftOpen(const OpenAtEnd& c) {
    std::optional<OpenConstruct> open;
    RemovedInParts(FindSyntax(c.syntax)->make, c.input, CodePage{}, 0, nullptr, &open);
    ASSERT_EQ(open.has_value(), c.open.has_value()) << c.input;
    if (!open) return;
    EXPECT_EQ(open->what, c.open->what);
    EXPECT_EQ(open->line, c.open->line);
}

// Test names may hold only letters, digits and underscores, so each other byte becomes '_':
// "shift-jis text" gives "shift_jis_text". The cast to unsigned char keeps bytes of multibyte
// names valid for isalnum.
inline std::string PrintName(const testing::TestParamInfo<TableCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != 0; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

}  // namespace kezurin::syntax
