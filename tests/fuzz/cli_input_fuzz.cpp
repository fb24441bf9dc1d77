// The command-line program's own handling of its input: the lines it splits a
// file into (CR LF and lone LF), the encoding it detects, and its argument
// parsing. The bytes come in as one file
// and, cut at NUL bytes, as an argument list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_support.hpp"
#include "input_text.hpp"
#include "options.hpp"
#include "kezurin/block_scan.hpp"
#include "kezurin/text_host.hpp"
#include "kezurin/utf8_check.hpp"

namespace kezurin::fuzz {
namespace {

// Feeds the whole text in one piece. The check below feeds the same text in pieces.
bool IsValidUtf8(std::string_view text) {
    Utf8Check check;
    check.Feed(text);
    return check.Valid();
}

// UTF-8 decoded one code point at a time, the long way round: the value is
// built first and only then checked against the ranges that are allowed.
bool IsValidUtf8Decoding(std::string_view text) {
    // Indexed by the count of continuation bytes: a value below its entry is an overlong form. For
    // example, C0 80 decodes to 0, which is below 0x80, so it is rejected.
    constexpr std::uint32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t following;
        std::uint32_t value;
        if (lead < 0x80) {
            ++at;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            following = 1, value = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            following = 2, value = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            following = 3, value = lead & 0x07u;
        } else {
            // Bytes 80 to BF as a lead, and F8 to FF, start no sequence.
            return false;
        }
        // `at` is below text.size() here, so the subtraction cannot wrap. It counts the bytes left
        // after the lead.
        if (text.size() - at - 1 < following) return false;
        for (std::size_t i = 1; i <= following; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            if ((byte & 0xC0) != 0x80) return false;
            value = value << 6 | (byte & 0x3Fu);
        }
        // F4 90 80 80 decodes to 0x110000, past the last code point, and is rejected.
        if (value < kSmallestOfLength[following] || value > 0x10FFFF) return false;
        // UTF-16 surrogate halves, such as ED A0 80 for 0xD800, are not valid UTF-8.
        if (value >= 0xD800 && value <= 0xDFFF) return false;
        at += following + 1;
    }
    return true;
}

// Round-trips the text through TextHost and through the plain Split, and requires both to give
// back the exact bytes, line breaks included.
void CheckLines(const std::string& text) {
    TextHost host(text, LineBreaks::CrLfOrLf);
    host.SetOutputText(host.GetInputText());
    Require(host.OutputText() == text, "joining the lines gives back the text and its line breaks");
    const SplitText split = Split(text, LineBreaks::CrLfOrLf);
    Require(Join(split) == text, "the plain split gives back the text");
    // For example, "a\n" splits into "a" and an empty last piece, and the host must count one
    // line.
    Require(host.GetLineCount() == split.lines.size() - (split.lines.back().empty() ? 1 : 0),
            "the host counts the lines of the plain split, less an empty last one");
}

void CheckEncoding(const std::string& text) {
    const bool utf8 = IsValidUtf8Decoding(text);
    const blocks::Vectors chosen = blocks::ChosenVectors();
    for (const blocks::Vectors vectors : {blocks::Vectors::kScalar, blocks::Vectors::kSse2, blocks::Vectors::kAvx2}) {
        // Each vector path must agree with the long-way decoder. The chosen set is put back after
        // the loop.
        blocks::UseVectors(vectors);
        Require(IsValidUtf8(text) == utf8, "UTF-8 is recognised exactly, on every path of the vector layer");
    }
    blocks::UseVectors(chosen);
    Utf8Check inParts;
    // Seven-byte pieces cut multibyte sequences in the middle, so Utf8Check must carry a partial
    // sequence from one Feed to the next.
    for (std::size_t at = 0; at < text.size(); at += 7) inParts.Feed(std::string_view(text).substr(at, 7));
    Require(inParts.Valid() == utf8, "UTF-8 is recognised the same in parts");
    // 0x81 is a Shift-JIS lead byte, so it tells which code page auto picked.
    const char lead = '\x81';
    Require(cli::AutoCodePage(utf8).IsLeadByte(lead) == !utf8,
            "auto takes no lead bytes for UTF-8 and Shift-JIS for everything else");
}

void CheckRunKeepsBreaks(const std::string& text) {
    TextHost host(text, LineBreaks::CrLfOrLf);
    // The code page is picked as auto would pick it, and the run must leave no messages.
    RunRemoval(host, cli::AutoCodePage(IsValidUtf8(text)));
    Require(host.Messages().empty(), "the run succeeds");
    LinesAfterRun(text, host, LineBreaks::CrLfOrLf, "(CR LF or LF, encoding auto)");
}

void CheckArguments(std::string_view bytes) {
    std::vector<std::string_view> arguments;
    // The loop runs while start is at most bytes.size(). Empty input gives one empty argument, and
    // a trailing NUL gives an empty last one. After the last piece, start becomes size + 1 and the
    // loop ends.
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    // Only a parse that yields Options is checked, and help or version needs no input.
    const auto parsed = cli::ParseArguments(arguments);
    if (const auto* options = std::get_if<cli::Options>(&parsed)) {
        if (options->help || options->version) return;
        Require(!options->inputs.empty(), "there is always an input");
        Require(!(options->inPlace && options->outputPath), "-i and -o never together");
    }
}

}  // namespace
}  // namespace kezurin::fuzz

// Every input goes through all four checks, as file text and as an argument list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kezurin::fuzz::CheckLines(text);
    kezurin::fuzz::CheckEncoding(text);
    kezurin::fuzz::CheckRunKeepsBreaks(text);
    kezurin::fuzz::CheckArguments(text);
    return 0;
}
