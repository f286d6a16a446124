// Filling an editor document with program text off the user-interface thread.
#include "platform/screen_document.h"

#include "platform/detail/editor_loader.h"
#include "platform/detail/row_breaks.h"
#include "platform/detail/screen_text.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The most the editor takes in one call whatever the width of its positions.
constexpr std::size_t kMostBytes = 0x7FFFFFFF;

} // namespace

ScreenDocument::ScreenDocument(ScreenDocument&& other) noexcept
    : loader_(std::exchange(other.loader_, nullptr))
{ }

ScreenDocument& ScreenDocument::operator=(ScreenDocument&& other) noexcept
{
    if (this != &other) {
        if (loader_)
            loader_->Release();
        loader_ = std::exchange(other.loader_, nullptr);
    }
    return *this;
}

ScreenDocument::~ScreenDocument()
{
    if (loader_)
        loader_->Release();
}

bool ScreenDocument::fill(std::string gbk)
{
    if (!loader_)
        return false;
    // A double-byte character takes at most three bytes in the editor's form, and each row
    // of a long line one byte more.
    const auto high = static_cast<std::size_t>(
        std::count_if(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    std::string screen;
    screen.reserve(gbk.size() + high / 2 + gbk.size() / RowBreaks::kRowBytes + 1);
    std::string piece;
    std::size_t column = 0;
    for (std::size_t from = 0; from < gbk.size();) {
        const std::size_t end = pieceEnd(gbk, from, PieceEncoding::ProgramText);
        piece.clear();
        appendScreenTextOf(std::string_view(gbk).substr(from, end - from), piece);
        if (!RowBreaks::cutIntoRows(piece, column, screen))
            screen += piece;
        from = end;
    }
    std::string().swap(gbk);
    std::string().swap(piece);
    if (screen.size() > kMostBytes)
        return false;
    // In one call: the editor then takes room for the whole text once, where pieces would
    // make it move everything it holds each time it grows.
    return screen.empty() || loader_->AddData(screen.data(), static_cast<std::ptrdiff_t>(screen.size())) == 0;
}

void* ScreenDocument::release()
{
    if (!loader_)
        return nullptr;
    return std::exchange(loader_, nullptr)->ConvertToDocument();
}

} // namespace platform
