#pragma once

// --syntax java: strings, character literals and text blocks """...""" over
// lines, with every Unicode escape \uXXXX (any number of u) read as javac
// reads it, before anything else: // \u000a int x; declares x, \u002a\u002f
// ends a block comment and \u0022 opens a string. A backslash after an odd
// run of backslashes starts none (\\u0022 is a backslash and "u0022"); javac
// alone also counts a \u005c right before such a run, which no code writes.
// The output keeps the escapes as they are written.

#include <array>
#include <cstdint>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

struct JavaLexer final : Lexer<JavaLexer> {
    using Lexer::Lexer;

    static constexpr char kTranslationByte = '\\';
    static constexpr bool kOddBackslashRunsTranslateNot = true;  // what Read does, for the reference
    // Only a text block takes a line break after a backslash; elsewhere the break ends the literal.
    static constexpr std::array kLiterals{
        LiteralForm{.name = "text block", .open = "\"\"\"", .close = "\"\"\"", .escape = '\\', .multiline = true},
        LiteralForm{.name = "string", .open = "\"", .close = "\"", .escape = '\\', .escapesBreak = false},
        LiteralForm{.name = "character literal", .open = "'", .close = "'", .escape = '\\', .escapesBreak = false},
    };
    static constexpr std::string_view kSecondBytesThatMatter = "\\";

    // What \u...uXXXX at `at` stands for (beyond ASCII, a letter stands in);
    // a backslash of its own where no such escape starts there.
    static Char TranslateAt(std::string_view text, std::size_t at);

    Char Read(std::size_t at) const {
        if (text_[at] != '\\') return {text_[at], 1};
        if (at > 0 && text_[at - 1] == '\\' && AfterOddRun(at)) return {'\\', 1};
        return TranslateAt(text_, at);
    }

private:
    bool AfterOddRun(std::size_t at) const;

    // The run of backslashes measured last, [runStart_, runEnd_) on line
    // runLine_: reading along a long run costs no more than the run.
    mutable std::uint64_t runLine_ = 0;
    mutable std::size_t runStart_ = 0;
    mutable std::size_t runEnd_ = 0;
};

}  // namespace kezurin::syntax
