// Chunked, copy-on-write list rows.
#include "platform/list_rows.h"

namespace platform {

ListRows::Chunk& ListRows::writableChunk(std::size_t index)
{
    std::shared_ptr<Chunk>& chunk = chunks_[index];
    // Only the owning thread adds references (by taking snapshots), so a count of 1 cannot
    // grow behind our back; a stale higher count costs one needless copy.
    if (chunk.use_count() > 1) {
        auto copy = std::make_shared<Chunk>();
        copy->reserve(kChunkRows);
        copy->assign(chunk->begin(), chunk->end());
        chunk = std::move(copy);
    }
    return *chunk;
}

ListRows::Chunk& ListRows::appendChunk()
{
    auto chunk = std::make_shared<Chunk>();
    chunk->reserve(kChunkRows);
    chunks_.push_back(std::move(chunk));
    return *chunks_.back();
}

void ListRows::push_back(ListRow row)
{
    Chunk& last = size_ % kChunkRows == 0 ? appendChunk() : writableChunk(chunks_.size() - 1);
    last.push_back(std::move(row));
    ++size_;
}

void ListRows::insert(std::size_t at, ListRow row)
{
    if (at >= size_) {
        push_back(std::move(row));
        return;
    }
    std::size_t index = at / kChunkRows;
    Chunk* chunk = &writableChunk(index);
    chunk->insert(chunk->begin() + static_cast<std::ptrdiff_t>(at % kChunkRows), std::move(row));
    // Each full chunk passes its last row on to the front of the next.
    while (chunk->size() > kChunkRows) {
        ListRow carried = std::move(chunk->back());
        chunk->pop_back();
        ++index;
        chunk = index == chunks_.size() ? &appendChunk() : &writableChunk(index);
        chunk->insert(chunk->begin(), std::move(carried));
    }
    ++size_;
}

void ListRows::clear()
{
    chunks_.clear();
    chunks_.shrink_to_fit();
    size_ = 0;
}

ListRows::Snapshot ListRows::snapshot() const
{
    Snapshot snapshot;
    snapshot.chunks_.assign(chunks_.begin(), chunks_.end());
    snapshot.size_ = size_;
    return snapshot;
}

} // namespace platform
