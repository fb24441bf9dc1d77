#include "kezurin/syntax/lexer.hpp"

#include <algorithm>
#include <bit>

#include "kezurin/block_scan.hpp"

namespace kezurin::syntax {

// Lead bytes are 0x81 and above: only a byte right after such a byte can be
// a second byte, and where every byte that matters is ASCII, only one that
// ends a run of them. So most blocks of most texts are passed over on their
// high bits, 64 bytes at a time.
std::size_t PlaceWhereCodePageMatters(std::string_view text, const CodePage& other, std::string_view secondBytes) {
    const bool asciiOnly = std::all_of(secondBytes.begin(), secondBytes.end(),
                                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    return blocks::OnChosenPath([&](auto path) {
        using Path = decltype(path);
        std::uint64_t highCarried = 0;  // the last byte of the block before was high
        char copy[blocks::kBlockSize];
        for (std::size_t offset = 0; offset < text.size(); offset += blocks::kBlockSize) {
            // The zeros that pad the last block are no byte that matters.
            const std::uint64_t high = Path::High(blocks::BlockAt(text, offset, text.size(), copy));
            std::uint64_t places = (high << 1) | highCarried;
            highCarried = high >> 63;
            if (asciiOnly) places &= ~high;
            for (; places != 0; places &= places - 1) {
                const std::size_t at = offset + static_cast<std::size_t>(std::countr_zero(places));
                if (at < text.size() && other.IsLeadByte(text[at - 1]) && secondBytes.find(text[at]) != kNone)
                    return at - 1;
            }
        }
        return kNone;
    });
}

}  // namespace kezurin::syntax
