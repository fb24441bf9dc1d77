/*
 * Makes the kotlin removal: a KotlinLexer built on the code page, with the sink moved into it.
 */
#include "kotlin.hpp"

#include "kezurin/syntax/syntaxes.hpp"

namespace kezurin::syntax {

std::unique_ptr<Removal> MakeKotlinRemoval(const CodePage& codePage, Removal::Sink sink) {
    return std::make_unique<KotlinLexer>(codePage, std::move(sink));
}

}  // namespace kezurin::syntax
