#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "kezurin/text_removal.hpp"

namespace kezurin {

// Writes output into the room a TextRemoval::Sink gives, its own buffer, so
// that each byte is copied once; a piece longer than a room goes to the sink
// as it stands. The engine's walk and the lexers of the exact syntaxes write
// through it alike. What is written reaches the sink at Commit.
class SinkWriter {
public:
    explicit SinkWriter(TextRemoval::Sink& sink) : sink_(sink) {}
    SinkWriter(const SinkWriter&) = delete;
    SinkWriter& operator=(const SinkWriter&) = delete;
    ~SinkWriter() = default;

    // `piece`, of which `readable` bytes from its start may be read (at
    // least its size). A short piece that may be read beyond its end is
    // copied 64 bytes at a time, beyond that end, so that the copy takes the
    // same steps whatever its size.
    void Put(std::string_view piece, std::size_t readable) {
        if (piece.size() > kRoom - kSpill) {
            Commit();
            return sink_.Write(piece);
        }
        if (piece.size() + kSpill > static_cast<std::size_t>(roomEnd_ - at_)) NewRoom();
        if (piece.size() <= kShort && readable >= piece.size() + kSpill) {
            for (std::size_t done = 0; done < piece.size(); done += kSpill)
                std::memcpy(at_ + done, piece.data() + done, kSpill);
        } else if (piece.size() == 1) {
            *at_ = piece.front();
        } else {
            std::memcpy(at_, piece.data(), piece.size());
        }
        at_ += piece.size();
    }
    void Put(std::string_view piece) { Put(piece, piece.size()); }
    void PutByte(char byte) {
        if (at_ == roomEnd_) NewRoom();
        *at_++ = byte;
    }

    // Hands what was written into the room to the sink.
    void Commit() {
        if (at_ != room_) sink_.Wrote(static_cast<std::size_t>(at_ - room_));
        at_ = room_ = roomEnd_ = nullptr;
    }

private:
    static constexpr std::size_t kShort = 128;
    static constexpr std::size_t kSpill = 64;
    static constexpr std::size_t kRoom = TextRemoval::Sink::kMaxRoom;

    void NewRoom() {
        Commit();
        const std::span<char> room = sink_.Room(kRoom);
        at_ = room_ = room.data();
        roomEnd_ = room_ + room.size();
    }

    TextRemoval::Sink& sink_;
    char* room_ = nullptr;  // the room the sink gave, written up to at_
    char* at_ = nullptr;
    char* roomEnd_ = nullptr;
};

}  // namespace kezurin
