#pragma once

// --syntax kotlin: block comments nest (/* a /* b */ c */ is one comment, and
// a path like /home/user/* inside one opens another, as the compiler reads
// it); strings "..." and raw strings """...""" (ended by the last three of a
// run of quotes) with ${...} templates that hold code, strings and comments
// to any depth ($name holds nothing that matters); character literals; names
// in backquotes; and the #! line that may start a script.

#include <array>
#include <optional>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

struct KotlinLexer final : Lexer<KotlinLexer> {
    using Lexer::Lexer;
    using typename Lexer::Mode;
    using typename Lexer::Resume;

    static constexpr BlockCommentForm kBlockComment{"/*", "*/", true};
    static constexpr std::array kLiterals{
        LiteralForm{.name = "raw string", .open = "\"\"\"", .close = "\"\"\"", .multiline = true, .hole = "${",
                    .closeRunsOn = true},
        LiteralForm{.name = "string", .open = "\"", .close = "\"", .escape = '\\', .hole = "${", .escapesBreak = false},
        LiteralForm{.name = "character literal", .open = "'", .close = "'", .escape = '\\', .escapesBreak = false},
        LiteralForm{.name = "backquoted name", .open = "`", .close = "`"},
    };
    static constexpr std::string_view kSecondBytesThatMatter = "\\{}`";
    static constexpr std::string_view kShebang = "#!";
    static constexpr std::string_view kOwnCodeBytes = kShebang.substr(0, 1);

    // Only the text's very first bytes can start the #! line.
    std::size_t CodeByte(std::size_t found) {
        if (found != 0 || line_ != 1 || text_[found] != kShebang[0]) return GenericCodeByte(found);
        if (!text_.starts_with(kShebang)) return found + 1;
        mode_ = Mode::Own;
        return kShebang.size();
    }
    std::size_t OwnStep(std::size_t at) {
        const std::size_t lf = text_.find('\n', at);
        if (lf == kNone) return text_.size();
        BackToCode(BreakStart(text_, lf), false, Resume::AtLineBreak);
        return BreakStart(text_, lf);
    }
};

}  // namespace kezurin::syntax
