/*
 * Tests the path from a selection to a dialog and back into the document. ObjectInfo gathers what
 * the selection offers, an inspector describes it in a record, a viewer registered for that
 * record's type shows it, and an accepted change goes back through the inspector as an edit.
 * Label, a feature made up for the tests, follows the same path with an inspector of its own,
 * while the curve tests use the real dialog.
 */
#include "garmentry/geometry/Bulge.h"
#include "garmentry/info/CurveInfo.h"
#include "garmentry/info/ObjectInfo.h"
#include "garmentry/info/ShapeInfoViewer.h"
#include "support/Patterns.h"
#include "support/ToolTest.h"

#include <QComboBox>

namespace OrvelSystem::Testing {
namespace {

using namespace testing;

struct LabelInfo : ShapeInfoHelper<9001> {
    int labels = 0;
};
struct Label : Feature {
    std::shared_ptr<Feature> clone() const override { return std::make_shared<Label>(*this); }
};

class LabelInspector : public FeatureInspector<Label, LabelInfo>
{
    QString name() const override { return "Label"; }

    // One record stands for all the objects, so the number found in it tells how many were
    // gathered.
    LabelInfo describe(const Objects& objects) const override
    {
        LabelInfo info;
        info.labels = static_cast<int>(objects.size());
        return info;
    }

    // Removes the feature of the one object it is given, so the edit takes a call for each object.
    bool change(DocumentEdit& edit, const Object& object, const LabelInfo& /*info*/) const override
    {
        edit.contents(object.piece).removeFeature(featureOf(object).id);
        return true;
    }
};
// Constructed during static initialisation, so the inspector is in place before a test runs.
const ObjectInfo::Registration<LabelInspector> registration;

class Viewer : public ToolTest
{
protected:
    bool show() { return ObjectInfo::ofSelection(document()).show(&view()); }
    static Chain armhole(const std::shared_ptr<Piece>& piece, SizeNumber size)
    {
        return piece->shape(size).chain(piece->base().outline()->runAround(2));
    }

    // Must stay declared before onArmhole, whose initialiser reads it. It is never added to the
    // document and serves as the unchanged measure.
    const std::shared_ptr<Piece> original = gradedBodice();
    const Point2D onArmhole = armhole(original, SizeNumber(2)).pointAt(3.0);
};

TEST_F(Viewer, TheRegistryKeepsOneHandlerForEachTypeOfRecord)
{
    ShapeInfoViewer registry;
    LabelInfo label;
    CurveInfo curve;
    EXPECT_FALSE(registry.view(label, nullptr));
    registry.registerViewer<LabelInfo>([](LabelInfo&, QWidget*) { return false; });
    auto* handler = registry.handler(label.objectType());
    // The second registration replaces the viewer inside the existing handler, so the pointer
    // taken before it stays valid and gives the new answer.
    registry.registerViewer<LabelInfo>([](LabelInfo&, QWidget*) { return true; });

    EXPECT_TRUE(handler->view(label, nullptr));
    // A record of another type is refused without a log line; only the two lines below are
    // expected.
    EXPECT_FALSE(handler->view(curve, nullptr));
    EXPECT_EQ(handler->edit(document(), label), nullptr);
    const QString type = typeid(LabelInfo).name();
    EXPECT_THAT(said.log, ElementsAre("No viewer registered for " + type, "No editor registered for " + type));
}

TEST_F(Viewer, ACurveTakesTheValueTypedLastAndKeepsItsGrading)
{
    const auto piece = add(gradedBodice());
    const SizeNumber base = document()->gradingNest().mediumSize();
    using Measure = double (*)(const Chain&);
    const Measure length = [](const Chain& chain) { return chain.length(); };
    for (const auto& [field, value, measure] : {std::tuple("editLength", 30.0, length), {"editDepth", 2.0, depthOf}}) {
        // Depth 9 is typed first in both rounds. It must give way to the length in the first and
        // to the depth of 2 in the second.
        use("select").click(onArmhole).answer({{"editDepth", "9"}, {field, QString::number(value)}});
        EXPECT_TRUE(show());
        for (const SizeNumber size : sizes()) {
            const Chain now = armhole(piece, size);
            const Chain before = armhole(original, size);
            // The typed value holds for the medium size. Each other size keeps the difference it
            // had from the medium one before the change.
            EXPECT_NEAR(measure(now), value + measure(before) - measure(armhole(original, base)), 1e-6);
            EXPECT_THAT(now.end(), isAt(before.end()));
        }
        expectUndoRestoresDocument();
        // The next round compares with the untouched bodice again.
        undoStack().undo();
    }
}

TEST_F(Viewer, ChangesNothingForAStraightEdgeCancelOrALengthBelowTheChord)
{
    add(gradedBodice());
    use("select").click({10, 0});
    EXPECT_FALSE(show());
    user().click(onArmhole).cancel([](QDialog& dialog) { fill(dialog, {{"editLength", "30"}}); });
    EXPECT_FALSE(show());
    // The chord from (30, 35) to (24, 56) is about 21.8 long, so no curve between these ends can
    // have length 5.
    user().answer({{"editLength", "5"}});
    EXPECT_FALSE(show());
    EXPECT_THAT(said.help, Contains("These values cannot be applied"));
    expectNoChange();
}

TEST_F(Viewer, SeveralCurvesKeepWhatWasNotTyped)
{
    const auto piece = add(gradedBodice());
    const Point2D onNeck = original->base().outline()->edge(5).pointAt(0.3);
    const auto neck = [&](SizeNumber size) { return piece->shape(size).chain(piece->base().outline()->runAround(5)); };
    use("select").click(onArmhole).click(onNeck, Qt::Key_Shift).answerWith([](QDialog& dialog) {
        // The two curves differ, so the fields start empty, and accepting them like that must not
        // count as a change.
        EXPECT_EQ(shownText(dialog, "editLength"), "");
        EXPECT_EQ(shownText(dialog, "editDepth"), "");
    });
    EXPECT_FALSE(show());
    expectNoChange();

    user().answer({{"editDepth", "2"}});
    EXPECT_TRUE(show());
    const SizeNumber base = document()->gradingNest().mediumSize();
    EXPECT_NEAR(depthOf(armhole(piece, base)), 2, 1e-6);
    EXPECT_NEAR(depthOf(neck(base)), 2, 1e-6);
    expectUndoRestoresDocument();
}

TEST_F(Viewer, TheUserChoosesAKindWhoseObjectsShareOneRecordAndOneUndoStep)
{
    PieceContents contents = original->contents();
    for (int i = 0; i < 2; ++i) {
        auto label = std::make_shared<Label>();
        // The labels sit on the run of the armhole, so selecting that curve offers them as a
        // second kind beside the curve itself.
        label->runs = {contents.base.outline()->runAround(2)};
        contents.setFeature(label);
    }
    const auto piece = add(std::make_shared<Piece>(contents));
    // The viewer accepts only a record that covers both labels. It is registered with the shared
    // instance and stays there after the test.
    ShapeInfoViewer::instance()->registerViewer<LabelInfo>([](LabelInfo& info, QWidget*) { return info.labels == 2; });

    use("select").click(onArmhole).answerWith([](QDialog& dialog) {
        auto& kinds = child<QComboBox>(dialog, {});
        EXPECT_EQ(kinds.currentText(), "Curve");
        kinds.setCurrentText("Label");
    });
    EXPECT_TRUE(show());
    EXPECT_THAT(piece->contents().features, IsEmpty());
    expectUndoRestoresDocument();
}

} // namespace
} // namespace OrvelSystem::Testing
