// The rows of a list view, kept in chunks of a fixed number of rows that are shared with
// snapshots and copied only when written while a snapshot still holds them. A snapshot of
// a million rows is a few hundred pointers, so the UI thread hands one to another thread
// at once, and that thread reads whole rows exactly as they were at that moment while the
// view goes on growing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ListRow {
    std::vector<std::string> cells; // GBK; may be shorter than the columns: missing cells are empty
    int imageIndex = -1;
};

class ListRows {
public:
    static constexpr std::size_t kChunkRows = 4096;
    using Chunk = std::vector<ListRow>;

    // Rows as they were when it was taken; never changes, readable from any thread.
    class Snapshot {
    public:
        Snapshot() = default;
        std::size_t size() const { return size_; }
        const ListRow& operator[](std::size_t row) const { return (*chunks_[row / kChunkRows])[row % kChunkRows]; }
        // Runs `visit` on each row in order; stops early when it returns false.
        template <typename Visit>
        bool forEach(Visit&& visit) const
        {
            for (const std::shared_ptr<const Chunk>& chunk : chunks_)
                for (const ListRow& row : *chunk)
                    if (!visit(row))
                        return false;
            return true;
        }

    private:
        friend class ListRows;
        std::vector<std::shared_ptr<const Chunk>> chunks_;
        std::size_t size_ = 0;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ListRow& operator[](std::size_t row) const { return (*chunks_[row / kChunkRows])[row % kChunkRows]; }
    // A row to change; its chunk is copied first when a snapshot shares it.
    ListRow& writable(std::size_t row) { return writableChunk(row / kChunkRows)[row % kChunkRows]; }

    void push_back(ListRow row);
    // `at` at most size().
    void insert(std::size_t at, ListRow row);
    void clear();
    // Runs `change` on every row (each chunk copied first when shared).
    template <typename Change>
    void forEachWritable(Change&& change)
    {
        for (std::size_t c = 0; c < chunks_.size(); ++c)
            for (ListRow& row : writableChunk(c))
                change(row);
    }

    // Only on the thread that changes the rows.
    Snapshot snapshot() const;

private:
    Chunk& writableChunk(std::size_t index);
    Chunk& appendChunk();

    // Every chunk but the last holds exactly kChunkRows rows.
    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::size_t size_ = 0;
};

} // namespace platform
