#include "java.hpp"

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

Char JavaLexer::TranslateAt(std::string_view text, std::size_t at) {
    std::size_t digits = at + 1;
    while (digits < text.size() && text[digits] == 'u') ++digits;
    if (digits == at + 1 || text.size() - digits < 4) return {text[at], 1};
    unsigned value = 0;
    for (const char c : text.substr(digits, 4)) {
        const int digit = HexDigit(c);
        if (digit < 0) return {text[at], 1};  // javac refuses it; read on as written
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return {value < 0x80 ? static_cast<char>(value) : 'x', digits + 4 - at};
}

// Whether the backslashes right before the one at `at` (its line's, a
// double-byte character's second byte not among them) are odd in number.
bool JavaLexer::AfterOddRun(std::size_t at) const {
    if (runLine_ != line_ || at <= runStart_ || at > runEnd_) {
        std::size_t start = at - 1;
        while (start > 0 && text_[start - 1] == '\\') --start;
        if (IsSecondByte(start)) ++start;
        std::size_t end = at;
        while (end < text_.size() && text_[end] == '\\') ++end;
        runLine_ = line_;
        runStart_ = start;
        runEnd_ = end;
    }
    return (at - runStart_) % 2 == 1;
}

std::unique_ptr<Removal> MakeJavaRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<JavaLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
