#pragma once

// --syntax go: interpreted strings "..." and rune literals '...', which end
// at a line break, escaped or not, and raw strings `...` in backquotes, which
// run over lines and hold // and /* as they are.

#include <array>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

struct GoLexer final : Lexer<GoLexer> {
    using Lexer::Lexer;

    static constexpr std::array kLiterals{
        LiteralForm{.name = "raw string", .open = "`", .close = "`", .multiline = true},
        LiteralForm{.name = "string", .open = "\"", .close = "\"", .escape = '\\', .escapesBreak = false},
        LiteralForm{.name = "rune literal", .open = "'", .close = "'", .escape = '\\', .escapesBreak = false},
    };
    static constexpr std::string_view kSecondBytesThatMatter = "\\`";
};

}  // namespace kezurin::syntax
