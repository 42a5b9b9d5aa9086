#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>

// The engine's growable array: one contiguous block that doubles when full and halves when a
// removal leaves it a quarter full. Every slot of the block is a constructed T, also those past
// count. For pointer elements the array never deletes what they point at.
template <typename T>
class Array
{
public:
    T* items = nullptr;  ///< owned block of capacity slots
    size_t capacity = 0;
    size_t count = 0;  ///< slots in use, always <= capacity

    Array() : items(new T[1]), capacity(1) {}
    ~Array() { delete[] items; }

    Array(const Array& other) : items(new T[other.capacity]), capacity(other.capacity), count(other.count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            items[i] = other.items[i];
        }
    }

    Array(Array&& other) noexcept : items(other.items), capacity(other.capacity), count(other.count)
    {
        other.items = nullptr;
        other.capacity = 0;
        other.count = 0;
    }

    Array& operator=(Array other) noexcept
    {
        std::swap(items, other.items);
        std::swap(capacity, other.capacity);
        std::swap(count, other.count);
        return *this;
    }

    /// Appends a copy. Taken by value so adding one of the array's own elements survives the move.
    void Add(T element)
    {
        if (count == capacity)
        {
            Reallocate(capacity == 0 ? 1 : capacity * 2);
        }
        items[count] = std::move(element);
        ++count;
    }

    T& Get(size_t i)
    {
        if (i >= count)
        {
            throw std::out_of_range("Array::Get index out of range");
        }
        return items[i];
    }

    const T& Get(size_t i) const
    {
        if (i >= count)
        {
            throw std::out_of_range("Array::Get index out of range");
        }
        return items[i];
    }

    /// Shifts the tail down by one; the array is unchanged when i is out of range.
    void Remove(size_t i)
    {
        if (i >= count)
        {
            throw std::out_of_range("Array::Remove index out of range");
        }
        for (size_t j = i + 1; j < count; ++j)
        {
            items[j - 1] = std::move(items[j]);
        }
        --count;
        items[count] = T{};  // the freed slot lets go of what it held (listeners, strings)
        if (capacity >= 2 && count <= capacity / 4)
        {
            Reallocate(capacity < 4 ? 1 : capacity / 2);
        }
    }

    /// Index of the first element equal to element; count when there is none.
    [[nodiscard]] size_t IndexOf(const T& element) const
    {
        for (size_t i = 0; i < count; ++i)
        {
            if (items[i] == element)
            {
                return i;
            }
        }
        return count;
    }

    [[nodiscard]] bool Contains(const T& element) const { return IndexOf(element) < count; }

    /// Removes the first element equal to element, as Remove does; false (nothing changed) when
    /// there is none.
    bool RemoveFirst(const T& element)
    {
        const size_t i = IndexOf(element);
        if (i == count)
        {
            return false;
        }
        Remove(i);
        return true;
    }

    /// A fresh block of one slot; the old elements are destroyed with their block.
    void Clear()
    {
        T* old = items;
        items = new T[1];
        capacity = 1;
        count = 0;
        delete[] old;
    }

    [[nodiscard]] bool IsEmpty() const { return count == 0; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    void Reallocate(size_t newCapacity)
    {
        T* block = new T[newCapacity];
        for (size_t i = 0; i < count; ++i)
        {
            block[i] = std::move(items[i]);
        }
        delete[] items;
        items = block;
        capacity = newCapacity;
    }
};
