// The base of the records in which a pattern element shows itself to a viewer.
#pragma once

namespace OrvelSystem {

struct ShapeInfo {
    ShapeInfo() = default;
    ShapeInfo(const ShapeInfo&) = default;
    ShapeInfo& operator=(const ShapeInfo&) = default;
    virtual ~ShapeInfo() = default;

    /// The key under which ShapeInfoViewer keeps the viewer of this type of record.
    virtual int objectType() const = 0;

    bool readOnly = false; ///< The viewer may only show the record.
};

template <int Type>
struct ShapeInfoHelper : ShapeInfo {
    static constexpr int kObjectType = Type;

    int objectType() const override { return Type; }
};

} // namespace OrvelSystem
