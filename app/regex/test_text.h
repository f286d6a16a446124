// The test text of one or more runs, shared and never changed, in the form the run's engine
// searches: GBK bytes for the standard engine, UTF-16 for the new one. A text given as GBK
// converts to UTF-16 at most once however many runs ask for it; a text read in UTF-16 from
// its source has no GBK copy at all, so a run of the new engine over a big text holds one
// copy of it, not two.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace regex {

// The form a run asks its view for.
enum class TestTextForm { Gbk, Utf16 };

class TestText {
public:
    // `revision` names the state of the text's source that it was read from (the view's
    // count of changes), so that results can tell later whether they still fit the source.
    explicit TestText(std::shared_ptr<const std::string> gbk, std::uint64_t revision = 0)
        : gbk_(std::move(gbk))
        , revision_(revision)
    { }
    explicit TestText(std::shared_ptr<const std::u16string> utf16, std::uint64_t revision = 0)
        : givenUtf16_(std::move(utf16))
        , revision_(revision)
    { }

    std::uint64_t revision() const { return revision_; }

    // Whether the GBK form is at hand; gbk() may only be called when it is.
    bool hasGbk() const { return gbk_ != nullptr; }
    const std::string& gbk() const { return *gbk_; }
    // The UTF-16 form up to the first NUL, as the new engine reads its texts: made on the
    // first call, shared by later calls from any thread.
    std::shared_ptr<const std::u16string> utf16() const;

private:
    std::shared_ptr<const std::string> gbk_;
    std::shared_ptr<const std::u16string> givenUtf16_;
    mutable std::once_flag converted_;
    mutable std::shared_ptr<const std::u16string> utf16_;
    std::uint64_t revision_ = 0;
};

} // namespace regex
