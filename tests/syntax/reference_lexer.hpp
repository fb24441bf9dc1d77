/*
 * ReferenceLexer<Language> turns the text into units once, and its constructor then does all the
 * lexing. Code walks code and hands off to comments, literals, holes and per-language rules, each
 * of which returns the unit index where reading goes on. Holes recurse through Code and report
 * whether they closed through the shared closed_ flag, which each caller reads right after the
 * call. Vectors indexed by unit record literal ends, comment starts and closed blocks so that
 * later backward lookups can see what was read before. Afterwards callers read comments and open,
 * and Output rebuilds the text without the chosen comments.
 */
#pragma once

// The exact syntaxes of the lexer framework the slow, plain way, to check the
// framework against: the whole text at once, read from the same language data
// one character at a time (a character: one byte, a double-byte pair, or what
// a language's translation makes of an escape), holes by recursion. It lists
// the comments; the output is then made from them by the output rules.

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "csharp.hpp"
#include "css.hpp"  // the CSS family's url(
#include "javascript.hpp"  // regular expressions and JSX
#include "rust.hpp"
#include "swift.hpp"
#include "kezurin/syntax/lexer.hpp"

namespace kezurin::reference {

using syntax::CommentForm;
using syntax::LiteralForm;

// Language provides the comment and literal forms, the code escape and the hole markers that Code
// reads. Members such as kShebang, kUrl, kDialect and kOddBackslashRunsTranslateNot are optional
// and are detected with requires-expressions.
template <class Language>
class ReferenceLexer {
public:
    // One comment found: start and end are byte offsets into the text, and end excludes the line
    // break that stops a line comment. line is 1-based and counts from where the comment starts.
    struct Comment {
        CommentForm form;
        std::uint64_t line;
        std::size_t start, end;  // bytes of the text
    };

    // Splits the text into units before any lexing, since every later step indexes units rather
    // than bytes. Java's odd-run rule is applied here because it depends on the raw backslashes
    // right before each byte.
    ReferenceLexer(std::string_view text, const CodePage& codePage)
        : t_(text), codePage_(codePage), escaped_(text.size() + 1, false) {
        std::size_t backslashes = 0;  // raw ones right before
        for (std::size_t at = 0; at < text.size();) {
            // A lead byte at the last position cannot pair, so it becomes a one-byte unit.
            const bool pair = codePage.IsLeadByte(text[at]) && at + 1 < text.size() &&
                              static_cast<unsigned char>(text[at + 1]) >= 0x40;
            u_.push_back({text[at], at, pair ? std::size_t{2} : std::size_t{1}, false});
            if constexpr (Language::kTranslationByte != 0) {
                // Only a lone translation byte that no odd backslash run hides is translated. The
                // unit then spans the whole read and is marked translated only when the read took
                // more than one byte, so a translation byte that starts no escape stays a plain
                // unit.
                if (text[at] == Language::kTranslationByte && !pair && !OddRunHidesEscape(backslashes)) {
                    const syntax::Char read = Language::TranslateAt(text, at);
                    u_.back() = {read.c, at, read.size, read.size > 1};
                }
            }
            // Counts consecutive raw backslashes, and any pair, translated unit or other byte
            // resets the count. With two backslashes before u002a, the second follows a run of one
            // and starts no escape; with three, the third follows a run of two and does.
            backslashes = !pair && !u_.back().translated && text[at] == '\\' ? backslashes + 1 : 0;
            at += u_.back().size;
        }
        // The size-0 sentinel makes Is and Break false, so scans stop at it, and loops test size >
        // 0 to find the end.
        u_.push_back({0, text.size(), 0, false});  // the end
        // These are indexed by unit, the sentinel included, so marks can be set just past the last
        // character.
        literalEndAt_.assign(u_.size(), false);
        closedBlock_.assign(u_.size(), false);
        commentFrom_.assign(u_.size(), 0);
        // Lexing happens here and only here, so comments and open are complete once the
        // constructor returns.
        Code(Shebang(), 0);
    }

    // A comment is pushed when it is finished, so an unclosed block comment is still listed and
    // runs to the end of the text.
    std::vector<Comment> comments;
    std::optional<syntax::OpenConstruct> open;  // the outermost construct left open

    // The output with the comments that `keep` picks left in place.
    std::string Output(const std::function<bool(std::string_view)>& keep = {}) const {
        std::vector<int> mark(t_.size() + 1, -1);  // the comment removed there, or -1
        // A comment that keep accepts gets no marks, so its bytes are copied like code.
        for (std::size_t k = 0; k < comments.size(); ++k) {
            const Comment& c = comments[k];
            if (keep && keep(t_.substr(c.start, c.end - c.start))) continue;
            for (std::size_t at = c.start; at < c.end; ++at) mark[at] = static_cast<int>(k);
        }
        std::string out;
        bool nonBlank = false;  // the line's output so far ends in something other than a blank
        for (std::size_t at = 0; at < t_.size();) {
            if (mark[at] < 0) {
                // An escaped byte counts as non-blank even when it is a blank, because it belongs
                // to a name.
                nonBlank = escaped_[at] || (!syntax::IsBlank(t_[at]) && t_[at] != '\n');
                out += t_[at++];
                continue;
            }
            // A run of marked bytes may join several adjacent comments, and last ends up as the
            // final one, whose form decides the space.
            bool broken = false;
            int last = mark[at];
            for (; at < t_.size() && mark[at] >= 0; ++at) {
                last = mark[at];
                if (t_[at] != '\n') continue;
                // Line breaks inside removed text are kept so that line numbers stay the same. A
                // CR is added only if it was removed too; an unmarked CR was already copied as
                // code.
                out += at > 0 && t_[at - 1] == '\r' && mark[at - 1] >= 0 ? "\r\n" : "\n";
                broken = true;
            }
            const bool space = !broken && nonBlank && comments[last].form == CommentForm::Block && at < t_.size() &&
                               !syntax::IsBlank(t_[at]) && t_[at] != '\n';
            if (space) out += ' ';
            // Once a break or a space has been written, the line no longer ends in a non-blank.
            if (broken || space) nonBlank = false;
        }
        return out;
    }

private:
    // One character. c is the byte or the translated character, and at and size locate its bytes.
    // For a pair, c holds the lead byte, so code tells pairs apart by size == 2.
    struct Unit {
        char c;
        std::size_t at, size;
        bool translated;
    };
    // ---- what only some languages have ----
    // Java: a backslash after an odd run of backslashes starts no escape.
    static bool OddRunHidesEscape(std::size_t backslashes) {
        if constexpr (requires { Language::kOddBackslashRunsTranslateNot; }) return backslashes % 2 == 1;
        return false;
    }
    // Kotlin: the #! line that may start a script holds nothing; where code starts.
    std::size_t Shebang() const {
        if constexpr (requires { Language::kShebang; }) {
            // Match returns 0 when there is no match, so a text that does not start with the
            // marker is lexed from unit 0.
            if (Match(0, Language::kShebang) == 0) return 0;
            std::size_t i = 0;
            while (u_[i].size > 0 && !Break(i)) ++i;
            // Code starts at the break, so the break and everything after it are lexed. A text
            // with no break is all script line.
            return u_[i].size > 0 ? BreakStart(i) : i;
        }
        return 0;
    }

    // The size check stops the sentinel from matching any character, including the 0 stored in it.
    bool Is(std::size_t i, char c) const { return u_[i].size > 0 && u_[i].c == c; }
    // A translated unit read as a newline is not a Break; only TranslatedBreak sees it, so each
    // caller chooses which constructs it ends.
    bool Break(std::size_t i) const { return Is(i, '\n') && !u_[i].translated; }
    bool TranslatedBreak(std::size_t i) const { return u_[i].translated && (u_[i].c == '\n' || u_[i].c == '\r'); }
    // Where the line break at i starts: before its CR.
    std::size_t BreakStart(std::size_t i) const { return i > 0 && Is(i - 1, '\r') && !u_[i - 1].translated ? i - 1 : i; }
    // Past `s` where it stands at i, or 0.
    std::size_t Match(std::size_t i, std::string_view s) const {
        // The index past a match of at least one character is never 0, so 0 can mean no match; an
        // empty s also gives 0.
        if (s.empty()) return 0;
        for (const char c : s) {
            if (!Is(i, c)) return 0;
            ++i;
        }
        return i;
    }
    std::uint64_t LineOf(std::size_t i) const {
        std::uint64_t line = 1;
        // Counts raw newline bytes before the unit with a full scan on every call. A translated
        // newline does not count, because its bytes are not a newline.
        for (std::size_t at = 0; at < u_[i].at; ++at) line += t_[at] == '\n';
        return line;
    }
    // Each call overwrites open. An inner construct reaches the end of the text and records first,
    // and each enclosing caller records after it returns, so the outermost one remains. Kotlin's
    // open hole around an open comment therefore gives string:1.
    void Open(std::string_view what, std::size_t i) { open = syntax::OpenConstruct{what, LineOf(i)}; }

    // Code from i; in a hole (holes > 0), up to the bracket that closes it.
    std::size_t Code(std::size_t i, int holes) {
        // The JavaScript family tracks the token before and JSX in its own loop instead of the
        // shared one below.
        if constexpr (kEcma) return EcmaCode(i, holes);
        // The bracket is tracked only inside a hole: depth counts nested copies of it, and the
        // closing bracket at depth 0 ends the hole.
        const char bracket = holes > 0 ? Language::HoleBracket() : 0;
        int depth = 0;
        int brackets = 0;  // ( and [ in a hole, for the languages that count them
        std::size_t run = i;  // the code since the last comment, literal, hole or escape starts here
        bool runAfterEscape = false;
        while (u_[i].size > 0) {
            const std::size_t from = i;
            bool plain = false;
            bool escape = false;
            bool ends = false;
            // Language rules go first, so C# raw strings and directives, Rust quotes and Swift's #
            // and / take precedence over the generic checks. ends means a C# format clause has
            // already finished the hole.
            if (const std::size_t own = OwnCode(i, holes, depth, brackets, run, ends)) {
                if (ends) return own;
                i = own;
            } else if (bracket != 0 && Is(i, bracket)) {
                ++depth, ++i, plain = true;
            } else if (bracket != 0 && Is(i, syntax::ClosingBracket(bracket))) {
                // The post-decrement tests the old depth. For hole contents a{b}}, the first }
                // finds depth 1 and only decrements; the second finds 0, closes the hole and sets
                // closed_ for the caller.
                if (depth-- == 0) return closed_ = true, i + 1;
                ++i, plain = true;
            } else if (std::size_t end = Match(i, Language::kBlockComment.open)) {
                i = BlockComment(i, end);
                // Records where the comment began, plus one, at the unit it ends before, for
                // SwiftBareRegex's backward walk; 0 there means no comment ends.
                commentFrom_[i] = from + 1;
            } else if ((end = Match(i, Language::kLineComment)) && (holes == 0 || Language::kLineCommentsInHoles)) {
                i = LineComment(from, end);
                commentFrom_[i] = from + 1;
            } else if (const std::size_t literal = OpenLiteral(i)) {
                i = literal;
            } else if (Language::kCodeEscape != 0 && Is(i, Language::kCodeEscape)) {
                // An escape takes the next unit unless that unit is a line break (LF, or CR LF).
                // An escape right before a break is plain code on its own.
                escape = u_[i + 1].size > 0 && !Break(i + 1) && !(Is(i + 1, '\r') && Break(i + 2));
                plain = !escape;
                i += escape ? 2 : 1;
                // Marks the first byte of the escaped unit so that Output treats it as part of a
                // name.
                if (escape) escaped_[u_[i - 1].at] = true;
            } else if ((end = Match(i, Language::kCodeHole))) {
                i = Hole(end, Language::kCodeHoleName, from, holes);
            } else if (IsUrl(i, run, runAfterEscape)) {
                i = Url(i + 1);
            } else {
                ++i, plain = true;
            }
            // Each step that is not plain starts a new run at i and remembers whether it was an
            // escape, which IsUrl needs.
            if (!plain) run = i, runAfterEscape = escape;
        }
        // Reaching the end of the text means any hole being read was never closed.
        closed_ = false;
        return i;
    }

    // A hole's code; what it is part of was left open when the hole was.
    std::size_t Hole(std::size_t i, std::string_view what, std::size_t from, int holes) {
        // Reads the hole one level deeper. If it reached the end instead of the closing bracket,
        // the construct the hole belongs to is recorded as open at from, its start.
        const std::size_t end = Code(i, holes + 1);
        if (!closed_) Open(what, from);
        return end;
    }

    std::size_t LineComment(std::size_t from, std::size_t end) {
        while (u_[end].size > 0 && !Break(end) && !TranslatedBreak(end)) ++end;
        // A CR right before the LF also stays outside the comment, so a CRLF line keeps its CR in
        // the output.
        const std::size_t i = Break(end) ? BreakStart(end) : end;
        comments.push_back({CommentForm::Line, LineOf(from), u_[from].at, u_[i].at});
        return i;
    }

    std::size_t BlockComment(std::size_t from, std::size_t i) {
        const auto form = Language::kBlockComment;
        for (int depth = 1; depth > 0;) {
            // At the end of the text the comment is recorded as open, but it is still listed and
            // runs to the end.
            if (u_[i].size == 0) {
                Open("block comment", from);
                break;
            }
            if (const std::size_t end = Match(i, form.close)) {
                --depth, i = end;
            } else if (const std::size_t nested = form.nests ? Match(i, form.open) : 0) {
                ++depth, i = nested;
            } else {
                ++i;
            }
        }
        comments.push_back({CommentForm::Block, LineOf(from), u_[from].at, u_[i].at});
        return i;
    }

    std::size_t OpenLiteral(std::size_t i) {
        // The first form in kLiterals order whose opener matches wins, so that order decides
        // between openers that share a prefix.
        for (std::size_t k = 0; k < Language::kLiterals.size(); ++k) {
            if (const std::size_t end = Match(i, Language::kLiterals[k].open)) return Literal(i, end, Language::kLiterals[k]);
        }
        return 0;
    }

    std::size_t Literal(std::size_t from, std::size_t i, const LiteralForm& form) {
        while (u_[i].size > 0) {
            if (Break(i)) {
                // A one-line literal ends before the break, and the end is marked so that later
                // backward lookups see a value there; the break stays code.
                if (!form.multiline) return literalEndAt_[BreakStart(i)] = true, BreakStart(i);
                ++i;
            } else if (std::is_same_v<Language, syntax::CSharpLexer> && !form.ownBytes.empty() && Match(i, "{{")) {
                i += 2;  // a brace, not a hole
            } else if (const std::size_t hole = Match(i, form.hole)) {
                i = HoleOf(form, hole, from);
                // If the hole ran to the end of the text, the literal stays unclosed too; Hole has
                // already recorded it.
                if (!closed_) return i;
            } else if (form.escape != 0 && Is(i, form.escape)) {
                const bool crLf = Is(i + 1, '\r') && Break(i + 2);
                // Where the form does not let an escape continue past a break, only the escape is
                // taken, so the break is read next and ends a one-line literal. Otherwise the
                // escape takes the next unit, or three units for CR LF, or only itself at the end
                // of the text.
                if (!form.escapesBreak && (crLf || Break(i + 1) || TranslatedBreak(i + 1))) ++i;
                else i += crLf ? 3 : u_[i + 1].size > 0 ? 2 : 1;
            } else if (std::size_t end = Match(i, form.close)) {
                // With a doubled close, a second close right after the first is an escaped quote,
                // so "a""b" reads on past the pair.
                const std::size_t twice = form.doubledClose ? Match(end, form.close) : 0;
                while (form.closeRunsOn && Is(end, form.close.back())) ++end;
                if (twice == 0) return literalEndAt_[end] = true, end;
                i = twice;
            } else if (TranslatedBreak(i) && !form.multiline) {
                return i;
            } else {
                ++i;
            }
        }
        Open(form.name, from);
        return i;
    }

    // url( of the CSS family: "url" right before the '(' at i, in the code
    // run from `run`, not the end of a longer name.
    bool IsUrl(std::size_t i, std::size_t run, bool runAfterEscape) const {
        if constexpr (requires { Language::kUrl; }) {
            // Three units of the current run must come before the '('. A pair contributes '\0', so
            // it never spells the name.
            if (!Is(i, '(') || i < run + 3) return false;
            std::string name;
            for (std::size_t k = i - 3; k < i; ++k) name += u_[k].size == 1 ? u_[k].c : '\0';
            if (!syntax::IsUrlName(name)) return false;
            // When the name starts the run, it must not follow an escape, which would join it to a
            // name. Otherwise the unit before it must not be a name byte, so myurl( is not url(.
            return i - 3 == run ? !runAfterEscape : !syntax::IsNameByte(static_cast<unsigned char>(u_[i - 4].c));
        }
        return false;
    }
    std::size_t Url(std::size_t i) {
        if constexpr (requires { Language::kUrl; }) {
            const std::size_t paren = i - 1;
            while (u_[i].size > 0 && (syntax::IsCssBlank(u_[i].c) || Break(i))) ++i;
            if (u_[i].size == 0) Open("url(", paren);
            if (u_[i].size == 0 || Is(i, '"') || Is(i, '\'') || Is(i, ')')) return i;
            return Literal(paren, i, Language::kLiterals[Language::kUrl]);
        }
        return i;
    }

    // ---- JavaScript, TypeScript and TSX: the token before tracked forwards ----
    static constexpr bool kEcma = requires { Language::kDialect; };
    using Before = syntax::Before;
    using Bracket = syntax::Bracket;
    static constexpr std::size_t kNoUnit = ~std::size_t{0};
    // The token before: the unit where the last code token ended, for TokenAt to read backwards
    // later, or a Before set directly after a regex, element or literal.
    struct Last {
        std::size_t unit;  // the last unit of code, or kNoUnit: then `before` says
        Before before;
    };

    std::size_t EcmaCode(std::size_t i, int holes) {
        std::vector<Bracket> brackets;  // those opened in this stretch of code
        // In a hole the start acts like a position after an operator, so ${/x/} begins a regex; at
        // the top it acts like a statement start.
        Last last{kNoUnit, holes > 0 ? Before::Operator : Before::Start};
        // Only the top-level call from unit 0 skips a hashbang line.
        if (i == 0 && holes == 0) i = HashbangEnd();
        // True when the innermost open bracket is a parenthesis kind, which the enum orders at or
        // before ControlParen.
        const auto isParen = [&] { return !brackets.empty() && brackets.back() <= Bracket::ControlParen; };
        for (; u_[i].size > 0; ++i) {
            // Blanks and breaks are skipped without changing last, and comments below do not
            // change it either, so a comment never becomes the token before.
            if (Break(i) || (u_[i].size == 1 && syntax::IsBlank(u_[i].c))) continue;
            // Computed lazily, because TokenAt depends on closedBlock_ marks that are set as the
            // text is read.
            const auto before = [&] { return last.unit == kNoUnit ? last.before : TokenAt(last.unit); };
            std::size_t end = 0;
            if ((end = Match(i, "/*"))) {
                // Each branch returns the index one past what it read; the - 1 undoes the loop's
                // ++i.
                i = BlockComment(i, end) - 1;
            } else if ((end = Match(i, "//"))) {
                i = LineComment(i, end) - 1;
            } else if (Is(i, '/') && syntax::ExpressionMayStart(before())) {
                i = Regex(i) - 1, last = {kNoUnit, Before::Value};
            } else if (Is(i, '<') && OpensElement(i, before())) {
                i = Element(i, holes) - 1, last = {kNoUnit, Before::Value};
                // An element left open leaves this stretch of code open too.
                if (!closed_) return i + 1;
            } else if ((end = OpenLiteral(i))) {
                i = end - 1, last = {kNoUnit, Before::Value};
            } else {
                // A paren after a control word is a ControlParen, so its ) lets a following /
                // start a regex, as in if (a(b)) /'/.x.
                if (Is(i, '(')) brackets.push_back(before() == Before::Control ? Bracket::ControlParen : Bracket::Paren);
                if (Is(i, ')')) closedBlock_[i] = isParen() && brackets.back() == Bracket::ControlParen;
                if (Is(i, ')') && isParen()) brackets.pop_back();
                if (Is(i, '{')) {
                    // around means the brace sits where a statement may start. After an operator
                    // the brace opens an object, and after a colon it opens one too unless it is
                    // at statement level, where the colon ended a label.
                    const bool around = brackets.empty() ? holes == 0 : brackets.back() == Bracket::Block;
                    const Before b = before();
                    const bool object = b == Before::Operator || (b == Before::Colon && !around);
                    brackets.push_back(object ? Bracket::Object : Bracket::Block);
                }
                if (Is(i, '}')) {
                    while (isParen()) brackets.pop_back();
                    // With nothing open inside a hole, this } closes the hole.
                    if (brackets.empty() && holes > 0) return closed_ = true, i + 1;
                    // A block's } is marked so that a / after it starts a regex, while an object's
                    // } is a value: {}\n/'/ is a regex, and x = {} / 2 divides.
                    closedBlock_[i] = brackets.empty() || brackets.back() == Bracket::Block;
                    if (!brackets.empty()) brackets.pop_back();
                }
                // The stored Before is ignored once a unit is set; TokenAt reads the token later.
                last = {i, Before::Value};
            }
        }
        closed_ = false;
        return i;
    }

    std::size_t HashbangEnd() const {
        // A UTF-8 byte order mark may precede #!, and scanning from unit 0 keeps the mark inside
        // the skipped line.
        const std::size_t mark = t_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        if (!t_.substr(mark).starts_with("#!")) return 0;
        std::size_t i = 0;
        while (u_[i].size > 0 && !Break(i)) ++i;
        return u_[i].size > 0 ? BreakStart(i) : i;
    }

    // What the token ending at unit k says, as the lexer reads it backwards.
    Before TokenAt(std::size_t k) const {
        const char c = u_[k].c;
        // Pairs and word bytes make up a word, which WordAt judges as a whole.
        if (u_[k].size == 2 || syntax::IsEcmaWordByte(static_cast<unsigned char>(c))) return WordAt(k);
        const char before = k > 0 ? u_[k - 1].c : '\0';
        switch (c) {
            // The ) of if (...) and the } of a block leave a statement start; other closers leave
            // a value.
            case ')': return closedBlock_[k] ? Before::Start : Before::Value;
            case '}': return closedBlock_[k] ? Before::Start : Before::Value;
            case ']': return Before::Value;
            case ':': return Before::Colon;
            // '>' counts as a statement start, so a / after a type assertion such as <T> starts a
            // regex.
            case ';': case '{': case '>': return Before::Start;
            // A '.' after a digit ends a number such as 1. and is a value; otherwise it is an
            // operator.
            case '.': return before >= '0' && before <= '9' ? Before::Value : Before::Operator;
            // A doubled + or - is taken as a postfix, so i++ / 2 divides.
            case '+': case '-': return before == c ? Before::Value : Before::Operator;
            // A '!' right after a value with no blank between is a non-null assertion and so a
            // value, as in a! / b. After a blank, another ! or at the start, it is an operator.
            case '!':
                return k > 0 && before != '!' && !syntax::IsBlank(before) && before != '\n' && before != '\0' &&
                               TokenAt(k - 1) == Before::Value
                           ? Before::Value
                           : Before::Operator;
            default: return Before::Operator;
        }
    }
    Before WordAt(std::size_t last) const {
        std::size_t start = last;
        // Walks back over word bytes and pairs to the word's first unit.
        while (start > 0 && (u_[start - 1].size == 2 || syntax::IsEcmaWordByte(static_cast<unsigned char>(u_[start - 1].c))))
            --start;
        const std::size_t bytes = u_[last].at + u_[last].size - u_[start].at;
        // A word of 11 or more bytes, or one after a dot, is a value without asking WordBefore, so
        // x.return / 2 divides.
        if (bytes >= 11 || (start > 0 && Is(start - 1, '.'))) return Before::Value;
        // A word that holds a double-byte pair is also a value.
        for (std::size_t k = start; k <= last; ++k)
            if (u_[k].size == 2) return Before::Value;
        return syntax::WordBefore(t_.substr(u_[start].at, bytes));
    }

    bool OpensElement(std::size_t i, Before before) const {
        // Plain TypeScript has no JSX, so < there is never an element.
        if (Language::kDialect == syntax::Dialect::TypeScript || u_[i + 1].size == 0) return false;
        const bool fragment = Is(i + 1, '>');
        if (!fragment && !syntax::OpensElementName(static_cast<unsigned char>(u_[i + 1].c))) return false;
        // The second < of << is a shift, never an element.
        if (i > 0 && Is(i - 1, '<')) return false;
        // In TSX, type parameters such as <T,> start a generic arrow rather than an element; the
        // fragment <> is always an element.
        return syntax::ExpressionMayStart(before) && (Language::kDialect != syntax::Dialect::Tsx || fragment ||
                                                      !syntax::OpensTypeParameters(t_.substr(u_[i + 1].at)));
    }

    std::size_t Regex(std::size_t from) {
        bool inClass = false;
        std::size_t i = from + 1;
        for (; u_[i].size > 0; ++i) {
            // A regex cannot span lines: a break ends it at the break's start, and it is not
            // recorded as open.
            if (Break(i)) return BreakStart(i);
            if (Is(i, '\\')) {
                // An escape takes the next unit unless that unit is a break, so \/ and \] end
                // nothing.
                if (u_[i + 1].size > 0 && !Break(i + 1) && !(Is(i + 1, '\r') && Break(i + 2))) ++i;
            } else if (Is(i, '[') || Is(i, ']')) {
                // Any ']' leaves a class and any '[' enters one. /[/\]]\//g therefore reads a
                // class holding / and an escaped ], then an escaped /, then the closing /.
                inClass = Is(i, '[');
            } else if (Is(i, '/') && !inClass) {
                return i + 1;
            }
        }
        Open("regular expression", from);
        return i;
    }

    // An element from its '<'; closed_ says whether it ends.
    std::size_t Element(std::size_t from, int holes) {
        // text is true between tags, closing is true inside a closing tag, and angles counts
        // nested < inside a tag, as in the type arguments of <S<T>.
        bool text = false, closing = false;
        int angles = 0;
        std::size_t i = from + 1;
        while (u_[i].size > 0) {
            std::size_t end = 0;
            if (text && Is(i, '<') && Is(i + 1, '/')) {
                // A </ in text begins this element's closing tag.
                text = false, closing = true, angles = 0, i += 2;
            } else if (text && Is(i, '<')) {
                // A nested element returns here after its own closing tag.
                i = Element(i, holes);
                if (!closed_) break;
            } else if (Is(i, '{')) {
                // A {...} container is code one hole level deeper, both in tags and in text.
                i = Code(i + 1, holes + 1);
                if (!closed_) break;
                closing = closing && text, angles = 0;  // the lexer takes a tag after {...} for an opening one
            } else if (text) {
                ++i;
            } else if ((end = Match(i, "/*"))) {
                i = BlockComment(i, end);
            } else if ((end = Match(i, "//"))) {
                i = LineComment(i, end);
            } else if (Is(i, '"') || Is(i, '\'')) {
                // Quoted attribute values are read with the attribute literal form that matches
                // their quote.
                i = Literal(i, i + 1, Language::kLiterals[Is(i, '"') ? Language::kAttribute : Language::kAttributeInApostrophes]);
            } else if (Is(i, '<')) {
                ++angles, ++i;
            } else if (Is(i, '>') && angles > 0) {
                // A '>' matches a counted < unless it follows '=', as in =>.
                angles -= Is(i - 1, '=') ? 0 : 1, ++i;
            } else if (Is(i, '>') || (Is(i, '/') && Is(i + 1, '>') && !closing)) {
                // The > of a closing tag or the /> of a self-closing tag ends the element; the >
                // of an opening tag starts its text.
                if (closing || Is(i, '/')) return closed_ = true, i + (Is(i, '/') ? 2 : 1);
                text = true, ++i;
            } else {
                ++i;
            }
        }
        // Recorded after any inner construct's record, so the outermost element is the one kept.
        Open("JSX element", from);
        closed_ = false;
        return i;
    }

    // ---- the own rules of C#, Rust and Swift ----

    std::size_t HoleOf(const LiteralForm& form, std::size_t i, std::size_t from) {
        // Saves and restores holeOf_ around the hole so that CSharpFormat sees the literal of the
        // innermost hole, even when holes nest.
        const LiteralForm* outer = holeOf_;
        holeOf_ = &form;
        i = Hole(i, form.name, from, 1);
        holeOf_ = outer;
        return i;
    }
    std::size_t RunOf(std::size_t i, char c) const {
        std::size_t end = i;
        while (Is(end, c)) ++end;
        return end - i;
    }
    bool Blank(std::size_t i) const { return Is(i, ' ') || Is(i, '\t') || Is(i, '\v') || Is(i, '\f'); }

    // What a language reads in code by rules of its own: where it goes on, or 0.
    // `ends`: the hole being read ends there.
    std::size_t OwnCode(std::size_t i, int holes, int depth, int& brackets, std::size_t run, bool& ends) {
        if constexpr (std::is_same_v<Language, syntax::SwiftLexer>) {
            // Swift: # may start a shebang, raw string or regex, and a / that starts no comment
            // may start a bare regex. A 0 from either lets the generic rules take over.
            if (Is(i, '#')) return SwiftPound(i);
            if (Is(i, '/') && !Is(i + 1, '/') && !Is(i + 1, '*')) return SwiftBareRegex(i, run);
        } else if constexpr (std::is_same_v<Language, syntax::RustLexer>) {
            // Rust: a quote starts a character or a lifetime, and a quote after r, br or cr may
            // start a raw string.
            if (Is(i, '\'')) return RustQuote(i);
            if (Is(i, '"')) return RustRaw(i);
        } else if constexpr (std::is_same_v<Language, syntax::CSharpLexer>) {
            // Directives are recognised only outside holes.
            if (holes == 0 && Is(i, '#')) return CSharpDirective(i);
            const std::size_t dollars = RunOf(i, '$');
            const std::size_t quotes = RunOf(i + dollars, '"');
            // A string is raw when three or more quotes follow the dollars, or when two or more
            // dollars precede any quote. $$"x" is raw, while $"x" goes on to the generic rules as
            // an interpolated string.
            if (quotes >= 3 || (dollars > 1 && quotes > 0)) return CSharpRaw(i, i + dollars + quotes, quotes, dollars);
            if (holes == 0) return 0;
            // Inside a hole, parens and brackets are counted so that the : of a ?: inside them is
            // no format clause, as in {(a ? "x" : "y")}.
            if (Is(i, '(') || Is(i, '[')) return ++brackets, i + 1;
            if (Is(i, ')') || Is(i, ']')) return brackets -= brackets > 0, i + 1;
            // A : at the hole's top level starts the format clause, which also ends the hole.
            if (Is(i, ':') && depth == 0 && brackets == 0) return ends = true, CSharpFormat(i + 1);
        }
        return 0;
    }

    // Rust: a character, or a lifetime or label, after a quote.
    std::size_t RustQuote(std::size_t i) {
        constexpr LiteralForm kCharacter = syntax::RustLexer::kLiterals[syntax::RustLexer::kCharacter];
        const auto word = [&](std::size_t k) { return u_[k].size > 0 && syntax::IsRustWordByte(static_cast<unsigned char>(u_[k].c)); };
        // 'x' with any non-backslash unit is a character, and so is a run of word bytes that ends
        // in a quote. A word with no closing quote, as in &'a str, is a lifetime or label and
        // stays code.
        if (u_[i + 1].size > 0 && !Break(i + 1)) {
            if (!Is(i + 1, '\\') && Is(i + 2, '\'')) return Literal(i, i + 2, kCharacter);
            if (word(i + 1)) {
                std::size_t end = i + 2;
                while (word(end)) ++end;
                return Is(end, '\'') ? Literal(i, end, kCharacter) : end;
            }
        }
        // Anything else after the quote, such as an escape, is read as a character literal from
        // just past the quote.
        return Literal(i, i + 1, kCharacter);
    }
    // Rust: r, br or cr and #s right before the quote at i, starting a token.
    std::size_t RustRaw(std::size_t i) {
        std::size_t r = i;
        while (r > 0 && Is(r - 1, '#')) --r;
        // With no r before the #s and the quote, this is an ordinary string, left to the generic
        // rules.
        if (r == 0 || !Is(r - 1, 'r')) return 0;
        std::size_t start = r - 1;
        if (start > 0 && (Is(start - 1, 'b') || Is(start - 1, 'c'))) --start;
        // The prefix must start a token: it cannot come right after a literal's end or inside a
        // longer word.
        if (literalEndAt_[start] || (start > 0 && syntax::IsRustWordByte(static_cast<unsigned char>(u_[start - 1].c)))) return 0;
        // The close is a quote followed by as many #s as opened, so r##"..."## ends only at "##
        // and "# inside is text.
        const std::string close = '"' + std::string(i - r, '#');
        for (std::size_t k = i + 1; u_[k].size > 0; ++k) {
            if (const std::size_t end = Match(k, close)) return literalEndAt_[end] = true, end;
        }
        Open("raw string", start);
        // An unclosed raw string takes the rest of the text.
        return u_.size() - 1;
    }

    // C#: a # first on its line (after blanks) starts a directive; some take the line as text.
    std::size_t CSharpDirective(std::size_t i) const {
        // Only blanks may precede the # on its line, so int i; # region is no directive.
        for (std::size_t k = i; k > 0 && !Break(k - 1); --k)
            if (!Blank(k - 1)) return 0;
        std::size_t name = i + 1;
        while (Blank(name)) ++name;
        std::string word;
        for (std::size_t k = name; u_[k].size == 1 && std::isalpha(static_cast<unsigned char>(u_[k].c)); ++k) word += u_[k].c;
        // #! counts only when nothing stands between # and !.
        if (word.empty() && name == i + 1 && Is(name, '!')) word = "!";
        // These directives take the rest of the line as text, so the // in #region Don't // x
        // stays. Others, such as #if, return 0, and their line is lexed as code.
        if (word != "region" && word != "endregion" && word != "error" && word != "warning" && word != "!") return 0;
        std::size_t end = i;
        while (u_[end].size > 0 && !Break(end)) ++end;
        return end;
    }
    // C#: a raw string; with dollars, holes open with as many braces.
    std::size_t CSharpRaw(std::size_t from, std::size_t i, std::size_t quotes, std::size_t dollars) {
        constexpr LiteralForm kRaw = syntax::CSharpLexer::kLiterals[syntax::CSharpLexer::kRawHolesBlock];
        std::size_t after = i;
        while (Blank(after)) ++after;
        // Only blanks followed by a line break after the opening quotes make a multi-line raw
        // string; otherwise the string ends at its line's break.
        const bool block = Break(after) || Is(after, '\r');
        while (u_[i].size > 0) {
            if (Break(i)) {
                if (!block) return BreakStart(i);
                ++i;
            } else if (const std::size_t run = RunOf(i, '"')) {
                // A quote run at least as long as the opening one closes the string and is taken
                // whole; shorter runs are text.
                if (run >= quotes) return i + run;
                i += run;
            } else if (const std::size_t braces = dollars > 0 ? RunOf(i, '{') : 0) {
                i += braces;
                // Fewer braces than dollars are text: in $$"""{{ a }} {x}""", {{ opens a hole and
                // {x} is text.
                if (braces < dollars) continue;
                i = HoleOf(kRaw, i, from);
                if (!closed_) return i;
            } else {
                ++i;
            }
        }
        Open("raw string", from);
        return i;
    }
    // C#: a hole's format clause, to the hole's brace; a quote ends the string
    // (unless doubled in a verbatim one) and so the hole too.
    std::size_t CSharpFormat(std::size_t i) {
        for (; u_[i].size > 0; ++i) {
            if (Is(i, '}')) return closed_ = true, i + 1;
            if (!Is(i, '"')) continue;
            // In a verbatim string a doubled quote is text. Any other quote ends the hole without
            // being taken, so the literal then reads it as its close; $@"{x:a""b}" keeps a""b in
            // the clause.
            if (!holeOf_->doubledClose || !Is(i + 1, '"')) return closed_ = true, i;
            ++i;
        }
        // Reaching the end of the text leaves the hole unclosed.
        closed_ = false;
        return i;
    }

    // Swift: a shebang, a raw string or a regex after #s.
    std::size_t SwiftPound(std::size_t i) {
        // #! at the very start is a script line, kept as code up to its break.
        if (i == 0 && Is(1, '!')) {
            while (u_[i].size > 0 && !Break(i)) ++i;
            return i;
        }
        const std::size_t hashes = RunOf(i, '#');
        const std::size_t after = i + hashes;
        std::string close(hashes, '#');
        if (Is(after, '"')) {
            // Three quotes make a multi-line raw string only if no quote followed by enough #s
            // closes it on the same line. #"""# is therefore a one-line string that holds one
            // quote.
            bool block = RunOf(after, '"') >= 3;
            for (std::size_t k = after + 2; block && u_[k].size > 0 && !Break(k) && !Is(k, '\r'); ++k)
                block = !(Is(k, '"') && RunOf(k + 1, '#') >= hashes);
            return SwiftRaw(i, after + (block ? 3 : 1), (block ? "\"\"\"" : "\"") + close, hashes, block);
        }
        // Any other # is ordinary code.
        if (!Is(after, '/')) return 0;
        std::size_t rest = after + 1;
        while (Is(rest, ' ') || Is(rest, '\t')) ++rest;
        // Only spaces or tabs after #/ up to the line's end open a multi-line regex, whose close
        // is / followed by the same #s.
        LiteralForm form = syntax::SwiftLexer::kLiterals[Break(rest) || Is(rest, '\r') ? syntax::SwiftLexer::kRegexBlock
                                                                                      : syntax::SwiftLexer::kRegexLine];
        close = '/' + close;
        form.close = close;
        return Literal(i, after + 1, form);
    }
    std::size_t SwiftRaw(std::size_t from, std::size_t i, const std::string& close, std::size_t hashes, bool block) {
        const LiteralForm& form = syntax::SwiftLexer::kLiterals[block ? syntax::SwiftLexer::kRawBlock : syntax::SwiftLexer::kRawLine];
        while (u_[i].size > 0) {
            if (Break(i)) {
                if (!block) return literalEndAt_[BreakStart(i)] = true, BreakStart(i);
                ++i;
            } else if (Is(i, '\\') && RunOf(i + 1, '#') >= hashes) {
                i += 1 + hashes;
                if (Is(i, '(')) {
                    i = HoleOf(form, i + 1, from);
                    if (!closed_) return i;
                } else if (u_[i].size > 0 && !Break(i) && !(Is(i, '\r') && Break(i + 1))) {
                    ++i;
                }
            } else if (const std::size_t end = Match(i, close)) {
                return literalEndAt_[end] = true, end;
            } else {
                ++i;
            }
        }
        Open(form.name, from);
        return i;
    }

    // Swift: a bare /.../, with the token before it found backwards over
    // the whole text: over blanks, line breaks and comments, to a literal's
    // end or the last code before them.
    std::size_t SwiftBareRegex(std::size_t slash, std::size_t run) {
        const syntax::SwiftText text{t_, codePage_};
        // Finds the operator that holds the slash within the current code run; kNone means this /
        // starts no regex.
        const std::size_t start = text.OperatorStart(u_[run].at, u_[slash].at);
        if (start == syntax::kNone) return 0;
        std::size_t i = slash - (u_[slash].at - start);  // operators are one byte a unit
        syntax::SwiftBefore before = syntax::SwiftBefore::kExpression;
        // Walks back from the operator. A literal ending here means a value comes before, a
        // comment is jumped over to its first unit, and blanks and breaks are stepped over.
        // Otherwise the code from the line's start, or from the last literal or comment end, up to
        // i is handed to TokenBefore.
        for (;;) {
            if (literalEndAt_[i]) {
                before = syntax::SwiftBefore::kValue;
            } else if (commentFrom_[i] != 0) {
                i = commentFrom_[i] - 1;
                continue;
            } else if (i > 0 && u_[i - 1].size == 1 && (syntax::IsBlank(u_[i - 1].c) || Break(i - 1))) {
                --i;
                continue;
            } else if (i > 0) {
                std::size_t from = i;
                while (from > 0 && !literalEndAt_[from] && commentFrom_[from] == 0 && !Break(from - 1)) --from;
                before = text.TokenBefore(u_[from].at, u_[i].at, before);
            }
            break;
        }
        // RegexAt gives the byte where the regex ends, or kNone when none is read there.
        const std::size_t end = text.RegexAt(start, u_[slash].at, before);
        if (end == syntax::kNone) return 0;
        std::size_t k = slash;
        while (u_[k].at < end) ++k;
        return literalEndAt_[k] = true, k;
    }

    // A view, so the caller's text must outlive the lexer, including any calls to Output.
    std::string_view t_;
    CodePage codePage_;
    // One unit per character, plus the size-0 sentinel at the end.
    std::vector<Unit> u_;
    std::vector<bool> closedBlock_;  // of a ) after if (...) or a } of a block
    // Set by the last Code, Element or CSharpFormat call; a caller reads it right after that call,
    // because any nested read overwrites it.
    bool closed_ = false;        // the hole that Code just read was closed
    const LiteralForm* holeOf_ = nullptr;  // the literal of the hole being read
    std::vector<bool> literalEndAt_;          // a literal ends right before unit i
    std::vector<std::size_t> commentFrom_;    // a comment ends right before unit i: 1 + its first unit
    std::vector<bool> escaped_;  // a byte taken by an escape in code: part of a name, never a blank
};

}  // namespace kezurin::reference
