/*
 * Stores each text by appending its bytes to one buffer and recording the buffer's new size as
 * that text's end.
 */
#include "core/text_list.h"

namespace quorrel {

TextList::TextList(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts) {
        push_back(text);
    }
}

void TextList::push_back(std::string_view text)
{
    bytes_.append(text);
    ends_.push_back(bytes_.size());
}

void TextList::pushJoined(std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces) {
        bytes_.append(piece);
    }
    ends_.push_back(bytes_.size());
}

void TextList::reserve(std::size_t count, std::size_t bytes)
{
    ends_.reserve(ends_.size() + count);
    bytes_.reserve(bytes_.size() + bytes);
}

void TextList::clear()
{
    // Swapping with empty containers releases the memory.
    std::string().swap(bytes_);
    std::vector<std::size_t>().swap(ends_);
}

void TextList::pop_back()
{
    ends_.pop_back();
    // Cuts the buffer back to the previous text's end: ends {2,5} over "abcde" become {2} over
    // "ab".
    bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

}  // namespace quorrel
