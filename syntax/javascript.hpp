#pragma once

// --syntax javascript, typescript and tsx. Strings with escapes and line
// continuations; template literals whose ${...} holes nest to any depth and
// hold code, comments and templates; regular-expression literals told from
// division by the token before the '/' (as a parser's goal symbol would tell
// them), with [/] classes and escapes; a #! first line that stays; JSX, where
// element text is text and {...} holds code again. TypeScript is JavaScript
// with types: none of them changes a decision here but the '<' of a type
// assertion, which in .ts is never JSX (so typescript has no JSX), while in
// .tsx <T,>() => and <T extends U>() => start a generic arrow function.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

enum class Dialect : std::uint8_t { JavaScript, TypeScript, Tsx };

// What the token before a place says of what may stand there.
enum class Before : std::uint8_t {
    Start,     // a statement: nothing, ; { a block's } an if (...)'s ) else do => and >; a { opens a block
    Operator,  // an expression: punctuation, operators, return typeof case in ...; a { opens an object
    Colon,     // an expression; a { opens a block or an object, as the bracket around it says
    Value,     // a / divides: a name, number or literal, ] ) and an object's }; a { opens a block
    Control,   // if while for with: their ( ... ) is followed by a statement
};

constexpr bool ExpressionMayStart(Before before) { return before != Before::Value && before != Before::Control; }

// Letters, digits, _ $ \ (an escape in a name) and every byte beyond ASCII.
constexpr bool IsEcmaWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '\\' || c >= 0x80;
}
// What may start an element's name after a '<': a letter, _ $ or a byte beyond ASCII; '>' starts a fragment.
constexpr bool OpensElementName(unsigned char c) {
    return IsEcmaWordByte(c) && !(c >= '0' && c <= '9') && c != '\\';
}
// A word (at most its last 11 bytes) as the token before.
Before WordBefore(std::string_view word);
// In .tsx, whether the '<' before `line` (the rest of its line) opens the
// type parameters of an arrow function as TypeScript reads them: <T,> <T = U>
// and <T extends U> where U is not '=' or '>'.
bool OpensTypeParameters(std::string_view line);

// What each open bracket is, for what its close says and what comes after it.
enum class Bracket : std::uint8_t { Paren, ControlParen, Block, Object, Hole, Element, TextContainer, TagContainer };

// The open brackets, innermost last, in a byte each; a run of alike ones shares its byte.
class BracketStack {
public:
    bool Empty() const { return bytes_.empty(); }
    Bracket Top() const { return static_cast<Bracket>(bytes_.back() & kKind); }
    void Push(Bracket bracket) {
        if (!Empty() && Top() == bracket && bytes_.back() < kFull) {
            bytes_.back() += kOne;
        } else {
            bytes_.push_back(static_cast<std::uint8_t>(bracket));
        }
    }
    Bracket Pop() {
        const Bracket top = Top();
        if (bytes_.back() >= kOne) {
            bytes_.back() -= kOne;
        } else {
            bytes_.pop_back();
        }
        return top;
    }

private:
    static constexpr std::uint8_t kKind = 7, kOne = 8, kFull = 0xF8;
    std::vector<std::uint8_t> bytes_;
};

struct EcmaLexer : Lexer<EcmaLexer> {
    EcmaLexer(const CodePage& codePage, Sink sink, Dialect dialect);

    enum : std::size_t { kAttribute = 3, kAttributeInApostrophes = 4 };
    static constexpr std::array kLiterals{
        LiteralForm{.name = "string", .open = "\"", .close = "\"", .escape = '\\'},
        LiteralForm{.name = "string", .open = "'", .close = "'", .escape = '\\'},
        LiteralForm{.name = "template literal", .open = "`", .close = "`", .escape = '\\', .multiline = true, .hole = "${"},
        // A JSX attribute's value: no escapes, over lines if need be.
        LiteralForm{.name = "string", .close = "\"", .multiline = true},
        LiteralForm{.name = "string", .close = "'", .multiline = true},
    };
    static constexpr std::string_view kOwnCodeBytes = "(){}<";
    // Punctuation that a name's double-byte character would hide.
    static constexpr std::string_view kSecondBytesThatMatter = "@[\\]^`{|}~";

    // ---- hooks ----
    std::size_t CodeByte(std::size_t found);
    std::size_t NotAComment(std::size_t at, bool merged);
    void CodeBreak(std::size_t lf);
    void Resumed(Resume resume);
    std::size_t OwnStep(std::size_t at);
    std::optional<OpenConstruct> OwnLeftOpen() const;
    std::optional<OpenConstruct> OuterLeftOpen() const;

private:
    enum class Own : std::uint8_t { Start, None, Regex, Tag, Text };

    // The token before `at`: the last one since runFrom_, or before_.
    Before BeforeAt(std::size_t at) const;
    bool ControlBefore(std::size_t at) const;
    Before TokenBefore(std::size_t last) const;
    Before WordEndingAt(std::size_t last) const;

    std::size_t OpenBrace(std::size_t at);
    std::size_t CloseBrace(std::size_t at);
    std::size_t StartOfText(std::size_t at);
    std::size_t RegexStep(std::size_t at);

    // JSX
    bool OpensElement(std::size_t at) const;
    std::size_t OpenElement(std::size_t at);
    std::size_t TagStep(std::size_t at);
    std::size_t TagSlash(std::size_t at);
    std::size_t TextStep(std::size_t at);
    std::size_t ElementClosed(std::size_t end);
    void EnterTag(bool closing);
    void OwnBreak(std::size_t lf);

    void Push(Bracket bracket);
    Bracket PopParen();
    Bracket PopBrace();

    Dialect dialect_;
    Own own_ = Own::Start;
    Before before_ = Before::Start;  // the token before runFrom_
    std::size_t runFrom_ = 0;        // code without literals, comments or holes since here
    BracketStack brackets_;
    Bracket lastParen_ = Bracket::Paren;  // the ( ... ) that closed last
    bool lastBraceBlock_ = true;          // the { ... } that closed last was a block
    bool inClass_ = false;                // of a regular expression: [...]
    bool tagCloses_ = false;              // the tag being read is </...>
    std::size_t angles_ = 0;              // type arguments open in a tag: <Select<T> ...>
    std::uint64_t regexLine_ = 0;
    std::size_t deep_ = 0;                // holes and elements open
    bool outerIsElement_ = false;         // the outermost of them is an element
    std::uint64_t outerLine_ = 0;         // where that element began
};

// The data the reference lexer reads, one class a dialect.
template <Dialect D>
struct DialectLexer final : EcmaLexer {
    static constexpr Dialect kDialect = D;
    DialectLexer(const CodePage& codePage, Sink sink) : EcmaLexer(codePage, std::move(sink), D) {}
};
using JavaScriptLexer = DialectLexer<Dialect::JavaScript>;
using TypeScriptLexer = DialectLexer<Dialect::TypeScript>;
using TsxLexer = DialectLexer<Dialect::Tsx>;

}  // namespace kezurin::syntax
