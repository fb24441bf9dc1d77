/*
 * Builds the Go comment remover: a GoLexer that knows Go's strings, runes and raw strings.
 */
#include "go.hpp"

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {

std::unique_ptr<Removal> MakeGoRemoval(const CodePage& codePage, Removal::Sink sink) {
    // Returned as a Removal, so callers need no Go-specific type.
    return std::make_unique<GoLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
