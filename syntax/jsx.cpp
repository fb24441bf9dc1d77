// JSX, for --syntax javascript and tsx: an element starts at a '<' where an
// expression may, with a name or a '>' right after it. In a tag, comments
// are comments and an attribute's value is a string without escapes; in the
// text between tags // and /* are text; {...} in either holds code again.

#include "javascript.hpp"

namespace kezurin::syntax {

bool EcmaLexer::OpensElement(std::size_t at) const {
    if (dialect_ == Dialect::TypeScript || at + 1 >= text_.size()) return false;
    const auto next = static_cast<unsigned char>(text_[at + 1]);
    if (next != '>' && !OpensElementName(next)) return false;
    if (at > 0 && text_[at - 1] == '<') return false;  // a<<b shifts
    if (!ExpressionMayStart(BeforeAt(at))) return false;
    return dialect_ != Dialect::Tsx || next == '>' || !OpensTypeParameters(text_.substr(at + 1));
}

std::size_t EcmaLexer::OpenElement(std::size_t at) {
    Push(Bracket::Element);
    EnterTag(false);
    return at + 1;
}

void EcmaLexer::EnterTag(bool closing) {
    own_ = Own::Tag;
    mode_ = Mode::Own;
    tagCloses_ = closing;
    angles_ = 0;
}

void EcmaLexer::OwnBreak(std::size_t lf) {
    NewLine();
    codeFrom_ = lf + 1;
    joinable_ = false;
}

std::size_t EcmaLexer::TagStep(std::size_t at) {
    const std::size_t found = FindFirstOf(text_, at, std::array{'\n', '"', '\'', '{', '/', '<', '>'});
    if (found == kNone) return text_.size();
    switch (text_[found]) {
        case '\n': OwnBreak(found); return found + 1;
        case '"': OpenLiteral(kAttribute); return found + 1;
        case '\'': OpenLiteral(kAttributeInApostrophes); return found + 1;
        case '{':
            if (IsSecondByte(found)) return found + 1;
            Push(Bracket::TagContainer);
            BackToCode(found + 1, true, Resume::InHole);
            return found + 1;
        case '/': return TagSlash(found);
        case '<': ++angles_; return found + 1;
        default: break;
    }
    if (angles_ > 0) {  // the end of type arguments, unless of an arrow's =>
        if (found == 0 || text_[found - 1] != '=') --angles_;
        return found + 1;
    }
    if (!tagCloses_) {
        own_ = Own::Text;
        return found + 1;
    }
    PopBrace();
    return ElementClosed(found + 1);
}

std::size_t EcmaLexer::TagSlash(std::size_t at) {
    const char next = at + 1 < text_.size() ? text_[at + 1] : '\0';
    const bool merged = spacePending_ && at == codeFrom_;
    spacePending_ = false;
    if (next == '/' || next == '*') {
        OpenComment(at, next == '/' ? CommentForm::Line : CommentForm::Block, at + 2, merged);
        return at + 2;
    }
    if (merged) EmitSpaceBefore(at);
    if (next != '>' || tagCloses_) return at + 1;
    PopBrace();
    return ElementClosed(at + 2);
}

std::size_t EcmaLexer::TextStep(std::size_t at) {
    const std::size_t found = FindFirstOf(text_, at, std::array{'\n', '<', '{'});
    if (found == kNone) return text_.size();
    if (text_[found] == '\n') {
        OwnBreak(found);
        return found + 1;
    }
    if (text_[found] == '{') {
        if (IsSecondByte(found)) return found + 1;
        Push(Bracket::TextContainer);
        BackToCode(found + 1, true, Resume::InHole);
        return found + 1;
    }
    if (found + 1 < text_.size() && text_[found + 1] == '/') {
        EnterTag(true);
        return found + 2;
    }
    return OpenElement(found);
}

// After an element: the text of the one around it, or code.
std::size_t EcmaLexer::ElementClosed(std::size_t end) {
    if (!brackets_.Empty() && brackets_.Top() == Bracket::Element) {
        own_ = Own::Text;
        return end;
    }
    own_ = Own::None;
    BackToCode(end, true, Resume::AfterLiteral);
    return end;
}

}  // namespace kezurin::syntax
