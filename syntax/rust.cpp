/*
 * Makes the rust removal: a RustLexer built on the code page, with the sink moved into it.
 */
#include "rust.hpp"

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {

std::unique_ptr<Removal> MakeRustRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<RustLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
