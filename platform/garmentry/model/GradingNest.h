// The sizes in which a pattern is made: an ordered list, one of which is the base that the others are graded from.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <compare>
#include <cstddef>
#include <optional>

namespace OrvelSystem {

/// A size's label (34, 36, ...), never its position in a nest.
struct SizeNumber {
    int value = 0;

    constexpr SizeNumber() = default;
    constexpr explicit SizeNumber(int value) : value(value) {}

    friend constexpr auto operator<=>(const SizeNumber&, const SizeNumber&) = default;
};

/// The band of the size range that a size lies in.
class SizeBreak
{
public:
    static const SizeBreak xsmall;
    static const SizeBreak small;
    static const SizeBreak medium;
    static const SizeBreak large;
    static const SizeBreak xlarge;

    QString toString() const;
    QColor color() const;

    friend bool operator==(const SizeBreak&, const SizeBreak&) = default;

private:
    constexpr explicit SizeBreak(std::size_t rank) : m_rank(rank) {}

    std::size_t m_rank;
};

struct GradingSize {
    SizeNumber number;
    SizeBreak sizeBreak = SizeBreak::medium;
    QString name = {};
    QColor color = sizeBreak.color();
    bool visible = true;

    friend bool operator==(const GradingSize&, const GradingSize&) = default;
};

class GradingNest
{
public:
    /// An empty nest, which gives this number as its medium size until it has one.
    explicit GradingNest(SizeNumber medium = SizeNumber()) : m_medium(medium) {}
    /// XS, S, M, L and XL, numbered 0 to 4, with M as the base.
    static GradingNest standard();

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    /// Appends the size, or replaces the one of its number. It becomes the base if its break is medium, or with asBase.
    void insertSize(const GradingSize& size, bool asBase = false);

    int sizeCount() const { return static_cast<int>(m_sizes.size()); }
    const QList<GradingSize>& sizeList() const { return m_sizes; }
    QList<SizeNumber> sizeNumberList() const;
    SizeNumber mediumSize() const { return m_medium; }
    /// A nameless size of that number when the nest lacks it.
    GradingSize getSize(SizeNumber number) const;
    std::optional<std::size_t> indexOf(SizeNumber number) const;

    friend bool operator==(const GradingNest&, const GradingNest&) = default;

private:
    QString m_name;
    SizeNumber m_medium;
    QList<GradingSize> m_sizes;
};

} // namespace OrvelSystem
