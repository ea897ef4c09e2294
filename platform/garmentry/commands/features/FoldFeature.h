// What darts and pleats have in common: a jug, which other slashes must not cross, and mouths in the outline.
#pragma once

#include "garmentry/commands/features/Jug.h"
#include "garmentry/info/ObjectInfo.h"
#include "garmentry/model/PieceContents.h"

#include <functional>

namespace OrvelSystem {

class FoldFeature : public Feature
{
public:
    virtual Jug jug(const Shape& shape) const = 0;
    /// The lines that are brought together.
    virtual std::vector<Chain> sides(const Shape& shape) const;

    /// False once an edit has opened the outline, or has left the mouths on another line.
    bool opensOntoOutline(const Shape& shape) const;
    /// Whether all the sides run through the cloth, in every size.
    bool fits(const PieceContents& piece) const;
    bool fitsIn(const Shape& shape) const;
};

/// Whether a line of the base size crosses a dart or a pleat. Its ends may touch one.
bool crossesFold(const PieceContents& piece, const Chain& line);
/// Whether a line of the base size runs through the cloth, and crosses no dart or pleat.
bool canSlash(const PieceContents& piece, const Chain& line);
/// Whether a vertex or an edge is part of a dart or a pleat.
bool belongsToFold(const PieceContents& piece, Id element);

/// Shapes the outline across a mouth, from the first side to the second, so that the jug, once folded and pressed,
/// lies exactly along the edge of the cloth above it.
bool trueMouth(PieceContents& piece, const Run& mouth, const std::function<Jug(const Shape&)>& jugOf);

/// The inspector of a kind of fold. Their dialogs cannot leave a value undetermined, so several are only looked at.
template <class Kind, class Info>
class FoldInspector : public FeatureInspector<Kind, Info>
{
public:
    Info describe(const ObjectInfo::Objects& objects) const override
    {
        Info info;
        static_cast<typename Kind::Info&>(info) =
            this->featureOf(objects.front()).describe(objects.front().piece->base());
        info.readOnly = objects.size() > 1;
        return info;
    }

    bool change(DocumentEdit& edit, const ObjectInfo::Object& object, const Info& info) const override
    {
        QString refusal;
        return changeOrSayWhy(edit, object, info, refusal);
    }

    bool changeOrSayWhy(DocumentEdit& edit, const ObjectInfo::Object& object, const Info& info,
                        QString& refusal) const override
    {
        Kind fold = this->featureOf(object);
        PieceContents& piece = edit.contents(object.piece);
        if constexpr (requires { info.toBeClosed; }) {
            if (info.toBeClosed)
                return fold.undevelop(piece);
        }
        const typename Kind::Info wanted = fold.withExactMeasures(piece.base, info);
        if (wanted == fold.describe(piece.base))
            return true;
        if constexpr (requires { fold.develop(piece, wanted, &refusal); })
            return fold.develop(piece, wanted, &refusal);
        else
            return fold.develop(piece, wanted);
    }
};

} // namespace OrvelSystem
