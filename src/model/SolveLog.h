#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A page's solve log: one line per solve, years of them. The lines are kept
// end to end rather than one allocation each, so that a log costs little more
// than its text: lines read from a file stay in the file's buffer (shared,
// never copied), lines added later go to a buffer of the log's own.
namespace murvo {

class SolveLog {
  public:
    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const SolveLog* log, std::size_t i) : log_(log), i_(i) {}
        std::string_view operator*() const { return (*log_)[i_]; }
        std::string_view operator[](difference_type n) const { return (*log_)[Index(n)]; }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { return {log_, i_++}; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { return {log_, i_--}; }
        const_iterator& operator+=(difference_type n) { return i_ = Index(n), *this; }
        const_iterator& operator-=(difference_type n) { return i_ = Index(-n), *this; }
        const_iterator operator+(difference_type n) const { return {log_, Index(n)}; }
        const_iterator operator-(difference_type n) const { return {log_, Index(-n)}; }
        friend const_iterator operator+(difference_type n, const const_iterator& it) {
            return it + n;
        }
        difference_type operator-(const const_iterator& o) const {
            return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        auto operator<=>(const const_iterator& o) const { return i_ <=> o.i_; }

      private:
        std::size_t Index(difference_type n) const {
            return static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
        }
        const SolveLog* log_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    SolveLog() = default;
    SolveLog(std::initializer_list<std::string_view> lines);
    SolveLog(const std::vector<std::string>& lines);  // NOLINT: a log is its lines

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const Span s = spans_[i];
        const char* base = (s.size & kOwn) ? own_.data() : shared_.get();
        return {base + s.offset, s.size & ~kOwn};
    }
    std::string_view at(std::size_t i) const;  // throws std::out_of_range past the end
    std::string_view back() const { return (*this)[size() - 1]; }
    std::string_view front() const { return (*this)[0]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Copies the line into the log's own buffer.
    void push_back(std::string_view line);
    // Keeps the first n lines (n at most size()).
    void resize(std::size_t n);
    void clear();

    // Adopts a text that lines can then be added from without a copy. The
    // log keeps the text alive; adopting another drops the lines of the first.
    void ShareText(std::shared_ptr<const char[]> text, std::size_t size);
    // A line that lies inside the adopted text.
    void push_back_shared(std::string_view line);
    // Room for lines and bytes of own text, reserved ahead.
    void reserve(std::size_t lines, std::size_t ownBytes = 0);

    std::vector<std::string> Lines() const;
    bool operator==(const SolveLog& other) const;
    bool operator==(const std::vector<std::string>& lines) const;

  private:
    static constexpr uint32_t kOwn = 0x80000000u;  // in size: the line is in own_
    struct Span {
        uint32_t offset;
        uint32_t size;
    };
    std::vector<Span> spans_;
    std::string own_;
    std::shared_ptr<const char[]> shared_;
    std::size_t sharedSize_ = 0;
};

}  // namespace murvo
