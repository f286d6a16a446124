// The keyword search: find, mark, count, and the start over that removes every mark.
#include "app/aids/keyword_search.h"

#include "text/gbk_literal.h"
#include "toolkit/toolkit_fonts.h"

#include <optional>
#include <string>
#include <utility>

using text::gbk;

namespace aids {

namespace {
constexpr uint32_t kHitColour = 0x2222DD; // 0x00BBGGRR: red DD, green 22, blue 22
}

std::string searchFontFamily()
{
    static const std::string family = [] {
        const std::optional<QFont> font = toolkit::createFontByName(gbk(u"宋体"), 12.0f);
        return font ? toolkit::fontFamilyName(*font) : gbk(u"宋体");
    }();
    return family;
}

KeywordSearch::KeywordSearch(platform::RichEdit testText, KeywordSource keyword, StatusSink showStatus)
    : testText_(std::move(testText))
    , keyword_(std::move(keyword))
    , showStatus_(std::move(showStatus))
{
    // No effects and automatic colour until a search sets them.
    hitFormat_.fontName = searchFontFamily();
    hitFormat_.pointSize = kSearchFontPoints;
}

platform::CharFormat KeywordSearch::plainFormat() const
{
    platform::CharFormat plain;
    plain.fontName = searchFontFamily();
    plain.pointSize = kSearchFontPoints;
    return plain;
}

void KeywordSearch::SearchKeyword()
{
    const std::string keyword = keyword_ ? keyword_() : std::string{};
    testText_.setSelectionLength(0);
    // The occurrence's own length in positions: a double-byte character is one position
    // although it is two bytes of the keyword. An empty keyword finds nothing.
    const platform::TextRange found = testText_.findRange(keyword, searchPos_);
    if (found.start < 0) {
        searchPos_ = 0;
        searchHits_ = 0;
        showStatus_(gbk(u"提示：没有找到! 文本：") + keyword);
        testText_.setSelectionStart(0);
        startOver();
        return;
    }
    MarkHit(found.start, found.length);
    ++searchHits_;
    searchPos_ = found.start + 1; // so overlapping occurrences are found too
    showStatus_(gbk(u"提示：搜索位置：") + std::to_string(searchPos_) + gbk(u" 次数：") + std::to_string(searchHits_)
                + gbk(u" 文本： \"") + keyword + "\"");
}

void KeywordSearch::ResetKeywordSearch()
{
    searchPos_ = 0;
    searchHits_ = 0;
    startOver();
}

void KeywordSearch::MarkHit(int start, int length)
{
    testText_.setSelectionStart(start);
    testText_.setSelectionLength(length);
    hitFormat_.bold = true;
    hitFormat_.colour = kHitColour;
    testText_.setSelectionFormat(hitFormat_);
}

void KeywordSearch::startOver()
{
    // The whole text goes back to the plain format; the caret stays at the stored start.
    testText_.setSelectionLength(-1);
    testText_.setSelectionFormat(plainFormat());
    testText_.setSelectionLength(0);
}

} // namespace aids
