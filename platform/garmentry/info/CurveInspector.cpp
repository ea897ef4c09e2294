// A curve, to its viewer, is a segment from key point to key point that is not straight. It is named by its first edge.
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
        const Chain chain = objects.front().piece->base().chain(runOf(objects.front()));
        CurveInfo info;
        info.length = chain.length();
        info.depth = depthOf(chain);
        // A loop has no chord to stand off.
        info.readOnly = chain.start().equals(chain.end(), kSamePlace);
        return info;
    }

    // Every size gains what the base size gains, so the curve keeps its grading.
    bool change(DocumentEdit& edit, const Object& object, const CurveInfo& info) const override
    {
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
