#include "swift.hpp"

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {
namespace {

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (const std::string_view w : words)
        if (word == w) return true;
    return false;
}

std::size_t RunOf(std::string_view text, std::size_t at, char c) {
    std::size_t end = at;
    while (end < text.size() && text[end] == c) ++end;
    return end - at;
}

}  // namespace

SwiftBefore SwiftWordBefore(std::string_view word, bool pound) {
    if (pound) return IsOneOf(word, {"if", "else", "elseif", "endif"}) ? SwiftBefore::kExpression : SwiftBefore::kValue;
    if (word == "func" || word == "operator") return SwiftBefore::kDeclaration;
    if (IsOneOf(word, {"true", "false", "Any", "nil", "self", "Self", "super"})) return SwiftBefore::kValue;
    // The other words the lexer takes for keywords.
    const bool keyword = IsOneOf(
        word, {"as", "associatedtype", "break", "case", "catch", "class", "continue", "default", "defer", "deinit",
               "do", "else", "enum", "extension", "fallthrough", "fileprivate", "for", "guard", "if", "import", "in",
               "init", "inout", "internal", "is", "let", "precedencegroup", "private", "protocol", "public", "repeat",
               "rethrows", "return", "static", "struct", "subscript", "switch", "throw", "throws", "try",
               "typealias", "var", "where", "while"});
    return keyword ? SwiftBefore::kExpression : SwiftBefore::kValue;
}

std::size_t SwiftLexer::CodeByte(std::size_t found) {
    if (text_[found] == '#') return Pound(found);
    if (text_[found] == '/' && found + 1 < text_.size() && (text_[found + 1] == '/' || text_[found + 1] == '*')) {
        before_ = TokenBefore(codeFrom_, found, before_);  // comments are blanks between tokens
    }
    return GenericCodeByte(found);
}

// A # in code: a shebang at the file's start, a raw string, a regex, or code.
std::size_t SwiftLexer::Pound(std::size_t hash) {
    if (hash == 0 && line_ == 1 && text_.size() > 1 && text_[1] == '!') {
        const std::size_t lf = text_.find('\n');
        return lf == std::string_view::npos ? text_.size() : lf;
    }
    const std::size_t hashes = RunOf(text_, hash, '#');
    const std::size_t after = hash + hashes;
    if (after >= text_.size()) return after;
    if (text_[after] == '"') {
        // #""" runs over lines unless its line holds a quote and the #s after it.
        bool block = text_.substr(after, 3) == "\"\"\"";
        for (std::size_t at = after + 2; block && at < text_.size() && text_[at] != '\n' && text_[at] != '\r'; ++at)
            block = !(text_[at] == '"' && RunOf(text_, at + 1, '#') >= hashes);
        close_.assign(block ? 3 : 1, '"').append(hashes, '#');
        OpenLiteral(block ? kRawBlock : kRawLine);
        return after + (block ? 3 : 1);
    }
    if (text_[after] != '/') return after;
    std::size_t rest = after + 1;
    while (rest < text_.size() && (text_[rest] == ' ' || text_[rest] == '\t')) ++rest;
    const bool block = rest < text_.size() && (text_[rest] == '\n' || text_[rest] == '\r');
    close_.assign(1, '/').append(hashes, '#');
    OpenLiteral(block ? kRegexBlock : kRegexLine);
    return after + 1;
}

// In a raw string: \ and its #s, then ( for a hole or the character it escapes.
std::size_t SwiftLexer::OwnLiteralByte(std::size_t form, std::size_t found) {
    const std::size_t hashes = close_.size() - (form == kRawBlock ? 3 : 1);
    if (RunOf(text_, found + 1, '#') < hashes) return found + 1;
    const std::size_t at = found + 1 + hashes;
    if (at < text_.size() && text_[at] == '(') {
        PushHole(form, at + 1);
        return at + 1;
    }
    return at >= text_.size() || BreakLength(text_, at) != 0 ? at : at + CharLength(at);
}

// A / that opens no comment: a regex where an expression may start.
std::size_t SwiftLexer::NotAComment(std::size_t at, bool merged) {
    if (merged) EmitSpaceBefore(at);
    const SwiftText text = Text();
    const std::size_t start = text.OperatorStart(codeFrom_, at);
    if (start == kNone) return at + 1;
    const std::size_t end = text.RegexAt(start, at, TokenBefore(codeFrom_, start, before_));
    if (end == kNone) return at + 1;
    BackToCode(end, !IsBlank(text_[end - 1]), Resume::AfterLiteral);  // one left open may end in a blank
    return end;
}

std::size_t SwiftText::OperatorStart(std::size_t from, std::size_t slash) const {
    std::size_t start = slash;
    for (; start > from && OperatorAt(start - 1); --start)
        if (text[start - 1] == '/') return kNone;
    return start;
}

std::size_t SwiftText::RegexAt(std::size_t start, std::size_t slash, SwiftBefore before) const {
    if (LeftBound(start) || before == SwiftBefore::kDeclaration) return kNone;  // postfix or binary; an operator's name
    std::size_t end = slash + 1;
    while (end < text.size() && OperatorAt(end)) ++end;
    bool must = false;
    if (!RightBound(end, false)) {
        // Blanks on both sides: a binary operator, unless an expression must start here.
        if (before == SwiftBefore::kValue) return kNone;
        must = before != SwiftBefore::kArgument;
    }
    return RegexEnd(slash, must);
}

// One that `must` be a regex may start or end with a blank and hold an
// unbalanced ')'. One left unclosed on its line, or closed right before a
// comment, is none: it is read as an operator, so that a string or a comment
// after it stays what it is.
std::size_t SwiftText::RegexEnd(std::size_t slash, bool must) const {
    std::size_t at = slash + 1;
    if (at < text.size() && (text[at] == ' ' || text[at] == '\t') && !must) return kNone;
    if (slash > 0 && text[slash - 1] == '*') return kNone;
    std::size_t groups = 0, classes = 0, space = kNone;
    for (;;) {
        if (at >= text.size() || text[at] == '\n' || text[at] == '\r') return kNone;
        const char c = text[at];
        if (c == '/') {
            if (at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '*')) return kNone;
            return space == at - 1 && !must ? kNone : at + 1;
        }
        if (c == '\\') {
            // It takes the next character, but never a line break.
            if (++at < text.size() && text[at] != '\n' && text[at] != '\r') at += CharLength(at);
            continue;
        }
        if (c == '(' && classes == 0) ++groups;
        if (c == ')' && classes == 0) {
            if (groups == 0 && !must) return kNone;  // an unbalanced ) : an operator's argument list
            groups -= groups > 0;
        }
        if (c == '[') ++classes;
        if (c == ']') classes -= classes > 0;
        if (c == ' ' || c == '\t') space = at;
        at += CharLength(at);
    }
}

SwiftBefore SwiftText::TokenBefore(std::size_t from, std::size_t to, SwiftBefore earlier) const {
    std::size_t end = to;
    while (end > from && IsBlank(text[end - 1])) --end;
    if (end == from) return earlier;
    const auto c = static_cast<unsigned char>(text[end - 1]);
    if (SecondByte(end - 1)) return SwiftBefore::kValue;  // a double-byte letter
    std::size_t start = end;
    if (IsSwiftWordByte(c)) {
        start = WordStart(from, end);
        if (text[start] >= '0' && text[start] <= '9') return SwiftBefore::kValue;
        return SwiftWordBefore(text.substr(start, end - start), start > from && text[start - 1] == '#');
    }
    if (OperatorAt(end - 1)) {
        while (start > from && OperatorAt(start - 1)) --start;
        return OperatorBefore(from, start, end);
    }
    switch (c) {
        case '(': case '[': case ',': case ':': return SwiftBefore::kArgument;
        case '{': case ';': return SwiftBefore::kExpression;
        default: return SwiftBefore::kValue;  // ) ] } ` \ @ # .
    }
}

SwiftBefore SwiftText::OperatorBefore(std::size_t from, std::size_t start, std::size_t end) const {
    const std::string_view op = text.substr(start, end - start);
    const bool left = LeftBound(start);
    if (op == "=") return SwiftBefore::kExpression;
    if (op == "->") return SwiftBefore::kValue;
    if ((op == "?" || op == "!") && left) {
        const std::size_t word = WordStart(from, start);
        return text.substr(word, start - word) == "try" ? SwiftBefore::kTry : SwiftBefore::kValue;
    }
    const bool right = RightBound(end, left);
    return left == right || !left ? SwiftBefore::kExpression : SwiftBefore::kValue;  // binary, prefix : postfix
}

// Where the word ending at `end` starts, not before `from`; a double-byte
// character is a letter, whatever its second byte.
std::size_t SwiftText::WordStart(std::size_t from, std::size_t end) const {
    for (; end > from; --end)
        if (!IsSwiftWordByte(static_cast<unsigned char>(text[end - 1])) && !SecondByte(end - 1)) break;
    return end;
}

// Whether the operator starting at `at` is bound to what stands before it.
bool SwiftText::LeftBound(std::size_t at) const {
    if (at == 0) return false;  // a line's start
    if (SecondByte(at - 1)) return true;
    switch (static_cast<unsigned char>(text[at - 1])) {
        case ' ': case '\r': case '\n': case '\t': case '(': case '[': case '{': case ',': case ';': case ':': case 0:
            return false;
        case '/': return !(at >= 2 && text[at - 2] == '*');  // after a comment: a blank
        case 0xA0: return !(at >= 2 && text[at - 2] == '\xC2');
        default: return true;
    }
}

// Whether the operator ending at `at` is bound to what follows it.
bool SwiftText::RightBound(std::size_t at, bool leftBound) const {
    if (at >= text.size()) return false;
    switch (text[at]) {
        case ' ': case '\r': case '\n': case '\t': case ')': case ']': case '}': case ',': case ';': case ':': case 0:
            return false;
        case '.': return !leftBound;
        case '/': return !(at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '*'));  // a comment: a blank
        case '\xC2': return !(at + 1 < text.size() && text[at + 1] == '\xA0');
        default: return true;
    }
}

std::unique_ptr<Removal> MakeSwiftRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<SwiftLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
