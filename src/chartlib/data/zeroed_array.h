#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "chartlib/data/huge_pages.h"

namespace ChartLib {

// A fixed number of trivially copyable T whose bytes all start as zero. The memory comes fresh
// from the system, already zeroed, without writing it (see allocateZeroed): a million-row
// table costs nothing until its cells are filled, and each page is touched once, a huge page
// where the array is large.
template <typename T>
class ZeroedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ZeroedArray() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit ZeroedArray(std::size_t count) : size_(count), capacity_(count) {
        if (count > SIZE_MAX / sizeof(T)) {
            throw std::bad_alloc();
        }
        if (count > 0) {
            data_ = static_cast<T*>(allocateZeroed(count * sizeof(T)));
            if (data_ == nullptr) {
                throw std::bad_alloc();
            }
        }
    }
    ZeroedArray(const ZeroedArray& other) : ZeroedArray(other.size_) {
        if (size_ > 0) {
            std::memcpy(data_, other.data_, size_ * sizeof(T));
        }
    }
    ZeroedArray(ZeroedArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    ZeroedArray& operator=(ZeroedArray other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~ZeroedArray() { freeZeroed(data_, capacity_ * sizeof(T)); }

    std::size_t size() const { return size_; }
    // Null for an empty array.
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    // Forgets the elements from `count` on (their memory stays until the array goes).
    void shrink(std::size_t count) {
        if (count < size_) {
            size_ = count;
        }
    }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // as allocated
};

}  // namespace ChartLib
