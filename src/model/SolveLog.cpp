#include "model/SolveLog.h"

#include <algorithm>
#include <stdexcept>

namespace murvo {

SolveLog::SolveLog(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) push_back(line);
}

SolveLog::SolveLog(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) push_back(line);
}

std::string_view SolveLog::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("solve log line");
    return (*this)[i];
}

void SolveLog::push_back(std::string_view line) {
    // Offsets and sizes are 32 bits (a line under 2 GB, a log under 4 GB);
    // files are capped far below either.
    if (line.size() >= kOwn || own_.size() + line.size() > UINT32_MAX)
        throw std::length_error("solve log too large");
    spans_.push_back(
        {static_cast<uint32_t>(own_.size()), static_cast<uint32_t>(line.size()) | kOwn});
    own_.append(line);
}

void SolveLog::push_back_shared(std::string_view line) {
    const char* base = shared_.get();
    if (base == nullptr || line.data() < base || line.data() + line.size() > base + sharedSize_ ||
        line.size() >= kOwn)
        return push_back(line);
    spans_.push_back(
        {static_cast<uint32_t>(line.data() - base), static_cast<uint32_t>(line.size())});
}

void SolveLog::resize(std::size_t n) {
    if (n >= spans_.size()) return;
    spans_.resize(n);
    // Own text past the last own line kept is no longer reached.
    std::size_t ownEnd = 0;
    for (const Span& s : spans_)
        if (s.size & kOwn) ownEnd = std::max<std::size_t>(ownEnd, s.offset + (s.size & ~kOwn));
    own_.resize(ownEnd);
}

void SolveLog::clear() {
    spans_.clear();
    spans_.shrink_to_fit();
    own_.clear();
    own_.shrink_to_fit();
    shared_.reset();
    sharedSize_ = 0;
}

void SolveLog::ShareText(std::shared_ptr<const char[]> text, std::size_t size) {
    if (size > UINT32_MAX) throw std::length_error("solve log text too large");
    std::vector<Span> kept;
    for (const Span& s : spans_)
        if (s.size & kOwn) kept.push_back(s);
    spans_ = std::move(kept);
    shared_ = std::move(text);
    sharedSize_ = size;
}

void SolveLog::reserve(std::size_t lines, std::size_t ownBytes) {
    spans_.reserve(lines);
    if (ownBytes > 0) own_.reserve(ownBytes);
}

std::vector<std::string> SolveLog::Lines() const { return {begin(), end()}; }

bool SolveLog::operator==(const SolveLog& other) const {
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}

}  // namespace murvo

namespace murvo {

bool SolveLog::operator==(const std::vector<std::string>& lines) const {
    return size() == lines.size() && std::equal(begin(), end(), lines.begin());
}

}  // namespace murvo
