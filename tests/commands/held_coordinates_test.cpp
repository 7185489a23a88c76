// A command that would put a point where the model cannot hold it (beyond
// its largest coordinate) is refused before it changes anything, whether the
// position was typed, comes from the work UCS, or is the image of a
// transform; a point at the largest coordinate is made.

#include "TopologyTestSupport.h"

namespace {

const std::string kNotHeld = "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";

// Point 1 at the origin, point 2 at (10, 0), curve 1 the line between them.
class HeldCoordinates : public TopologyTest {
protected:
    HeldCoordinates() { AddCurve({{0, 0}, {10, 0}}); }
};

TEST_F(HeldCoordinates, TypedPositionsBeyondTheLargestCoordinateAreRefused)
{
    const ModelState before = CaptureState(model);
    const auto far = P(1e300, 0);
    ExpectEachRefused(
        {
            {"point", [&] { return model.CreatePointByCoordinate(P(0, -1.5e150).data()); }, kNotHeld},
            {"point at 1e300", [&] { return model.CreatePointByCoordinate(far.data()); }, kNotHeld},
            {"line", [&] { return model.CreateLine(P(0, 0).data(), far.data(), ALIGN_CENTER, 0); }, kNotHeld},
            {"rectangle",
             [&] { return model.CreateRectangle(P(0, 5).data(), P(2e150, 10).data(), ALIGN_CENTER, 0); }, kNotHeld},
            {"circle", [&] { return model.CreateCircle(P(0, 20).data(), 2e150, ALIGN_CENTER, 0, 0); }, kNotHeld},
            {"bezier",
             [&] {
                 return model.CreateBezierCurve(P(0, 0).data(), P(5, 1e151).data(), P(10, 5).data(),
                                                P(20, 0).data(), ALIGN_CENTER, 0);
             },
             kNotHeld},
            {"shortest path base",
             [&] { return model.CreateShortestPathLines({1}, P(5, -1e200).data(), false, ALIGN_CENTER, 0); },
             kNotHeld},
        },
        before);
}

TEST_F(HeldCoordinates, APositionTypedInAFarUcsIsRefusedWhereItLands)
{
    UseUcs(1e150, 0, 0);
    const ModelState before = CaptureState(model);
    ExpectRefusedWith(model.CreatePointByCoordinate(P(1e149, 0).data()), before, kNotHeld);
    user.ClearRecords();
    ASSERT_TRUE(model.CreatePointByCoordinate(P(0, -1e150).data()));
    ExpectPointAt(3, 1e150, -1e150, 0.0);
}

TEST_F(HeldCoordinates, TransformsWhoseImagesLieBeyondTheLargestCoordinateAreRefused)
{
    const ModelState before = CaptureState(model);
    // The mirror line x = 1e150 and the rotation centre (1e150, 0) send the
    // origin to (2e150, 0).
    const auto centre = P(1e150, 0);
    const auto mirrorEnd = P(1e150, 10);
    ExpectEachRefused(
        {
            {"translate points", [&] { return model.TranslatePoints({1, 2}, 1e300, 0); }, kNotHeld},
            // The first ten copies are held, the eleventh lies at 1.1e150.
            {"copy points",
             [&] { return model.CopyPointsByTranslation({1}, 0, 1e149, 20, true, ALIGN_CENTER, 0); }, kNotHeld},
            {"rotate points", [&] { return model.RotatePoints({1}, centre.data(), 180); }, kNotHeld},
            {"copy points by rotation",
             [&] { return model.CopyPointsByRotation({1}, centre.data(), 90, 2, false, ALIGN_CENTER, 0); },
             kNotHeld},
            {"mirror points", [&] { return model.MirrorPoints({1}, centre.data(), mirrorEnd.data()); }, kNotHeld},
            {"copy points by mirroring",
             [&] {
                 return model.CopyPointsByMirroring({1}, centre.data(), mirrorEnd.data(), false, ALIGN_CENTER, 0);
             },
             kNotHeld},
            {"translate curves", [&] { return model.TranslateCurves({1}, 0, -1e151); }, kNotHeld},
            {"copy curves",
             [&] { return model.CopyCurvesByTranslation({1}, 1e149, 0, 20, false, ALIGN_CENTER, 0); }, kNotHeld},
            {"rotate curves", [&] { return model.RotateCurves({1}, centre.data(), 180); }, kNotHeld},
            {"copy curves by rotation",
             [&] { return model.CopyCurvesByRotation({1}, centre.data(), 180, 1, true, ALIGN_CENTER, 0); },
             kNotHeld},
            {"mirror curves", [&] { return model.MirrorCurves({1}, centre.data(), mirrorEnd.data()); }, kNotHeld},
            {"copy curves by mirroring",
             [&] {
                 return model.CopyCurvesByMirroring({1}, centre.data(), mirrorEnd.data(), false, ALIGN_CENTER, 0);
             },
             kNotHeld},
            // Half the scaled length 10 × 1e200 from the midpoint (5, 0).
            {"scale line", [&] { return model.ScaleLines({1}, 1e200); }, kNotHeld},
        },
        before);
}

TEST_F(HeldCoordinates, TransformsToTheLargestCoordinateAreMade)
{
    struct Case {
        const char* name;
        std::function<bool()> command;
        double x1, y1, x2, y2;  // points 1 and 2 after it
    };
    const Case cases[] = {
        {"translate", [this] { return model.TranslatePoints({1, 2}, 0, 1e150); }, 0, 1e150, 10, 1e150},
        {"rotate", [this] { return model.RotateCurves({1}, P(0, 0).data(), 90); }, 0, 0, 0, 10},
        // 1e150 - 10 is 1e150 in doubles.
        {"mirror", [this] { return model.MirrorPoints({2}, P(5e149, 0).data(), P(5e149, 1).data()); }, 0, 0,
         1e150, 0},
        // The ends land on ±1e150 about the midpoint 5.
        {"scale", [this] { return model.ScaleLines({1}, 2e149); }, -1e150, 0, 1e150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.ClearRecords();
        const ModelState before = CaptureState(model);
        ASSERT_TRUE(c.command());
        EXPECT_TRUE(user.boxes.empty());
        ExpectPointAt(1, c.x1, c.y1, 0.0);
        ExpectPointAt(2, c.x2, c.y2, 1e-12 * std::max(1.0, std::fabs(c.x2)));
        ExpectUndoRedoRestores(before);
        ASSERT_TRUE(model.Undo(false));
    }
}

} // namespace
