// What the AAMA, ASTM and TIIP dialects share. In all three a block draws one piece, or one size of it, and layers say
// what its entities are. A piece is graded by the rule numbers stamped on its points or by merging its sizes.
#pragma once

#include "Apparel/BlockLines.h"
#include "Apparel/SizeGroups.h"
#include "DXFOptionsWidget.h"
#include "DxfPiece.h"
#include "Reading/BasicProcessor.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace OrvelSystem::Building {
class RuleTable;
}

namespace OrvelSystem::DXF {

struct Dialect {
    const char* settingsKey;
    const char* translationContext;
    /// How far a marker or a rule stamp may lie from its point, in the file's units.
    double tolerance;
    LineRules lines;
    /// With a rule file: internal points are graded too, and the outline takes the rules at the ends of sew lines.
    bool spreadsRules;
    /// Markers also reach the validation curves.
    bool marksValidationCurves;
};

class ApparelProcessor : public BasicProcessor
{
public:
    /// Built the first time it is asked for: an import without a window shows none.
    QWidget* optionsPanel() override;
    /// The panel opens on the unit that the file declares, if it declares one.
    void fileChosen(const QString& fileName) override;
    /// Takes the options and stores them for the next import.
    bool initProcessing(QIODevice& device, const QString& fileName) override;
    bool buildDocument(Document& document) override;
    double centimetersPerUnit() const override { return m_factor; }

    /// Applies the markers that are left in the block.
    void onEndBlock(const ParseState& state) override;

    /// The box round each polyline of a block, so that a marker skips the vertices of the polylines far from it. A
    /// notch cut into a polyline lies on one of its steps, inside its box, so the boxes hold while a block's markers
    /// are applied.
    struct PolylineBoxes {
        static std::vector<Rectangle> of(const Block& block);
        /// False where no vertex or step of the block's polyline lies within the distance of the point.
        bool mayReach(std::size_t polyline, Point2D point, double within) const;

        std::vector<Rectangle> boxes;
    };

protected:
    explicit ApparelProcessor(const Dialect& dialect);

    /// Gives the rule, if there is one, to the points at a text's place. True when the text was such a stamp.
    bool stamp(const ParseState& text, std::optional<int> rule);

    /// Appends a vertex to the open polyline, unless it coincides with the one before it.
    void addDistinctVertex(Point vertex);

    /// Keeps a POINT that is a drill hole or an internal point. False for any other.
    bool keepInternalPoint(const ParseState& point);
    /// Keeps a POINT for the end of the block, where it gives its type to the vertices at its place.
    void keepMarker(const ParseState& point, PointType type);
    /// Gives the type to the vertices at a POINT's place of the stroke it follows, the latest polyline or line of the
    /// open block; keeps the marker if there are none.
    void markLatestStroke(const ParseState& point, PointType type);
    /// Null while the open block has none.
    Polyline* latestPolyline() const;

private:
    /// Works on the whole file while it is still in its own units.
    virtual void prepareSections() {}
    /// Sorts one text of a block into the piece's fields.
    virtual void dealText(const Text& text, DxfPiece& piece) const = 0;
    /// Works on the graded pieces before their curves are fitted.
    virtual void finishPieces(std::vector<DxfPiece>& /*pieces*/) const {}

    /// Cuts a notch that the block marks by a POINT off its cut line into its other lines.
    void placeOffOutline(Block& block, const PolylineBoxes& boxes, const Point& notch) const;
    /// The rule file's lengths are divided by `rescale`, the scale that takes the build to the document, so that
    /// they keep their own units whatever unit the drawing is read in.
    bool loadRuleFile(RuleTable& rules, double rescale);
    std::vector<DxfPiece> extractPieces();
    DxfPiece extractPiece(const Block& block) const;
    /// In the dialect's context.
    QString translated(const char* text) const;
    void warn(const char* text) const;
    void reportDroppedLines(const std::vector<DxfPiece>& pieces) const;
    /// Names the blocks that the file gives twice, and those that an INSERT names and the file lacks.
    void reportBlocksNamedAmiss();
    /// Names the sizes of the size list that a piece merged from several sizes has no block of: the merging makes
    /// them from the sizes beside them. `pieces` are the blocks before the merging.
    struct DrawnBlock {
        std::string sizeName;
        std::string pieceName;
        std::string pieceLabel;
    };
    void reportUndrawnSizes(const std::vector<DrawnBlock>& pieces, const MergeReport& report,
                            const std::vector<std::string>& sizes) const;
    /// `rescale` takes the places of the build to those of the document.
    void reportMerge(const MergeReport& report, const RuleTable& rules, double rescale) const;

    /// What the user chose, on the panel where one is shown.
    const DxfChoices& choices() const;

    Dialect m_dialect;
    mutable DxfChoices m_choices;
    std::unique_ptr<DXFOptionsWidget> m_panel;
    double m_factor = 1.0;
    QString m_fileName;
};

} // namespace OrvelSystem::DXF
