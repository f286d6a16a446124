// The test text of one or more runs: its GBK bytes, shared and never changed, and the UTF-16
// form the new engine searches, converted at most once however many runs ask for it (a
// storm of clicks over an unchanged text shares one copy of each).
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace regex {

class TestText {
public:
    explicit TestText(std::shared_ptr<const std::string> gbk) : gbk_(std::move(gbk)) {}

    const std::string& gbk() const { return *gbk_; }
    // Converted on the first call; later calls, from any thread, share that result.
    std::shared_ptr<const std::u16string> utf16() const;

private:
    std::shared_ptr<const std::string> gbk_;
    mutable std::once_flag converted_;
    mutable std::shared_ptr<const std::u16string> utf16_;
};

} // namespace regex
