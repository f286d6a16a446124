// Stepping through the program's text one character at a time: a two- or four-byte
// character is one step, as characterLength measures it and characterCount counts. The
// edit's character positions and its cuts at a length limit come from here.
#pragma once

#include "text/gbk_text.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace text {

// The characters of a text, in order, each as where it starts and how many bytes it takes.
class GbkCharacters {
public:
    struct Character {
        std::size_t offset = 0;
        std::size_t length = 0;

        std::size_t end() const { return offset + length; }
    };

    class Iterator {
    public:
        using value_type = Character;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::string_view text)
            : text_(text)
        {
            measure();
        }

        Character operator*() const { return current_; }
        Iterator& operator++()
        {
            current_.offset = current_.end();
            measure();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return current_.offset >= text_.size(); }

    private:
        void measure()
        {
            current_.length = current_.offset < text_.size() ? characterLength(text_, current_.offset) : 0;
        }

        std::string_view text_;
        Character current_;
    };

    explicit GbkCharacters(std::string_view text)
        : text_(text)
    { }

    Iterator begin() const { return Iterator(text_); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text_;
};

// Where character `index` starts; text.size() when the text holds no more characters.
inline std::size_t characterOffset(std::string_view text, std::size_t index)
{
    for (const GbkCharacters::Character character : GbkCharacters(text)) {
        if (index-- == 0)
            return character.offset;
    }
    return text.size();
}

// The end of the whole characters from the start of `text` that fit in `limit` bytes: a
// character that would cross `limit` is left out.
inline std::size_t wholeCharactersWithin(std::string_view text, std::size_t limit)
{
    std::size_t end = 0;
    for (const GbkCharacters::Character character : GbkCharacters(text)) {
        if (character.end() > limit)
            break;
        end = character.end();
    }
    return end;
}

} // namespace text
