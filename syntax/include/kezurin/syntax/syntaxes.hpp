/*
 * Each exact syntax is one constant row in kSyntaxes, pairing the name --syntax takes, the file
 * name endings that choose it, the text --help prints and the factory that builds its Removal.
 * FindSyntax looks a row up by name and SyntaxForExtension by a file's ending. The chosen row's
 * make is then called with the starting code page and the sink, and the Removal it returns takes
 * the text in parts through the PartRemoval calls.
 */
#pragma once

// The exact syntaxes, one row each: what --syntax names, what --syntax auto
// and -r pick by a file's extension, what --help tells, and how the removal
// is made. A new language adds its file and one row here.

#include <array>
#include <memory>
#include <string_view>

#include "kezurin/syntax/removal.hpp"

namespace kezurin::syntax {

using MakeRemoval = std::unique_ptr<Removal> (*)(const CodePage& codePage, Removal::Sink sink);

// Each factory builds the lexer for one row's language, writing into `sink` and reading bytes by
// `codePage` until UseCodePage changes it. The table holds them by pointer, so each one must match
// the MakeRemoval signature exactly.
std::unique_ptr<Removal> MakeCRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeJsonRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeCssRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeScssRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeLessRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeJavaRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeGoRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeKotlinRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeCSharpRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeRustRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeSwiftRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeJavaScriptRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeTypeScriptRemoval(const CodePage& codePage, Removal::Sink sink);
std::unique_ptr<Removal> MakeTsxRemoval(const CodePage& codePage, Removal::Sink sink);

// All four fields are constants, string views and a function pointer, which lets the whole table
// be built at compile time.
struct Syntax {
    std::string_view name;        // as --syntax names it
    // No ending appears in two rows, so an extension picks at most one syntax; entries such as c++
    // and h++ keep their plus signs.
    std::string_view extensions;  // comma-separated file name endings, any case
    // Several lines are joined by \n inside the one string, and the 60-character limit applies to
    // each line after its escapes are read.
    std::string_view handles;     // for --help: lines of at most 60 characters
    MakeRemoval make;
};

// The element type and the count of fourteen rows are deduced from the initializers, one row for
// each factory declared above.
inline constexpr std::array kSyntaxes{
    Syntax{"c", "c,h,cc,cpp,cxx,c++,hh,hpp,hxx,h++,inl,ipp,tcc,m,mm",
           "exactly the comments a C or C++ compiler sees: literals with\n"
           "prefixes, raw strings R\"x(...)x\", 1'000, line splices",
           MakeCRemoval},
    Syntax{"json", "json,jsonc,json5",
           "JSON with comments and JSON5: // and /* */ outside strings,\n"
           "every escape (\"C:\\\\\", \"\\u002F\"), '...' strings",
           MakeJsonRemoval},
    Syntax{"css", "css", "only /* */: // is never a comment (url(//cdn/a.png))", MakeCssRemoval},
    Syntax{"scss", "scss", "// and /* */, but neither in strings nor in url(...),\nand no // inside #{...}",
           MakeScssRemoval},
    Syntax{"less", "less", "// and /* */, but neither in strings nor in url(...)", MakeLessRemoval},
    Syntax{"java", "java",
           "strings, characters, text blocks \"\"\"...\"\"\"; \\uXXXX read first, as\n"
           "javac does (// \\u000a x; keeps x), and kept as written",
           MakeJavaRemoval},
    Syntax{"go", "go", "strings, runes, raw strings `...` over lines (holding //)", MakeGoRemoval},
    Syntax{"kotlin", "kt,kts",
           "nested /* /* */ */ (a /home/* in one opens another); strings\n"
           "and raw \"\"\"...\"\"\" with ${...} to any depth; characters",
           MakeKotlinRemoval},
    Syntax{"csharp", "cs,csx",
           "verbatim @\"C:\\\", interpolated $\"{x}\" with holes in holes,\n"
           "raw \"\"\"...\"\"\" and $$\"\"\"{{x}}\"\"\"; #region text stays",
           MakeCSharpRemoval},
    Syntax{"rust", "rs",
           "nested /* /* */ */, doc comments too; r#\"...\"#, b'x',\n"
           "'\"' a character, 'a a lifetime",
           MakeRustRemoval},
    Syntax{"swift", "swift",
           "nested /* /* */ */; \"\\(\"\\(x)\")\" nested, \"\"\"...\"\"\",\n"
           "#\"...\\#(x)\"#, regexes #/.../# and /.../",
           MakeSwiftRemoval},
    Syntax{"javascript", "js,mjs,cjs,jsx",
           "strings, templates `${...}` nested to any depth, regular\n"
           "expressions told from division as a parser tells them\n"
           "(/[/]\\//), a #! first line, JSX text and {/* */}",
           MakeJavaScriptRemoval},
    Syntax{"typescript", "ts,mts,cts", "as javascript, with <T>x type assertions and no JSX",
           MakeTypeScriptRemoval},
    Syntax{"tsx", "tsx", "as javascript (JSX), with <T,>() => generic arrows", MakeTsxRemoval},
};

// The syntax named `name`; nullptr for a name no row has.
const Syntax* FindSyntax(std::string_view name);
// The syntax whose extensions hold `extension` (without its dot, any case); nullptr.
const Syntax* SyntaxForExtension(std::string_view extension);

}  // namespace kezurin::syntax
