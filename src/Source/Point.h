// The importers' point, from the moment it is read until its piece is built.
//
// It is a Point2D, so arithmetic and comparison see its position only.
#pragma once

#include "Source/Positions.h"
#include "garmentry/model/OrvelPoint.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace OrvelSystem::Geometry {

/// How every size draws one line, where a file draws each size apart: the vertices of that size's own line, one list
/// for each size in nest order, empty for the sample size and for a size the file does not draw.
struct SizeDrawings {
    std::vector<std::vector<Point2D>> lines;
};

/// A list that most points leave empty, kept behind one pointer so that it costs an empty point eight bytes rather than
/// a vector's twenty-four: a marker holds points by the hundred thousand. It reads and changes as a vector does, and
/// reads as one where a vector is asked for.
template <typename T>
class SparseList
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    SparseList() = default;
    SparseList(std::initializer_list<T> items) { assign(std::vector<T>(items)); }
    SparseList(std::vector<T> items) { assign(std::move(items)); }
    SparseList(const SparseList& other)
        : m_items(other.m_items ? std::make_unique<std::vector<T>>(*other.m_items) : nullptr)
    {}
    SparseList(SparseList&&) noexcept = default;
    ~SparseList() = default;

    SparseList& operator=(const SparseList& other)
    {
        if (this != &other)
            m_items = other.m_items ? std::make_unique<std::vector<T>>(*other.m_items) : nullptr;
        return *this;
    }
    SparseList& operator=(SparseList&&) noexcept = default;
    SparseList& operator=(std::vector<T> items)
    {
        assign(std::move(items));
        return *this;
    }
    SparseList& operator=(std::initializer_list<T> items)
    {
        assign(std::vector<T>(items));
        return *this;
    }

    operator const std::vector<T>&() const { return m_items ? *m_items : none(); }
    /// The list to change as a vector.
    std::vector<T>& items()
    {
        if (!m_items)
            m_items = std::make_unique<std::vector<T>>();
        return *m_items;
    }

    bool empty() const { return !m_items || m_items->empty(); }
    std::size_t size() const { return m_items ? m_items->size() : 0; }
    const T& at(std::size_t index) const { return static_cast<const std::vector<T>&>(*this).at(index); }
    T& at(std::size_t index) { return items().at(index); }
    const T& operator[](std::size_t index) const { return (*m_items)[index]; }
    T& operator[](std::size_t index) { return (*m_items)[index]; }
    const T& front() const { return m_items->front(); }
    const T& back() const { return m_items->back(); }
    const T* begin() const { return m_items ? m_items->data() : nullptr; }
    const T* end() const { return m_items ? m_items->data() + m_items->size() : nullptr; }
    T* begin() { return m_items ? m_items->data() : nullptr; }
    T* end() { return m_items ? m_items->data() + m_items->size() : nullptr; }

    void push_back(const T& item) { items().push_back(item); }
    void reserve(std::size_t count) { items().reserve(count); }
    void resize(std::size_t count) { items().resize(count); }
    void clear() { m_items.reset(); }

    friend bool operator==(const SparseList& a, const SparseList& b)
    {
        return static_cast<const std::vector<T>&>(a) == static_cast<const std::vector<T>&>(b);
    }

private:
    static const std::vector<T>& none()
    {
        static const std::vector<T> empty;
        return empty;
    }

    void assign(std::vector<T> items)
    {
        m_items = items.empty() && items.capacity() == 0 ? nullptr : std::make_unique<std::vector<T>>(std::move(items));
    }

    std::unique_ptr<std::vector<T>> m_items;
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
    /// Where a file draws each size apart, the sizes' own lines that this point lies on, and where on each it lies:
    /// one place for each size in nest order, counted in vertices from the line's first (2.5 is halfway from its
    /// third vertex to its fourth). A size that has no line of its own there has a place that is not a number.
    std::shared_ptr<const SizeDrawings> drawings;
    SparseList<double> placesAlong;
};

} // namespace OrvelSystem::Geometry
