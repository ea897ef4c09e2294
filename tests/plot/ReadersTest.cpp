/*
 * Feeds small plot and cut files, written inline or built from records, to three readers and
 * compares what comes out as one line of text. describe turns frames into words such as
 * "stroke1(0,0 5,0)" and extents gives where each frame starts and how long it is, so a case is
 * just a file and a string. Most tests run a table of such cases through one loop that names the
 * input on failure. The rest look at what text can't show: a device error, moving and measuring a
 * frame, and its boundary.
 */
#include "PlotFileRead/PlotText.h"
#include "PlotFiles.h"
#include "support/DialogAnswers.h"

#include <QBuffer>
#include <QMessageBox>
#include <gmock/gmock.h>

namespace OrvelSystem::Import {
namespace {

/// One word for each thing in a frame, with its piece number where it has one: "stroke1(0,0 5,0) hole1(2,2)".
std::string describe(const PlotFileFrame& frame)
{
    // The order is fixed by kind, not by the file: strokes, labels, holes, then what only one
    // frame type has. A label read before a stroke still comes after it in the expected text.
    std::string text;
    const auto add = [&text](const std::string& kind, int piece, const std::string& where) {
        text += (text.empty() ? "" : " ") + kind + (piece == kNoPiece ? "" : std::to_string(piece)) + "(" + where + ")";
    };
    const auto addPaths = [&add](const std::string& kind, const OwningList<PlotPath>& paths) {
        for (const auto& path : paths)
            add(kind, path->Piece(), print(path->points()));
    };
    addPaths("stroke", frame.paths);
    for (const auto& label : frame.strings)
        add("'" + label->text + "'", label->Piece(), print(label->position));
    for (const auto& hole : frame.punchHoles)
        add(hole->Type() == 0 ? "hole" : "otherHole", hole->Piece(), print(hole->position));
    // Letter paths, pen paths and notches live in the derived frames, so they are reached by
    // casts; a frame of another type simply adds nothing here.
    if (const auto* plot = dynamic_cast<const STDPlotFileFrame*>(&frame))
        addPaths("letter", plot->textPaths);
    if (const auto* cut = dynamic_cast<const CutFileFrame*>(&frame)) {
        addPaths("pen", cut->penPaths);
        for (const auto& notch : cut->notches)
            add("notch", notch->Piece(), print(notch->position));
    }
    return text;
}

std::string describe(const PlotFileContent& content)
{
    // A bar is set only once there is text, so no frames and a single empty frame both give "".
    // Tests that care about frames without content use extents.
    std::string text;
    for (const auto& frame : content.frames)
        text += (text.empty() ? "" : " | ") + describe(*frame);
    return text;
}

/// "start,length" for each frame.
std::string extents(const PlotFileContent& content)
{
    // Point2D merely serves as a pair here, so that print can be reused: x is the start and y the
    // length.
    std::vector<Point2D> frames;
    for (const auto& frame : content.frames)
        frames.push_back({frame->info.debut, frame->info.longueur});
    return print(frames);
}

struct Case {
    QByteArray file;
    std::string expected;
};

TEST(HpglReader, DrawsWhatThePlotterWould)
{
    // SC shifts by its first and third numbers: after SC1,100,50,150 the point 1,1 lands on 2,51,
    // after SC7 on 8,1, and IN clears the shift. DF clears both AO and PR; were PR still on, the
    // last point would not be 1,1. Under DT# a semicolon belongs to the label, until a bare DT
    // restores \x03. Lowering and lifting the pen without moving leaves a hole, and so does the
    // label "*". Of 254 x's 253 are kept, and the PD behind them is still read as a command.
    const Case cases[] = {
        {"", ""},
        {"IN;PU0,0;PD10,0,10,10;PU;", "stroke(0,0 10,0 10,10)"},
        {"PD1,2PU3,4PD5,6", "stroke(0,0 1,2) stroke(3,4 5,6)"},
        {"PU5,5;PR;PD;10,0;0,-10;PA1,1;", "stroke(5,5 15,5 15,-5 1,1)"},
        {"PD 12 , -3.5;\r\nPD1\n0 20;", "stroke(0,0 12,-3.5 10,20)"},
        {"PD100,200 300,400 , 5 6 7 8;", "stroke(0,0 100,200 300,400 5,6 7,8)"},
        {"PD.5,1;", "stroke(0,0 0.5,1)"},
        {"PD1.2.3,4;PD5;PD1-2,3;", "stroke(0,0 0,3)"},
        {"PD1,1,1,1;PU;PD;PU;", "stroke(0,0 1,1) hole(1,1)"},
        {"SP1;CI100;@PD9,9;@SI1,1PD2,2;", "stroke(0,0 2,2)"},
        {"PD1,1;EF;PD2,2;", "stroke(0,0 1,1)"},
        {"SC1,100,50,150;PD1,1;SC7;PD1,1;IN;PD1,1;", "stroke(0,0 2,51 8,1 1,1)"},
        {"AO5,5;PD1,1;PR;DF;PD1,1;", "stroke(0,0 6,6 1,1)"},
        {"PU1,2;LBLeft front\x03PU3,4;LB*\x03;LB\x03;", "'Left front'(1,2) hole(3,4)"},
        {"DT#;LBa;b#DT;LBc#\x03", "'a;b'(0,0) 'c#'(0,0)"},
        {"LB" + QByteArray(254, 'x') + "PD1,1;", "stroke(0,0 1,1) '" + std::string(253, 'x') + "'(0,0)"},
        {"IW0,0,100,50;PD1,1;PG;PD2,2;", "stroke(0,0 1,1) | stroke(101,1 102,2)"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(describe(readHpgl(file)), expected) << file.toStdString();
}

TEST(HpglReader, AdvancesPagesByTheWindow)
{
    // All lengths are halved by the scale 0.5. A window from 10 to 110 is 100 wide and gives 50;
    // one that is reversed or too wide falls back to 39000, giving 19500, and AO1000 takes 1000
    // off that. With the extra PG in the last case the empty page makes no frame of its own, but
    // the second frame starts at 80 instead of 40.
    const Case cases[] = {
        {"", "0,19500 19500,19500"},
        {"IW10,0,110,900;", "0,50 50,50"},
        {"IW110,0,10,0;", "0,19500 19500,19500"},
        {"IW0,0,99999,0;", "0,19500 19500,19500"},
        {"IW80;", "0,40 40,40"},
        {"AO1000,0;", "0,19000 19000,19000"},
        {"IW80;PG;", "0,40 80,40"},
    };
    for (const auto& [setUp, expected] : cases)
        EXPECT_EQ(extents(readHpgl(setUp + "PD1,1;PG;PD2,2;", 0.5)), expected) << setUp.toStdString();
    // With FixedPage the window of 80 has no say in the length, and a PG at the very end opens no
    // further frame.
    EXPECT_EQ(extents(readHpgl("IW80;PD1,1;PG;", 1, Traceur::FixedPage)), "0,16250");
}

TEST(StdReader, ReadsStrokesWithOrWithoutTheirEndMark)
{
    const QByteArray stroke = stdStroke(1, 2, 3, 4);
    // A record cut short by one byte is dropped while the strokes before it stay. A stroke without
    // length is a hole, but lettering without length vanishes. -70000 needs more than 16 bits. Two
    // end marks in a row separate frames only once.
    const Case cases[] = {
        {"", ""},
        {stroke + stdFrameEnd(), "stroke(1,2 3,4)"},
        {stroke, "stroke(1,2 3,4)"},
        {stroke + "xyz", "stroke(1,2 3,4)"},
        {stroke + stdStroke(5, 6, 7, 8).chopped(1), "stroke(1,2 3,4)"},
        {QByteArray::fromHex("0F0E02000F0E0001") + stroke, "stroke(1,2 3,4)"},
        {stdStroke(-70000, -1, 200, 32767) + stdStroke(5, 5, 5, 5), "stroke(-70000,-1 200,32767) hole(5,5)"},
        {stdLettering(5, 5, 5, 5) + stdLettering(5, 6, 7, 8) + stroke, "stroke(1,2 3,4) letter(5,6 7,8)"},
        {stroke + stdFrameEnd() + stdFrameEnd() + stdLettering(5, 6, 7, 8), "stroke(1,2 3,4) | letter(5,6 7,8)"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(describe(readStd(file)), expected) << file.toHex().toStdString();
    // Only the frame closed by an end mark gets the length 400000; the one the file breaks off in
    // keeps 0. Both start at 0.
    EXPECT_EQ(extents(readStd(stroke + stdFrameEnd() + stdLettering(5, 6, 7, 8), 0.1)), "0,400000 0,0");
}

TEST(CutFileReader, CutsDrawsAndMarks)
{
    // M0 and M000 end the reading, so X9Y9 and X3Y3 never show, whereas M01 is passed over. M20
    // swallows the block after it, which is why the R behind it drills no hole. Text between two
    // slashes is skipped, stars included: the A inside does not lift the knife, and the stroke
    // runs on to 2,2. A new N ends the stroke, and the next one begins where the last stopped,
    // here at 1,1. Pen paths, unlike strokes, keep a repeated first point.
    const Case cases[] = {
        {"", ""},
        {"N1*X5Y0M15*X100Y0M14*X100Y-50B*M15*M0*X9Y9B*", "stroke1(5,0 100,0 100,-50)"},
        {"B*X1Y1*N007*B*X2Y2*N12A*X3Y3A*", "stroke0(0,0 1,1) stroke7(1,1 2,2)"},
        {"M140*X1Y1*M01*X2Y*X2Y2*M000*X3Y3*", "stroke0(0,0 1,1 2,2)"},
        {"X10Y20M43*B*X1Y1*A*M44*R*E*X5Y5M68*",
         "stroke0(0,0 1,1) hole0(10,20) otherHole0(1,1) hole0(1,1) notch0(1,1) notch0(5,5)"},
        {"N2*X5Y6M31*Left front*M31**M20*R*", "'Left front'2(5,6)"},
        {"D1*X0Y0*X10Y0*X7Y7A*D2*D1*X8Y8*", "pen0(0,0 0,0 10,0) pen0(7,7 8,8)"},
        {"B**\r\n *X1Y1*/see M31, *A*/X2Y2*", "stroke0(0,0 1,1 2,2)"},
        {"M20" + QByteArray(252, 'x') + "*RRR*E*", "notch0(0,0)"},
        {"M31*" + QByteArray(255, 'R') + "*", "'" + std::string(251, 'R') + "'0(0,0)"},
        {QByteArray(256, 'x') + "R*M*M3*D*Z*", "hole0(0,0)"},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(describe(readCut(file)), expected) << file.toStdString();
}

TEST(PlotReaders, KeepALineDrawnManyTimesTwice)
{
    // The same line again, backwards, or closed and started elsewhere is the same line, kept twice at most as the edge
    // of two pieces; a line that only shares some of its points, or lies in another frame or piece, is one of its own.
    const Case plots[] = {
        {"PD5,0;PU0,0;PD5,0;PU0,0;PD5,0;PU0,0;PD5,0;", "stroke(0,0 5,0) stroke(0,0 5,0)"},
        {"PD5,0,5,5;PU5,5;PD5,0,0,0;PU;PD5,0,5,5;", "stroke(0,0 5,0 5,5) stroke(5,5 5,0 0,0)"},
        {"PD5,0,5,5,0,0;PU5,0;PD5,5,0,0,5,0;PU5,5;PD5,0,0,0,5,5;", "stroke(0,0 5,0 5,5 0,0) stroke(5,0 5,5 0,0 5,0)"},
        {"PD5,0,5,5;PU0,0;PD5,0;PU0,0;PD5,0,5,5,5,9;PU0,0;PD5,0,5,5;PU0,0;PD5,0,5,5;",
         "stroke(0,0 5,0 5,5) stroke(0,0 5,0) stroke(0,0 5,0 5,5 5,9) stroke(0,0 5,0 5,5)"},
        {"PD5,0,5,5,0,5,0,0,5,5,0,0;PU5,0;PD5,5,0,5,0,0,5,5,0,0,5,0;PU5,0;PD5,5,0,5,0,0,5,5,0,0,5,0;",
         "stroke(0,0 5,0 5,5 0,5 0,0 5,5 0,0) stroke(5,0 5,5 0,5 0,0 5,5 0,0 5,0) "
         "stroke(5,0 5,5 0,5 0,0 5,5 0,0 5,0)"},
        {"IW0,0,100,50;PD1,1;PU0,0;PD1,1;PU0,0;PD1,1;PG;PU0,0;PD1,1;",
         "stroke(0,0 1,1) stroke(0,0 1,1) | stroke(100,0 101,1)"},
    };
    for (const auto& [file, expected] : plots)
        EXPECT_EQ(describe(readHpgl(file)), expected) << file.toStdString();
    EXPECT_EQ(describe(readStd(stdStroke(1, 2, 3, 4) + stdStroke(3, 4, 1, 2) + stdStroke(1, 2, 3, 4))),
              "stroke(1,2 3,4) stroke(3,4 1,2)");
    const Case cuts[] = {
        {"N1*B*X5Y0*A*X0Y0*B*X5Y0*A*X0Y0*B*X5Y0*A*N2*X0Y0*B*X5Y0*A*",
         "stroke1(0,0 5,0) stroke1(0,0 5,0) stroke2(0,0 5,0)"},
        {"D1*X5Y0*D2*D1*X0Y0*D2*D1*X5Y0*D2*D1*X0Y0*D2*D1*X5Y0*X5Y5*D2*",
         "pen0(0,0 5,0) pen0(5,0 0,0) pen0(0,0 5,0 5,5)"},
    };
    for (const auto& [file, expected] : cuts)
        EXPECT_EQ(describe(readCut(file)), expected) << file.toStdString();
}

TEST(CutFileReader, LaysFramesEndToEndWithoutMovingTheirContents)
{
    // Z 250 at scale 0.5 makes frames 125 long, and the last one gets 400000 instead. The double
    // M69 advances just once, since the frame between would be empty. Holes stay at 1,1 in each
    // frame, where the HPGL reader adds the page's start to its points.
    const PlotFileContent content = readCut("Z 250*B*X2Y2*M69*M69*R*M69*R*", 0.5);
    EXPECT_EQ(describe(content), "stroke0(0,0 1,1) | hole0(1,1) | hole0(1,1)");
    EXPECT_EQ(extents(content), "0,125 125,125 250,400000");
    EXPECT_EQ(content.Precedent(content.frames.First().get()), nullptr);
    EXPECT_EQ(content.Precedent(content.frames.Get_Dernier().get())->info.debut, 125);
}

TEST(PlotReader, ShowsAFailureOfTheDeviceOnceAndPassesItOn)
{
    struct FailingDevice : QBuffer {
        qint64 readData(char*, qint64) override { throw std::runtime_error("The disk is gone"); }
    } device;
    // The data has to be set before open, because QBuffer ignores setData while it is open. It is
    // never delivered: the first read throws.
    device.setData("IN;");
    device.open(QIODevice::ReadOnly);
    QDataStream stream(&device);

    // One answer is queued, so a second dialog would fail the test as unexpected, and none at all
    // would fail it in the destructor. The cast to QMessageBox throws for any other kind of
    // dialog, which DialogAnswers reports as a failure too.
    Testing::DialogAnswers user;
    user.answerWith([](QDialog& box) { EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), "The disk is gone"); });
    EXPECT_THROW(CmdExtractorGGT(stream).GetNextCommand(), std::runtime_error);
}

TEST(PlotFrame, MovesAndMeasuresAllThatItHolds)
{
    // The corner need not be a point of the drawing: for 5,9 to 7,8 it is 5,8, with x from one end
    // and y from the other.
    const auto lowestCorner = [](const PlotFileContent& content) {
        Point2D corner;
        content.frames.First()->Min_X_Et_Min_Y(&corner.x, &corner.y);
        return print(corner);
    };
    EXPECT_EQ(lowestCorner(readStd(stdStroke(5, 9, 7, 8))), "5,8") << "the missing lettering takes no part";
    EXPECT_EQ(lowestCorner(readStd(stdLettering(5, 9, 7, 8))), "5,8");

    const PlotFileContent cut = readCut("X4Y4*B*D1*X5Y5*A*D2*M31*a*R*X9Y1E*");
    // Everything moves by 10,20: the notch from 9,1 to 19,21, the paths from 4,4 to 14,24. The
    // corner 14,21 thus takes x from the paths and y from the notch. The frame's start moves along
    // to 10, but its length does not change.
    cut.frames.First()->Translater({10, 20});
    EXPECT_EQ(describe(cut), "stroke0(14,24 15,25) 'a'0(15,25) hole0(15,25) pen0(14,24 15,25) notch0(19,21)");
    EXPECT_EQ(extents(cut), "10,400000");
    EXPECT_EQ(lowestCorner(cut), "14,21");
}

TEST(PlotFrame, APathOnItsBoundaryStaysInside)
{
    // The frame starts at 10 and is 5 long, so 15 is still inside and 15.0001 is not.
    const PlotFileFrame frame(10, 5);
    const PlotPath spanning({{10, 0}, {15, 0}});
    const PlotPath beyond({{12, 0}, {15.0001, 0}});
    EXPECT_FALSE(frame.Debordement_Du_Frame(&spanning));
    EXPECT_TRUE(frame.Debordement_Du_Frame(&beyond));
    EXPECT_TRUE(frame.Est_Sur_Frontiere({15, 0}));
    EXPECT_FALSE(frame.Est_Sur_Frontiere({12, 0}));
}

TEST(PlotText, ReplacesRunsOfACharacter)
{
    // Four spaces form three runs. The leading one is dropped rather than replaced, so the count
    // returned is 2, and the double space yields a single "--".
    std::string text = " a  b ";
    EXPECT_EQ(LIB_Frequence_Dun_Char_Dans_CStr(text.c_str(), ' '), 4);
    EXPECT_EQ(LIB_CStr_Remplace_Char_Par_Sous_String(text, ' ', "--"), 2);
    EXPECT_EQ(text, "a--b--");
}

} // namespace
} // namespace OrvelSystem::Import
