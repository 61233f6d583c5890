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
    // The first one equal to `item`, keeping the order of the rest.
    void remove(const T& item) {
        T* at = data();
        for (size_t i = 0; i < size_; ++i)
            if (at[i] == item) {
                for (; i + 1 < size_; ++i)
                    at[i] = at[i + 1];
                --size_;
                if (!heap_.empty()) heap_.pop_back();
                return;
            }
    }
    void clear() {
        size_ = 0;
        heap_.clear();
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    const T& operator[](size_t i) const { return data()[i]; }
    std::span<const T> span(size_t from, size_t count) const { return {data() + from, count}; }
    std::span<const T> span() const { return {data(), size_}; }

private:
    T* data() { return heap_.empty() ? fixed_.data() : heap_.data(); }
    const T* data() const { return heap_.empty() ? fixed_.data() : heap_.data(); }

    std::array<T, N> fixed_; // only the first size_ are ever read
    std::vector<T> heap_;
    size_t size_ = 0;
};
