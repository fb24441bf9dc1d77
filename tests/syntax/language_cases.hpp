#pragma once

// A language's table of hard cases: each removed whole and line by line, and
// the construct it leaves open at the end ("what:line"), if any.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "removed.hpp"

namespace kezurin::syntax {

struct LanguageCase {
    const char* name;
    std::string input;
    std::string expected;
    bool shiftJis = false;
    std::string open{};
};

class LanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    void Check(std::string_view syntax) const {
        const LanguageCase& c = GetParam();
        const MakeRemoval make = FindSyntax(syntax)->make;
        const CodePage codePage = c.shiftJis ? kShiftJis : CodePage{};
        std::optional<OpenConstruct> open;
        EXPECT_EQ(RemovedInParts(make, c.input, codePage, 0, nullptr, &open), c.expected) << c.name;
        EXPECT_EQ(RemovedInParts(make, c.input, codePage, ~std::uint64_t{0}), c.expected) << c.name << ", line by line";
        EXPECT_EQ(open ? std::string(open->what) + ":" + std::to_string(open->line) : "", c.open) << c.name;
    }
};

}  // namespace kezurin::syntax
