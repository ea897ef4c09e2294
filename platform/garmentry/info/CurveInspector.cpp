// A curve, to its viewer, is a segment from key point to key point that is not straight. It is named by its first edge.
#include "garmentry/commands/features/SharedValues.h"
#include "garmentry/geometry/Bulge.h"
#include "garmentry/info/CurveInfo.h"
#include "garmentry/info/ObjectInfo.h"
#include "garmentry/model/Grading.h"

#include <QCoreApplication>

#include <algorithm>

namespace OrvelSystem {
namespace {

Run segmentAround(const Path& path, Id edge)
{
    return path.runAround(*path.indexOfEdge(edge));
}

class CurveInspector : public Inspector<CurveInfo>
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::CurveInspector)

public:
    QString name() const override { return tr("Curve"); }

    std::vector<Id> objectsAt(const PieceContents& piece, Id element) const override
    {
        const Path* path = piece.base.pathOf(element);
        if (!path || !path->indexOfEdge(element))
            return {};
        const Run run = segmentAround(*path, element);
        if (std::ranges::none_of(piece.base.chain(run).edges, &Bezier::isCurve))
            return {};
        return {run.via};
    }

    CurveInfo describe(const Objects& objects) const override
    {
        std::vector<Chain> chains;
        for (const Object& object : objects)
            chains.push_back(object.piece->base().chain(runOf(object)));
        // Where the curves differ the field stands empty, so that an OK does not give them all the first one's measure.
        const auto shared = [&](double (*measure)(const Chain&)) {
            const double first = measure(chains.front());
            const bool same = std::ranges::all_of(
                chains, [&](const Chain& chain) { return std::abs(measure(chain) - first) <= kSamePlace; });
            return same ? first : kUndeterminedLength;
        };
        CurveInfo info;
        info.length = shared([](const Chain& chain) { return chain.length(); });
        info.depth = shared(depthOf);
        // A loop has no chord to stand off.
        info.readOnly = std::ranges::any_of(
            chains, [](const Chain& chain) { return chain.start().equals(chain.end(), kSamePlace); });
        return info;
    }

    // Every size gains what the base size gains, so the curve keeps its grading.
    bool change(DocumentEdit& edit, const Object& object, const CurveInfo& info) const override
    {
        const double wanted = info.modifyLength ? info.length : info.depth;
        if (wanted == kUndeterminedLength)
            return true;
        const Run run = runOf(object);
        const Chain base = object.piece->base().chain(run);
        const double gain = info.modifyLength ? info.length - base.length() : info.depth - depthOf(base);
        if (std::abs(gain) <= kSamePlace)
            return true;

        PieceContents& contents = edit.contents(object.piece);
        return editInEverySize(contents, [&](Shape& shape, std::size_t size) {
            const Chain chain = shape.chain(run);
            auto reshaped = info.modifyLength ? bulgedToLength(chain, chain.length() + gain)
                                              : bulgedToDepth(chain, depthOf(chain) + gain);
            // A size with less to give than the base size ends up flat.
            if (!reshaped && size != contents.baseIndex())
                reshaped = bulgedToDepth(chain, 0.0);
            return reshaped && shape.replaceRun(run, *reshaped);
        });
    }

private:
    static Run runOf(const Object& object) { return segmentAround(*object.piece->base().pathOf(object.id), object.id); }
};

const ObjectInfo::Registration<CurveInspector> registration;

} // namespace
} // namespace OrvelSystem
