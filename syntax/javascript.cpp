/*
 * Decides for the JavaScript, TypeScript and TSX lexers whether a '/' that is no comment starts a
 * regular expression or divides. It does this by looking back at the token before the '/' and at a
 * stack of open brackets. CodeByte sees each code byte: parentheses and braces push or pop Bracket
 * kinds, and such a '/' reaches NotAComment, which may switch to the regex mode that RegexStep
 * walks. Lookback never goes behind runFrom_, the start of the current run of code. before_
 * carries the context across comments, literals, holes and part ends. The same stack tracks
 * template holes and JSX elements, so a '}' can return to JSX text or a tag.
 */
#include "javascript.hpp"

#include <algorithm>

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlankOrBreak(char c) { return IsBlank(c) || c == '\n'; }

// The keywords after which a word says more than Value, by their first letter.
constexpr std::array<std::string_view, 26> kKeywords{
    "",      "",      "case",   "delete do default", "else extends", "for finally", "", "", "if in instanceof",
    "",      "",      "",       "",                  "new",          "of",          "", "", "return",
    "",      "typeof throw try", "", "void", "while with", "", "yield", ""};

// if, for, while and with are followed by a parenthesized condition (Control). else, do, try and
// finally are followed by a statement (Start). Every other listed keyword, such as return, typeof
// or in, is followed by an expression.
Before KeywordBefore(std::string_view keyword) {
    switch (keyword[0]) {
        case 'i': return keyword == "if" ? Before::Control : Before::Operator;
        case 'f': return keyword == "for" ? Before::Control : Before::Start;
        case 'w': return Before::Control;
        case 'e': return keyword == "else" ? Before::Start : Before::Operator;
        case 'd': return keyword == "do" ? Before::Start : Before::Operator;
        case 't': return keyword == "try" ? Before::Start : Before::Operator;
        default: return Before::Operator;
    }
}

std::size_t BlanksEnd(std::string_view line, std::size_t at) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    return at;
}
std::size_t WordEnd(std::string_view line, std::size_t at) {
    while (at < line.size() && IsEcmaWordByte(static_cast<unsigned char>(line[at]))) ++at;
    return at;
}

}  // namespace

// A word is never a keyword if it has fewer than two or more than ten bytes, or if it does not
// begin with a lowercase ASCII letter. Otherwise it is compared with each space-separated entry
// for its first letter. Example: "typeof" selects index 19, "typeof throw try", matches and gives
// Operator; "type" matches nothing and gives Value.
Before WordBefore(std::string_view word) {
    if (word.size() < 2 || word.size() > 10 || word[0] < 'a' || word[0] > 'z') return Before::Value;
    const std::string_view keywords = kKeywords[word[0] - 'a'];
    for (std::size_t at = 0; at < keywords.size();) {
        const std::size_t end = std::min(keywords.find(' ', at), keywords.size());
        if (keywords.substr(at, end - at) == word) return KeywordBefore(word);
        at = end + 1;
    }
    return Before::Value;
}

// Reads only up to the first LF. It is true when a name is followed by ',' or '=', or by extends
// and then anything but '=' or '>'. Traces: "T,>() => x" is true at the ','; "T extends U>" is
// true; "T>", "T extends>" and a line ending right after the name are false.
bool OpensTypeParameters(std::string_view line) {
    line = line.substr(0, line.find('\n'));
    const std::size_t name = BlanksEnd(line, 0);
    const std::size_t after = BlanksEnd(line, WordEnd(line, name));
    if (WordEnd(line, name) == name || after == line.size()) return false;
    if (line[after] == ',' || line[after] == '=') return true;
    const std::size_t next = BlanksEnd(line, WordEnd(line, after));
    return line.substr(after, WordEnd(line, after) - after) == "extends" &&
           (next == line.size() || (line[next] != '=' && line[next] != '>'));
}

EcmaLexer::EcmaLexer(const CodePage& codePage, Sink sink, Dialect dialect)
    : Lexer(codePage, std::move(sink)), dialect_(dialect) {
    mode_ = Mode::Own;  // for a #! line
}

// ---- the token before ----

Before EcmaLexer::BeforeAt(std::size_t at) const {
    while (at > runFrom_ && IsBlankOrBreak(text_[at - 1])) --at;
    // At runFrom_ the bytes before belong to a comment, a literal or an earlier part, so the saved
    // before_ stands in for them.
    return at == runFrom_ ? before_ : TokenBefore(at - 1);
}

// Whether if, while, for or with stands before `at` (the last byte, f e r or h, rules out most words cheaply).
bool EcmaLexer::ControlBefore(std::size_t at) const {
    while (at > runFrom_ && IsBlankOrBreak(text_[at - 1])) --at;
    if (at == runFrom_) return before_ == Before::Control;
    const char c = text_[at - 1];
    return (c == 'f' || c == 'e' || c == 'r' || c == 'h') && WordEndingAt(at - 1) == Before::Control;
}

Before EcmaLexer::TokenBefore(std::size_t last) const {
    const char c = text_[last];
    if (IsEcmaWordByte(static_cast<unsigned char>(c))) return WordEndingAt(last);
    if (static_cast<unsigned char>(c) >= 0x40 && IsSecondByte(last)) return Before::Value;
    const char before = last > runFrom_ ? text_[last - 1] : '\0';
    switch (c) {
        // A ')' that closes if (...), while (...), for (...) or with (...) is followed by a
        // statement, so `if (a) /x/.test(b)` reads a regex while `f(a) / 2` divides.
        case ')': return lastParen_ == Bracket::ControlParen ? Before::Start : Before::Value;
        case '}': return lastBraceBlock_ ? Before::Start : Before::Value;
        case ']': return Before::Value;
        case ':': return Before::Colon;
        case ';':
        case '{':
        case '>': return Before::Start;  // '>' of => and of type parameters
        // A '.' right after a digit ends a number, so `1./2` divides; any other '.' expects a
        // property name.
        case '.': return IsDigit(before) ? Before::Value : Before::Operator;  // 1./2
        case '+':
        case '-': return before == c ? Before::Value : Before::Operator;  // a++ / 2
        case '!':  // TypeScript's a! / 2
            // Value only when the '!' directly follows an operand, as in `a! / 2`. `!/x/.test(s)`
            // and `a !/x/` stay Operator.
            return before != '!' && !IsBlankOrBreak(before) && before != '\0' && TokenBefore(last - 1) == Before::Value
                       ? Before::Value
                       : Before::Operator;
        default: return Before::Operator;
    }
}

// Only a keyword says more than Value: it is short, and after a '.' it is a name.
Before EcmaLexer::WordEndingAt(std::size_t last) const {
    // Walks back at most eleven bytes. A word of eleven or more bytes is longer than every
    // keyword, and a word after '.' is a property such as x.return, so both give Value without a
    // lookup.
    std::size_t start = last;
    while (start > runFrom_ && last - start < 11 && IsEcmaWordByte(static_cast<unsigned char>(text_[start - 1]))) --start;
    if (last - start >= 10 || (start > runFrom_ && text_[start - 1] == '.')) return Before::Value;
    if (start > runFrom_ && static_cast<unsigned char>(text_[start - 1]) >= 0x40 && IsSecondByte(start - 1))
        return Before::Value;  // the end of a double-byte character's name
    return WordBefore(text_.substr(start, last + 1 - start));
}

// ---- brackets ----

void EcmaLexer::Push(Bracket bracket) {
    // deep_ counts the holes and elements currently open. The one pushed at depth zero records
    // whether the outermost is an element, and on which line, for OuterLeftOpen.
    if (bracket == Bracket::Hole || bracket == Bracket::Element) {
        if (deep_++ == 0) {
            outerIsElement_ = bracket == Bracket::Element;
            outerLine_ = line_;
        }
    }
    brackets_.Push(bracket);
}
// A ')' closes only a '(' (when brackets do not match, a hole or a container goes on).
Bracket EcmaLexer::PopParen() {
    if (brackets_.Empty() || (brackets_.Top() != Bracket::Paren && brackets_.Top() != Bracket::ControlParen))
        return Bracket::Paren;
    return brackets_.Pop();
}
// A '}' closes the '(' left open inside and then its own.
Bracket EcmaLexer::PopBrace() {
    while (!brackets_.Empty() && (brackets_.Top() == Bracket::Paren || brackets_.Top() == Bracket::ControlParen))
        brackets_.Pop();
    if (brackets_.Empty()) return Bracket::Block;
    const Bracket top = brackets_.Pop();
    if (top == Bracket::Hole || top == Bracket::Element) --deep_;
    return top;
}

std::size_t EcmaLexer::OpenBrace(std::size_t at) {
    Bracket kind = Bracket::Block;
    switch (BeforeAt(at)) {
        case Before::Operator: kind = Bracket::Object; break;
        case Before::Colon:  // case x: { and label: { as against a ? b : { and key: {
            // After a colon the brace is a Block only at top level or directly inside a Block, as
            // with case and labels; anywhere else it is an object value.
            if (!brackets_.Empty() && brackets_.Top() != Bracket::Block) kind = Bracket::Object;
            break;
        default: break;
    }
    Push(kind);
    return GenericCodeByte(at);
}

std::size_t EcmaLexer::CloseBrace(std::size_t at) {
    switch (const Bracket kind = PopBrace()) {
        // The '}' that ends a {...} in JSX text goes back to reading text, and it is consumed here
        // without GenericCodeByte.
        case Bracket::TextContainer:
            own_ = Own::Text;
            mode_ = Mode::Own;
            return at + 1;
        case Bracket::TagContainer:
            EnterTag(false);
            return at + 1;
        case Bracket::Hole: return GenericCodeByte(at);
        default:
            // Recorded for TokenBefore: `} /x/` after a block opens a regex, while after an object
            // literal it divides.
            lastBraceBlock_ = kind == Bracket::Block;
            return GenericCodeByte(at);
    }
}

// ---- hooks ----

std::size_t EcmaLexer::CodeByte(std::size_t found) {
    switch (text_[found]) {
        case '(': Push(ControlBefore(found) ? Bracket::ControlParen : Bracket::Paren); return found + 1;
        case ')': lastParen_ = PopParen(); return found + 1;
        case '{': return IsSecondByte(found) ? found + 1 : OpenBrace(found);
        case '}': return IsSecondByte(found) ? found + 1 : CloseBrace(found);
        case '<': return OpensElement(found) ? OpenElement(found) : found + 1;
        case '/':
            // What comes after a comment is read as if the comment were not there.
            if (found + 1 < text_.size() && (text_[found + 1] == '/' || text_[found + 1] == '*')) before_ = BeforeAt(found);
            return GenericCodeByte(found);
        default: return GenericCodeByte(found);
    }
}

std::size_t EcmaLexer::NotAComment(std::size_t at, bool merged) {
    if (merged) EmitSpaceBefore(at);
    // In a context where no expression may start, the '/' divides. Otherwise regex mode begins
    // with no class open, and its line is kept for OwnLeftOpen.
    if (!ExpressionMayStart(BeforeAt(at))) return at + 1;
    own_ = Own::Regex;
    mode_ = Mode::Own;
    inClass_ = false;
    regexLine_ = line_;
    return at + 1;
}

void EcmaLexer::CodeBreak(std::size_t lf) {
    joinable_ = false;
    codeFrom_ = lf + 1;
    // Only a LF that is the part's last byte ends the run. The next part's bytes start at index 0,
    // so the context is saved now and lookback restarts from 0.
    if (lf + 1 == text_.size()) {  // the part's end: the next starts at 0
        before_ = BeforeAt(lf);
        runFrom_ = 0;
    }
}

void EcmaLexer::Resumed(Resume resume) {
    runFrom_ = codeFrom_;
    switch (resume) {
        case Resume::InHole:
            if (own_ == Own::None) Push(Bracket::Hole);  // a template's; a JSX container has pushed its own
            own_ = Own::None;
            before_ = Before::Operator;
            return;
        // After a comment, before_ already holds what CodeByte saved before it. After a literal or
        // at a line break, the token before counts as an operand.
        case Resume::AfterComment: break;
        default: before_ = Before::Value;
    }
    if (own_ == Own::Tag) mode_ = Mode::Own;  // after an attribute's value or a comment in a tag
}

std::size_t EcmaLexer::OwnStep(std::size_t at) {
    switch (own_) {
        case Own::Start: return StartOfText(at);
        case Own::Regex: return RegexStep(at);
        case Own::Tag: return TagStep(at);
        default: return TextStep(at);
    }
}

std::optional<OpenConstruct> EcmaLexer::OwnLeftOpen() const {
    if (own_ == Own::Regex) return OpenConstruct{"regular expression", regexLine_};
    return std::nullopt;
}

std::optional<OpenConstruct> EcmaLexer::OuterLeftOpen() const {
    if (deep_ > 0 && outerIsElement_) return OpenConstruct{"JSX element", outerLine_};
    return std::nullopt;
}

// A #! line at the very start (after a byte order mark) is no comment: it stays as it is.
std::size_t EcmaLexer::StartOfText(std::size_t at) {
    // The byte order mark is passed over only to look for #!. If there is no #! line, end stays at
    // `at` and nothing is taken. Otherwise the line is kept up to its break, and code resumes
    // there as it does after a comment.
    const std::size_t mark = text_.substr(at).starts_with("\xEF\xBB\xBF") ? at + 3 : at;
    std::size_t end = at;
    if (text_.substr(mark).starts_with("#!")) {
        const std::size_t lf = text_.find('\n', mark);
        end = lf == kNone ? text_.size() : BreakStart(text_, lf);
    }
    own_ = Own::None;
    BackToCode(end, end > at, Resume::AfterComment);
    return end;
}

// A regular expression ends at its '/' outside [...], or at a line break, unclosed.
std::size_t EcmaLexer::RegexStep(std::size_t at) {
    // Stops only at the bytes that matter. Trace of /[/]\//: '[' opens a class, the '/' inside it
    // is skipped, ']' closes the class, '\' skips the next '/', and the last '/' ends the regex.
    const std::size_t found = FindFirstOf(text_, at, std::array{'\n', '/', '\\', '[', ']'});
    if (found == kNone) return text_.size();
    switch (text_[found]) {
        case '\n': {
            const std::size_t start = BreakStart(text_, found);
            own_ = Own::None;
            BackToCode(start, false, Resume::AtLineBreak);
            return start;
        }
        case '/':
            if (inClass_) return found + 1;
            own_ = Own::None;
            BackToCode(found + 1, true, Resume::AfterLiteral);
            return found + 1;
        default: break;
    }
    if (IsSecondByte(found)) return found + 1;
    if (text_[found] == '\\') {
        const std::size_t next = found + 1;
        // An escape takes the whole next character, but never a line break; the break is left for
        // the '\n' case, which ends the regex unclosed.
        return next < text_.size() && BreakLength(text_, next) == 0 ? next + CharLength(next) : next;
    }
    inClass_ = text_[found] == '[';
    return found + 1;
}

std::unique_ptr<Removal> MakeJavaScriptRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<JavaScriptLexer>(codePage, std::move(sink));
}
std::unique_ptr<Removal> MakeTypeScriptRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<TypeScriptLexer>(codePage, std::move(sink));
}
std::unique_ptr<Removal> MakeTsxRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<TsxLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
