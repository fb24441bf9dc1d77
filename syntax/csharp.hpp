#pragma once

// --syntax csharp: the comments the C# compiler sees. Regular strings and
// characters end at their line's end; a verbatim string @"..." takes no
// escapes ("" stands for a quote, so @"C:\" ends at its quote) and may run
// over lines; interpolated strings $"...", $@"..." and @$"..." have holes
// {...} ({{ is a brace) that hold code, strings and comments, nested to any
// depth, up to a format clause after a colon; raw strings open with three
// quotes or more and end at as many, over lines when nothing follows the
// opening quotes, and with N dollars before them their holes open with N
// braces. #region, #endregion, #error and #warning take the rest of their
// line as text; the other directives are code, comments after them too.
// Sections that #if leaves out are read as code: which symbols the build
// defines is not known here.

#include <array>
#include <vector>

#include "kezurin/syntax/lexer.hpp"

namespace kezurin::syntax {

constexpr LiteralForm CSharpInterpolated(std::string_view open, bool verbatim) {
    return {.name = "interpolated string", .open = open, .close = "\"", .escape = verbatim ? '\0' : '\\',
            .multiline = verbatim, .hole = "{", .doubledClose = verbatim, .ownBytes = "{"};
}
// A raw string's close: its quotes, then as many { as open a hole in it.
constexpr LiteralForm CSharpRaw(bool block, bool holes) {
    return {.name = "raw string", .closeStart = '"', .multiline = block, .hole = holes ? "{" : "",
            .ownBytes = holes ? "\"{" : "\""};
}

struct CSharpLexer final : Lexer<CSharpLexer> {
    using Lexer::Lexer;

    enum : std::size_t {
        kVerbatimHoles, kVerbatimHolesToo, kVerbatim, kInterpolated, kString, kCharacter,
        kRawLine, kRawBlock, kRawHolesLine, kRawHolesBlock, kFormat
    };
    static constexpr std::array kLiterals{
        CSharpInterpolated("$@\"", true), CSharpInterpolated("@$\"", true),
        LiteralForm{.name = "verbatim string", .open = "@\"", .close = "\"", .multiline = true, .doubledClose = true},
        CSharpInterpolated("$\"", false),
        LiteralForm{.name = "string", .open = "\"", .close = "\"", .escape = '\\'},
        LiteralForm{.name = "character", .open = "'", .close = "'", .escape = '\\'},
        CSharpRaw(false, false), CSharpRaw(true, false), CSharpRaw(false, true), CSharpRaw(true, true),
        // A hole's format clause ({x:N2}): text up to the hole's brace.
        LiteralForm{.name = "interpolated string", .closeStart = '}', .multiline = true, .ownBytes = "}\""},
    };
    static constexpr std::string_view kOwnCodeBytes = "#";
    static constexpr std::string_view kOwnHoleBytes = "()[]:";
    static constexpr std::string_view kSecondBytesThatMatter = "\\{}@[]";

    std::size_t CodeByte(std::size_t found);
    std::size_t OwnLiteralByte(std::size_t form, std::size_t found);
    void CodeBreak(std::size_t lf) {
        atLineStart_ = true;
        Lexer::CodeBreak(lf);
    }
    void Resumed(Resume resume) {
        atLineStart_ = false;
        if (resume == Resume::InHole) brackets_.push_back(0);
    }
    void FinishOwn() { brackets_.clear(); }

    std::size_t OpenRaw(std::size_t content, std::size_t quotes, std::size_t dollars);
    std::size_t Directive(std::size_t hash) const;
    std::size_t CloseHole(std::size_t next);
    std::size_t RunOf(std::size_t at, char c) const {
        std::size_t end = at;
        while (end < text_.size() && text_[end] == c) ++end;
        return end - at;
    }
    bool InHoleAtTop() const { return !holes_.empty() && holes_.back().depth == 0 && brackets_.back() == 0; }

    bool atLineStart_ = true;          // codeFrom_ starts a line
    std::vector<std::size_t> brackets_;  // per open hole: its ( and [ not yet closed
};

}  // namespace kezurin::syntax
