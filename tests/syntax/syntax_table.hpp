#pragma once

// The tables of hard cases of the exact syntaxes: each language's file gives
// SyntaxTest and LeftOpenTest rows of its own.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "removed.hpp"

namespace kezurin::syntax {

struct Case {
    const char* syntax;
    const char* name;
    std::string input;
    std::string expected;
    bool shiftJis = false;
};

class SyntaxTest : public testing::TestWithParam<Case> {};

struct OpenCase {
    const char* syntax;
    std::string input;
    std::optional<OpenConstruct> open;
};

class LeftOpenTest : public testing::TestWithParam<OpenCase> {};

}  // namespace kezurin::syntax
