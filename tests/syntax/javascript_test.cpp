/*
 * Checks the JavaScript, TypeScript and TSX syntaxes with a local Case that names its syntax per
 * row and may expect an open construct. Each input is removed twice: once while collecting the
 * construct left open, and once in the mode the failure message calls line by line. Both outputs
 * must equal the expected text, and the collected construct must match the row's.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "removed.hpp"

namespace kezurin::syntax {
namespace {

// One row: a syntax name looked up by FindSyntax, a label, the input and the expected output.
// shiftJis picks kShiftJis over the default code page, and an empty open means nothing should be
// left open.
struct Case {
    const char* syntax;
    const char* name;
    std::string input;
    std::string expected;
    bool shiftJis = false;
    std::optional<OpenConstruct> open{};
};

class EcmaTest : public testing::TestWithParam<Case> {};

TEST_P(EcmaTest, RemovesWhatTheParserSeesAsComments) {
    const Case& c = GetParam();
    const MakeRemoval make = FindSyntax(c.syntax)->make;
    const CodePage codePage = c.shiftJis ? kShiftJis : CodePage{};
    std::optional<OpenConstruct> open;
    // Only this first call reports the open construct; the second only has to give the same text.
    EXPECT_EQ(RemovedInParts(make, c.input, codePage, 0, nullptr, &open), c.expected);
    EXPECT_EQ(RemovedInParts(make, c.input, codePage, ~std::uint64_t{0}), c.expected) << "line by line";
    // Formats an optional construct as what:line, or as none, so a mismatch prints readably.
    const auto said = [](const std::optional<OpenConstruct>& o) {
        return o ? std::string(o->what) + ":" + std::to_string(o->line) : std::string("none");
    };
    EXPECT_EQ(said(open), said(c.open));
}

INSTANTIATE_TEST_SUITE_P(
    JavaScript, EcmaTest,
    testing::Values(
        Case{"javascript", "url in a string", "u = 'https://google.com'; // c\n", "u = 'https://google.com'; \n"},
        Case{"javascript", "regexes with slashes and quotes", "a = /\\/\\//; b = /\"/; s = \"//\"; // c\n",
             "a = /\\/\\//; b = /\"/; s = \"//\"; \n"},
        Case{"javascript", "class and escapes", "r = /[/\\]]\\//g; // c\n", "r = /[/\\]]\\//g; \n"},
        Case{"javascript", "nested templates, comments in holes",
             "t = `a ${ `b ${ c /* d */ } // e` + {x: `${1}`}.x } f`; // g\n",
             "t = `a ${ `b ${ c  } // e` + {x: `${1}`}.x } f`; \n"},
        Case{"javascript", "division", "x = a / b / (c) / d[0] / 1./2 / i++ / 2; // e\n",
             "x = a / b / (c) / d[0] / 1./2 / i++ / 2; \n"},
        Case{"javascript", "regex after keywords and if (...)",
             "return /'/; typeof /'/; if (a(b)) /'/.x; else /'/ // c\n",
             "return /'/; typeof /'/; if (a(b)) /'/.x; else /'/ \n"},
        Case{"javascript", "a keyword as a name divides", "x.return / 2 / y.if // c\n", "x.return / 2 / y.if \n"},
        Case{"javascript", "block or object before /", "{}\n/'/ // c\nx = {} / 2 // d\n", "{}\n/'/ \nx = {} / 2 \n"},
        Case{"javascript", "a comment is not the token before", "return /* c */ /'/ // d\n", "return  /'/ \n"},
        Case{"javascript", "continued string", "s = 'a\\\n// b'; // c\n", "s = 'a\\\n// b'; \n"},
        Case{"javascript", "hashbang stays", "#!/usr/bin/env node\n// c\nx\n", "#!/usr/bin/env node\n\nx\n"},
        Case{"javascript", "jsx text and containers",
             "e = <div a=\"\\\" b='//' c={1 /* d */}>// t /* u */ {/* v */}<br/></div>; // w\n",
             "e = <div a=\"\\\" b='//' c={1 }>// t /* u */ { }<br/></div>; \n"},
        Case{"javascript", "comments inside a tag", "<a /* b */ c // d\n/> // e\n", "<a  c \n/> \n"},
        Case{"javascript", "a < b compares, a<<b shifts", "if (a <b) x = c<<d // e\n", "if (a <b) x = c<<d \n"},
        Case{"javascript", "shift-jis so closes the string", "s = \"\x83\x5C\" // c\n", "s = \"\x83\x5C\" \n", true},
        Case{"javascript", "shift-jis name divides", "x = \x83\x7C / 2 // c\n", "x = \x83\x7C / 2 \n", true},
        Case{"javascript", "shift-jis brace in jsx text", "<a>\x83\x7B</a> // c\n", "<a>\x83\x7B</a> \n", true},
        Case{"javascript", "shift-jis text", "// 説明\ns = `表${/* 注 */ x}`\n", "\ns = `表${ x}`\n", true},
        Case{"javascript", "open regex", "x;\n/abc", "x;\n/abc", false, OpenConstruct{"regular expression", 2}},
        Case{"javascript", "open element around a template", "a;\n<b>{`${", "a;\n<b>{`${", false,
             OpenConstruct{"JSX element", 2}}));

// TypeScript reads <T> as a type assertion, never as an element. TSX must tell a generic arrow
// <T,> and type arguments such as <S<T> apart from JSX.
INSTANTIATE_TEST_SUITE_P(
    TypeScript, EcmaTest,
    testing::Values(
        Case{"typescript", "generic call then division", "x = f<T>(y) / 2; // c\n", "x = f<T>(y) / 2; \n"},
        Case{"typescript", "type assertion", "x = <T>/'/; y = <U>z / 2; // c\n", "x = <T>/'/; y = <U>z / 2; \n"},
        Case{"typescript", "non-null assertion divides", "x = a! / b // c\n", "x = a! / b \n"},
        Case{"typescript", "triple slash is a comment", "/// <reference path=\"a\" />\nx\n", "\nx\n"},
        Case{"tsx", "generic arrow", "f = <T,>(x: T) => x / 2; // c\n", "f = <T,>(x: T) => x / 2; \n"},
        Case{"tsx", "jsx with type arguments", "e = <S<T> a={1} /* b */>// c</S>; // d\n",
             "e = <S<T> a={1} >// c</S>; \n"}));

}  // namespace
}  // namespace kezurin::syntax
