// The importers' point, from the moment it is read until its piece is built.
//
// It is a Point2D, so arithmetic and comparison see its position only.
#pragma once

#include "Source/Positions.h"
#include "garmentry/model/OrvelPoint.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvelSystem::Geometry {

/// A list that most points leave empty, kept in one block behind one pointer, so that it costs an empty point eight
/// bytes rather than a vector's twenty-four: a marker holds points by the hundred thousand. It reads and changes as a
/// vector does, and gives a copy of itself where a vector is asked for.
template <typename T>
class SparseList
{
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    SparseList() = default;
    SparseList(std::initializer_list<T> items) { assign(items.begin(), items.size()); }
    SparseList(const std::vector<T>& items) { assign(items.data(), items.size()); }
    SparseList(const SparseList& other) { assign(other.begin(), other.size()); }
    SparseList(SparseList&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    ~SparseList() { release(m_block); }

    SparseList& operator=(const SparseList& other)
    {
        if (this != &other)
            assign(other.begin(), other.size());
        return *this;
    }
    SparseList& operator=(SparseList&& other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    SparseList& operator=(const std::vector<T>& items)
    {
        assign(items.data(), items.size());
        return *this;
    }
    SparseList& operator=(std::initializer_list<T> items)
    {
        assign(items.begin(), items.size());
        return *this;
    }

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    bool empty() const { return size() == 0; }
    std::size_t size() const { return m_block ? m_block->size : 0; }
    /// Out of range it throws what a vector throws.
    const T& at(std::size_t index) const
    {
        if (index >= size())
            static_cast<void>(std::vector<T>(begin(), end()).at(index));
        return data()[index];
    }
    T& at(std::size_t index)
    {
        static_cast<const SparseList&>(*this).at(index);
        return data()[index];
    }
    const T& operator[](std::size_t index) const { return data()[index]; }
    T& operator[](std::size_t index) { return data()[index]; }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size() - 1]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T* begin() { return data(); }
    T* end() { return data() + size(); }

    void push_back(const T& item)
    {
        const T copy = item;
        if (size() == capacity())
            reserve(std::max<std::size_t>(1, 2 * capacity()));
        data()[m_block->size++] = copy;
    }
    void reserve(std::size_t count)
    {
        if (count > capacity())
            regrow(count);
    }
    void resize(std::size_t count)
    {
        reserve(count);
        if (count == 0 && !m_block)
            return;
        for (std::size_t i = size(); i < count; ++i)
            data()[i] = T{};
        m_block->size = count;
    }
    void clear()
    {
        if (m_block)
            m_block->size = 0;
    }

    friend bool operator==(const SparseList& a, const SparseList& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    struct alignas(std::max_align_t) Block {
        std::size_t size;
        std::size_t capacity;
    };

    /// Most lists never had a block; they need no call to free one.
    static void release(Block* block)
    {
        if (block)
            ::operator delete(block);
    }

    std::size_t capacity() const { return m_block ? m_block->capacity : 0; }
    T* data() const { return m_block ? reinterpret_cast<T*>(m_block + 1) : nullptr; }

    void regrow(std::size_t count)
    {
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + count * sizeof(T)));
        block->size = size();
        block->capacity = count;
        if (m_block)
            std::memcpy(static_cast<void*>(block + 1), data(), size() * sizeof(T));
        release(std::exchange(m_block, block));
    }

    void assign(const T* items, std::size_t count)
    {
        if (count == 0) {
            clear();
            return;
        }
        if (count > capacity()) {
            release(std::exchange(m_block, nullptr));
            regrow(count);
        }
        std::memcpy(static_cast<void*>(data()), items, count * sizeof(T));
        m_block->size = count;
    }

    Block* m_block = nullptr;
};

enum class PointType : int {
    Plain = 0,
    Turn = 1,  ///< a corner
    Curve = 2, ///< lies on a smooth stretch between two corners
    Notch = 3,
    PunchHole = 4,
};

struct Point : Point2D {
    /// The `angle` of a point whose file gave none.
    static constexpr double kAngleNotGiven = OrvelSystem::kAngleNotGiven;

    Point() = default;
    Point(double atX, double atY, PointType kind = PointType::Plain) : Point2D{atX, atY}, type(kind) {}
    /// A computed position becomes a fresh point: every other field has its default.
    Point(Point2D position) : Point2D(position) {}

    Point2D position() const { return *this; }
    /// Changes x and y and nothing else.
    void moveTo(Point2D position) { static_cast<Point2D&>(*this) = position; }

    /// Scales x and y. The offsets come in their own unit and are left alone.
    Point& operator*=(double factor)
    {
        moveTo(factor * *this);
        return *this;
    }

    // The small fields come first, together, so that a point of a large marker wastes no room between them.
    int layer = 0;
    int gradeRule = 0; ///< 0: none
    PointType type = PointType::Plain;
    /// Of a notch: what the file marks its vertex as besides, a corner (Turn), a curve point (Curve) or neither.
    PointType seamAtNotch = PointType::Plain;
    bool gradeFlag = false; ///< the same rule was stamped on the point twice
    bool notchFlag = false;
    /// Only a validation curve has it, not the design line: the sizes of a piece may differ in such points.
    bool fromValidationCurve = false;
    /// Put into a line for a notch that the file marks between two of its vertices: other sizes need not have it.
    bool betweenVertices = false;
    double z = 0.0;
    double angle = kAngleNotGiven; ///< of a notch, in degrees
    double thickness = 0.0;
    double t = 0.0;                  ///< parameter on the curve being fitted, from 0 to 1
    SparseList<Point2D> sizeOffsets; ///< one per size in nest order; empty when not graded
};

} // namespace OrvelSystem::Geometry
