#pragma once

// --syntax rust: the comments rustc sees. Block comments nest, and doc
// comments (///, //!, /** */, /*! */) are comments like the others. Strings,
// byte strings and C strings may run over lines; the raw forms (r"...",
// br#"..."#, cr##"..."##) take no escapes and end only at a quote followed by
// as many # as they opened with. After a quote comes a character ('a', '\'',
// '"', b'x') or a lifetime or label ('a, 'static, 'outer:), told apart as
// rustc tells them: by the character after the quote and the one after that.

#include <array>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

// A byte of an identifier or a number; any byte beyond ASCII is taken for a
// letter, as only letters stand outside literals in valid code.
inline bool IsRustWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

struct RustLexer final : Lexer<RustLexer> {
    using Lexer::Lexer;

    static constexpr BlockCommentForm kBlockComment{"/*", "*/", true};
    enum : std::size_t { kString, kRaw, kCharacter };
    static constexpr std::array kLiterals{
        LiteralForm{.name = "string", .open = "\"", .close = "\"", .escape = '\\', .multiline = true},
        LiteralForm{.name = "raw string", .closeStart = '"', .multiline = true},  // its close: '"' and its #s
        LiteralForm{.name = "character", .close = "'", .escape = '\\'},
    };
    static constexpr std::string_view kOwnCodeBytes = "'";
    // A double-byte character right after a quote makes one character where
    // the bytes make a lifetime and punctuation.
    static constexpr std::string_view kSecondBytesThatMatter = "@[\\]^`{|}~";

    std::size_t CodeByte(std::size_t found) {
        if (text_[found] == '\'') return Quote(found);
        if (text_[found] == '"') {
            if (const std::size_t hashes = RawHashesBefore(found); hashes != kNone) {
                close_.assign(1, '"').append(hashes, '#');
                OpenLiteral(kRaw);
                return found + 1;
            }
        }
        return GenericCodeByte(found);
    }
    void CodeBreak(std::size_t lf) {
        afterLiteral_ = false;
        Lexer::CodeBreak(lf);
    }
    void Resumed(Resume resume) { afterLiteral_ = resume == Resume::AfterLiteral; }

    // rustc's rule: a quote, one character and a quote make a character
    // (unless that character is a backslash); a quote and a word make a
    // lifetime unless a quote follows the word; anything else after the quote
    // starts a character.
    std::size_t Quote(std::size_t quote) {
        const std::size_t first = quote + 1;
        if (first < text_.size() && text_[first] != '\n') {
            const std::size_t second = first + CharLength(first);
            if (text_[first] != '\\' && second < text_.size() && text_[second] == '\'') {
                OpenLiteral(kCharacter);
                return second;
            }
            if (IsRustWordByte(static_cast<unsigned char>(text_[first]))) {
                std::size_t end = second;
                while (end < text_.size() && IsRustWordByte(static_cast<unsigned char>(text_[end]))) end += CharLength(end);
                if (end >= text_.size() || text_[end] != '\'') return end;  // a lifetime or a label
                OpenLiteral(kCharacter);
                return end;
            }
        }
        OpenLiteral(kCharacter);
        return first;
    }

    // The number of # between an r, br or cr that starts a token and the
    // quote at `quote`; kNone when the quote opens no raw string.
    std::size_t RawHashesBefore(std::size_t quote) const {
        std::size_t r = quote;
        while (r > codeFrom_ && text_[r - 1] == '#') --r;
        const std::size_t hashes = quote - r;
        if (r == codeFrom_ || text_[--r] != 'r') return kNone;
        const std::size_t start = r > codeFrom_ && (text_[r - 1] == 'b' || text_[r - 1] == 'c') ? r - 1 : r;
        return StartsToken(start) ? hashes : kNone;
    }
    // Whether the byte at `at` starts a token: nothing of a word is right
    // before it, nor a literal whose suffix it would be ("a"r is a suffix).
    bool StartsToken(std::size_t at) const {
        if (at == codeFrom_) return !afterLiteral_;
        const auto before = static_cast<unsigned char>(text_[at - 1]);
        return !IsRustWordByte(before) && !(before >= 0x40 && IsSecondByte(at - 1));
    }

    bool afterLiteral_ = false;  // at codeFrom_: a literal has just ended
};

}  // namespace kezurin::syntax
