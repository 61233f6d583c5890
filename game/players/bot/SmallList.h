#pragma once
// A short list kept on the stack: the bot's analysis copies a handful of cards at a time, many
// times a turn, and a hand never holds many. Past N items it moves to the heap.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

template <class T, size_t N>
class SmallList {
public:
    void push_back(const T& item) {
        if (heap_.empty() && size_ < N) {
            fixed_[size_++] = item;
            return;
        }
        if (heap_.empty()) heap_.assign(fixed_.begin(), fixed_.begin() + size_);
        heap_.push_back(item);
        ++size_;
    }
    void clear() {
        size_ = 0;
        heap_.clear();
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* begin() const { return heap_.empty() ? fixed_.data() : heap_.data(); }
    const T* end() const { return begin() + size_; }
    const T& operator[](size_t i) const { return begin()[i]; }
    std::span<const T> span(size_t from, size_t count) const { return {begin() + from, count}; }
    std::span<const T> span() const { return {begin(), size_}; }

private:
    std::array<T, N> fixed_; // only the first size_ are ever read
    std::vector<T> heap_;
    size_t size_ = 0;
};
