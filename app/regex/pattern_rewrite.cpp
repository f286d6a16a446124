// A small scanner over PCRE2 pattern syntax that rewrites the few constructs the new engine
// reads differently from PCRE2 and leaves everything else as it is.
#include "app/regex/pattern_rewrite.h"

#include <algorithm>

namespace regex {

namespace {

constexpr std::u16string_view kNeverHolds = u"(?!)";
constexpr std::u16string_view kLineStart = u"(?:^(?!(?<=\\r)\\n))";
constexpr std::u16string_view kLineEnd = u"(?:$(?!(?<=\\r)\\n))";

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

class PatternScanner {
public:
    PatternScanner(std::u16string_view pattern, const PatternRewriteOptions& options)
        : pattern_(pattern)
        , options_(options)
    {
        result_.pattern.reserve(pattern.size());
    }

    RewrittenPattern run()
    {
        while (pos_ < pattern_.size()) {
            const char16_t c = pattern_[pos_];
            if (c == u'\\')
                escape(Context::Outside);
            else if (c == u'[')
                characterClass();
            else if (startsWith(u"(?#") || isNamedVerb())
                copyThrough(u')', 2);
            else if (startsWith(u"(?^"))
                copy(3);
            else if (startsWith(u"(?C"))
                callout();
            else if (c == u'#' && options_.freeSpacing)
                lineComment();
            else if (c == u'^' && options_.lineAnchorsSkipCrLf)
                replace(1, kLineStart);
            else if (c == u'$' && options_.lineAnchorsSkipCrLf)
                replace(1, kLineEnd);
            else if (c == u')')
                groupEnd();
            else
                copy(1);
        }
        return std::move(result_);
    }

private:
    enum class Context { Outside, InClass };

    bool startsWith(std::u16string_view prefix) const { return pattern_.substr(pos_).starts_with(prefix); }
    char16_t at(std::size_t offset) const { return pos_ + offset < pattern_.size() ? pattern_[pos_ + offset] : u'\0'; }

    void copy(std::size_t count)
    {
        count = std::min(count, pattern_.size() - pos_);
        result_.pattern.append(pattern_.substr(pos_, count));
        pos_ += count;
    }

    void replace(std::size_t count, std::u16string_view replacement)
    {
        result_.pattern.append(replacement);
        pos_ = std::min(pos_ + count, pattern_.size());
    }

    // Copies up to and including the next `terminator` found `skip` or more characters on
    // (or to the end).
    void copyThrough(char16_t terminator, std::size_t skip)
    {
        const std::size_t found = pattern_.find(terminator, pos_ + skip);
        copy(found == std::u16string_view::npos ? pattern_.size() - pos_ : found - pos_ + 1);
    }

    // "\Q...\E" is literal text in and out of classes.
    bool quoted()
    {
        if (!startsWith(u"\\Q"))
            return false;
        const std::size_t close = pattern_.find(u"\\E", pos_ + 2);
        copy(close == std::u16string_view::npos ? pattern_.size() - pos_ : close - pos_ + 2);
        return true;
    }

    // "\uXXXX" or "\u{X...}" as "\x{...}"; false when what follows "\u" is neither.
    bool unicodeEscape()
    {
        if (at(1) != u'u')
            return false;
        std::size_t digits = 0;
        while (digits < 4 && isHexDigit(at(2 + digits)))
            ++digits;
        if (digits == 4) {
            result_.pattern.append(u"\\x{").append(pattern_.substr(pos_ + 2, 4)).append(u"}");
            pos_ += 6;
            return true;
        }
        if (at(2) == u'{') {
            std::size_t end = 3;
            while (isHexDigit(at(end)))
                ++end;
            if (end > 3 && at(end) == u'}') {
                result_.pattern.append(u"\\x").append(pattern_.substr(pos_ + 2, end - 1));
                pos_ += end + 1;
                return true;
            }
        }
        return false;
    }

    void escape(Context context)
    {
        if (quoted() || unicodeEscape())
            return;
        const char16_t what = at(1);
        if (what == u'G' && context == Context::Outside) {
            result_.hasSearchAnchor = true;
            if (options_.searchAnchorNeverHolds) {
                replace(2, kNeverHolds);
                return;
            }
        }
        if (what == u'c') {
            copy(3); // "\cX" takes the character after it, even a backslash
            return;
        }
        copy(2);
        // A braced argument ("\x{...}", "\p{^Lu}", "\g{-1}") or a quantifier after an
        // escape: either way nothing inside is rewritten.
        if (isAsciiLetter(what) && at(0) == u'{')
            copyThrough(u'}', 1);
    }

    // "(*VERB:name)" and "(*OPTION)": the text up to ")" is a name, not a pattern. The
    // lower-case alphabetic assertions such as "(*pla:...)" hold a pattern and are scanned.
    bool isNamedVerb() const
    {
        if (!startsWith(u"(*"))
            return false;
        const char16_t first = at(2);
        return first == u':' || (first >= u'A' && first <= u'Z');
    }

    // "(?C1)", or "(?C" with a string between delimiters, where a doubled closing
    // delimiter stands for itself.
    void callout()
    {
        const char16_t open = at(3);
        const std::u16string_view openers = u"`'\"^%#$";
        char16_t close = 0;
        if (open == u'{')
            close = u'}';
        else if (openers.find(open) != std::u16string_view::npos)
            close = open;
        if (close == 0) {
            copyThrough(u')', 2);
            return;
        }
        std::size_t i = pos_ + 4;
        while (i < pattern_.size()) {
            if (pattern_[i] == close) {
                if (i + 1 < pattern_.size() && pattern_[i + 1] == close) {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        copy(std::min(i + 1, pattern_.size()) - pos_);
    }

    // ")" and whether a possessive quantifier ("*+", "++", "?+", "{n,m}+") follows it.
    void groupEnd()
    {
        copy(1);
        std::size_t i = pos_;
        const auto skipSpace = [&] {
            while (options_.freeSpacing && i < pattern_.size()
                   && (pattern_[i] == u' ' || pattern_[i] == u'\t' || pattern_[i] == u'\n' || pattern_[i] == u'\r'))
                ++i;
        };
        skipSpace();
        if (i >= pattern_.size())
            return;
        if (pattern_[i] == u'*' || pattern_[i] == u'+' || pattern_[i] == u'?') {
            ++i;
        } else if (pattern_[i] == u'{') {
            const std::size_t close = pattern_.find(u'}', i);
            if (close == std::u16string_view::npos)
                return;
            i = close + 1;
        } else {
            return;
        }
        skipSpace();
        if (i < pattern_.size() && pattern_[i] == u'+')
            result_.hasPossessiveGroup = true;
    }

    void lineComment()
    {
        while (pos_ < pattern_.size() && pattern_[pos_] != u'\n' && pattern_[pos_] != u'\r')
            copy(1);
    }

    void characterClass()
    {
        copy(1); // "["
        if (at(0) == u'^')
            copy(1);
        if (at(0) == u']')
            copy(1); // a "]" first in a class is a character
        while (pos_ < pattern_.size()) {
            const char16_t c = pattern_[pos_];
            if (c == u']') {
                copy(1);
                return;
            }
            if (c == u'\\')
                escape(Context::InClass);
            else if (c == u'[' && (at(1) == u':' || at(1) == u'.' || at(1) == u'='))
                posixName();
            else
                copy(1);
        }
    }

    // "[:alpha:]" inside a class; without its closing ":]" before the class ends the "[" is
    // an ordinary character.
    void posixName()
    {
        const char16_t kind = at(1);
        for (std::size_t i = pos_ + 2; i + 1 < pattern_.size(); ++i) {
            if (pattern_[i] == u']')
                break;
            if (pattern_[i] == kind && pattern_[i + 1] == u']') {
                copy(i + 2 - pos_);
                return;
            }
        }
        copy(1);
    }

    std::u16string_view pattern_;
    const PatternRewriteOptions& options_;
    std::size_t pos_ = 0;
    RewrittenPattern result_;
};

} // namespace

RewrittenPattern rewritePattern(std::u16string_view pattern, const PatternRewriteOptions& options)
{
    return PatternScanner(pattern, options).run();
}

} // namespace regex
