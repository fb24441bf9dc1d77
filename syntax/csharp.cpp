#include "csharp.hpp"

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {
namespace {

bool IsDirectiveBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The directives whose rest of the line is a message, not code.
bool TakesMessage(std::string_view name) {
    return name == "region" || name == "endregion" || name == "error" || name == "warning" || name == "!";
}

}  // namespace

std::size_t CSharpLexer::CodeByte(std::size_t found) {
    const char c = text_[found];
    if (static_cast<unsigned char>(c) >= 0x40 && IsSecondByte(found)) return found + 1;
    switch (c) {
        case '"': {
            const std::size_t quotes = RunOf(found, '"');
            return quotes < 3 ? GenericCodeByte(found) : OpenRaw(found + quotes, quotes, 0);
        }
        case '$': {
            const std::size_t dollars = RunOf(found, '$');
            const std::size_t quotes = RunOf(found + dollars, '"');
            if (quotes == 0 || (dollars == 1 && quotes < 3)) return GenericCodeByte(found);
            return OpenRaw(found + dollars + quotes, quotes, dollars);
        }
        case '#': return holes_.empty() ? Directive(found) : found + 1;
        case '(':
        case '[': ++brackets_.back(); return found + 1;
        case ')':
        case ']':
            if (brackets_.back() > 0) --brackets_.back();
            return found + 1;
        case ':':
            // The first colon at the hole's own level starts its format clause.
            if (InHoleAtTop()) OpenLiteral(kFormat);
            return found + 1;
        case '}':
            if (!holes_.empty() && holes_.back().depth == 0) brackets_.pop_back();
            return GenericCodeByte(found);
        default: return GenericCodeByte(found);
    }
}

// A raw string whose text starts at `content`: it runs over lines when only
// blanks follow its quotes on their line.
std::size_t CSharpLexer::OpenRaw(std::size_t content, std::size_t quotes, std::size_t dollars) {
    std::size_t after = content;
    while (after < text_.size() && IsDirectiveBlank(text_[after])) ++after;
    const bool block = after < text_.size() && (text_[after] == '\n' || text_[after] == '\r');
    close_.assign(quotes, '"').append(dollars, '{');
    OpenLiteral(dollars == 0 ? (block ? kRawBlock : kRawLine) : (block ? kRawHolesBlock : kRawHolesLine));
    return content;
}

std::size_t CSharpLexer::OwnLiteralByte(std::size_t form, std::size_t found) {
    const char c = text_[found];
    if (form == kFormat) {
        if (c == '}') return CloseHole(found + 1);
        // A quote in the format clause ends the string with the hole unclosed,
        // unless a verbatim string doubles it.
        if (kLiterals[holes_.back().form].doubledClose && found + 1 < text_.size() && text_[found + 1] == '"') {
            return found + 2;
        }
        CloseHole(found);
        return found;
    }
    if (form < kRawLine) return text_.size() - found > 1 && text_[found + 1] == '{' ? found + 2 : kNone;  // {{
    const std::size_t quotes = close_.find('{') == std::string::npos ? close_.size() : close_.find('{');
    const std::size_t run = RunOf(found, c);
    if (c == '"') {
        // A run of at least as many quotes as opened ends it, the whole run.
        if (run >= quotes) BackToCode(found + run, true, Resume::AfterLiteral);
    } else if (run >= close_.size() - quotes) {
        PushHole(form, found + run);  // the last braces of the run open the hole, the others are text
    }
    return found + run;
}

std::size_t CSharpLexer::CloseHole(std::size_t next) {
    brackets_.pop_back();
    return CloseBracketInHole(next);
}

// A # first on its line starts a directive; after the few that take a
// message, nothing on the line is code or comment.
std::size_t CSharpLexer::Directive(std::size_t hash) const {
    if (!atLineStart_) return hash + 1;
    for (std::size_t at = codeFrom_; at < hash; ++at)
        if (!IsDirectiveBlank(text_[at])) return hash + 1;
    std::size_t name = hash + 1;
    while (name < text_.size() && IsDirectiveBlank(text_[name])) ++name;
    std::size_t end = name;
    while (end < text_.size() && ((text_[end] | 0x20) >= 'a' && (text_[end] | 0x20) <= 'z')) ++end;
    if (end == name && end < text_.size() && text_[end] == '!' && name == hash + 1) ++end;
    if (!TakesMessage(text_.substr(name, end - name))) return hash + 1;
    const std::size_t lf = text_.find('\n', end);
    return lf == std::string_view::npos ? text_.size() : lf;
}

std::unique_ptr<Removal> MakeCSharpRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<CSharpLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
