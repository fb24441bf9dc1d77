#pragma once

// --syntax swift: the comments the Swift compiler sees. Block comments nest.
// Strings "..." (and the '...' it reads for recovery) end at their line's end;
// """...""" runs over lines; \( ... ) holds code, strings in it too, nested
// to any depth. Raw strings #"..."#, ##"""..."""## take \#(...) and \#n with
// as many # as they opened with. Regular expressions #/.../# (over lines when
// nothing follows the #/) and bare /.../, which is read where Swift 5.7's
// parser reads one: by the rules of thumb of Swift's own syntax library (the
// token before, the blanks around the operator, what the regex holds), which
// can tell wrong where only the parser knows (a / after an identifier that
// names a prefix-operator function, say).

#include <array>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

// What the token before a / makes of it: whether an expression, so a regex,
// may start there, and whether it must be one when blanks stand on both sides.
enum class SwiftBefore : std::uint8_t {
    kValue,        // an identifier, literal or closing bracket: a / there divides
    kArgument,     // ( [ , : : a regex may start, an operator may stand alone
    kExpression,   // an operator, keyword, { ; or the file's start: a regex starts
    kDeclaration,  // func or operator: an operator's name follows
    kTry,          // try? or try!: an expression follows
};

inline bool IsSwiftWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}
// What a word before a / makes of it (`pound`: written after a #).
SwiftBefore SwiftWordBefore(std::string_view word, bool pound);

// A line of code as the rules of thumb for a bare /.../ read it: the tokens
// around a / and the regex it may open. Positions are bytes of `text`.
struct SwiftText {
    std::string_view text;
    const CodePage& codePage;

    bool SecondByte(std::size_t at) const {
        return static_cast<unsigned char>(text[at]) >= 0x40 && codePage.LeadRunBefore(text, at) % 2 == 1;
    }
    std::size_t CharLength(std::size_t at) const {
        return codePage.IsLeadByte(text[at]) && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x40 ? 2 : 1;
    }
    bool OperatorAt(std::size_t at) const {
        return std::string_view("/=-+!*%<>&|^~?").find(text[at]) != std::string_view::npos && !SecondByte(at);
    }
    std::size_t WordStart(std::size_t from, std::size_t end) const;
    bool LeftBound(std::size_t at) const;
    bool RightBound(std::size_t at, bool leftBound) const;
    // What the last token in [from, to) makes of a / after it; `earlier` where there is none.
    SwiftBefore TokenBefore(std::size_t from, std::size_t to, SwiftBefore earlier) const;
    SwiftBefore OperatorBefore(std::size_t from, std::size_t start, std::size_t end) const;
    // The start of the operator (not before `from`) whose / at `slash` may
    // open a regex, the first / in it; kNone when an earlier / is in it.
    std::size_t OperatorStart(std::size_t from, std::size_t slash) const;
    // The end of the bare regex at `slash`, in the operator from `start`
    // after a token that makes `before` of it; kNone where it opens none.
    std::size_t RegexAt(std::size_t start, std::size_t slash, SwiftBefore before) const;
    std::size_t RegexEnd(std::size_t slash, bool must) const;
};

constexpr LiteralForm SwiftString(std::string_view quote, bool block) {
    return {.name = "string", .open = quote, .close = quote, .escape = '\\', .multiline = block, .hole = "\\(",
            .escapesBreak = false};
}
// Raw strings' and regexes' closes: their quote or slash and their #s.
constexpr LiteralForm SwiftRaw(bool block) {
    return {.name = "raw string", .closeStart = '"', .multiline = block, .hole = "\\(", .ownBytes = "\\"};
}
constexpr LiteralForm SwiftRegex(bool block) {
    return {.name = "regular expression", .closeStart = '/', .escape = '\\', .multiline = block, .escapesBreak = false};
}

struct SwiftLexer final : Lexer<SwiftLexer> {
    using Lexer::Lexer;

    static constexpr BlockCommentForm kBlockComment{"/*", "*/", true};
    enum : std::size_t { kBlock, kString, kQuoted, kRawLine, kRawBlock, kRegexLine, kRegexBlock };
    static constexpr std::array kLiterals{SwiftString("\"\"\"", true), SwiftString("\"", false),
                                          SwiftString("'", false),         SwiftRaw(false),
                                          SwiftRaw(true),                  SwiftRegex(false),
                                          SwiftRegex(true)};
    static constexpr std::string_view kOwnCodeBytes = "#";
    static constexpr std::string_view kSecondBytesThatMatter = "@[\\]^`{|}~";

    std::size_t CodeByte(std::size_t found);
    std::size_t NotAComment(std::size_t at, bool merged);
    std::size_t OwnLiteralByte(std::size_t form, std::size_t found);
    void CodeBreak(std::size_t lf) {
        before_ = TokenBefore(codeFrom_, BreakStart(text_, lf), before_);
        Lexer::CodeBreak(lf);
    }
    void Resumed(Resume resume) {
        if (resume == Resume::InHole) before_ = SwiftBefore::kArgument;
        if (resume == Resume::AfterLiteral || resume == Resume::AtLineBreak) before_ = SwiftBefore::kValue;
    }

    std::size_t Pound(std::size_t hash);
    SwiftText Text() const { return {text_, codePage_}; }
    SwiftBefore TokenBefore(std::size_t from, std::size_t to, SwiftBefore earlier) const {
        return Text().TokenBefore(from, to, earlier);
    }

    SwiftBefore before_ = SwiftBefore::kExpression;  // the last token before codeFrom_
};

}  // namespace kezurin::syntax
