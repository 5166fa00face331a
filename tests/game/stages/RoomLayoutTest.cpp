// Every room of the fifty as its stage table lays it out: each tagged piece,
// once the entering fade is over, stands where the table puts it and looks as
// the table says. The tags are how the replay tool, the stages' own lookups
// and any recorded check find a piece, so a renumbered tag fails here too.
//
// A row's look is a new piece's (shown, opaque, unscaled, unturned) with the
// row's words applied; a hidden piece's opacity is not seen, so it is checked
// only where the row gives it. Where a row only names its piece, or the stage
// itself moves the piece before the player sees it, those fields are left
// out and the row says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using stagetest::StageSession;

// Each field is its own bit, so a row can leave open any mix of them. X and y are separate so that
// stage 36's sliding strips still have their height checked; kScale covers both axes.
enum Field : unsigned { kX = 1, kY = 2, kShown = 4, kOpacity = 8, kScale = 16, kRotation = 32 };
// All the fields but the position: a row left open with this must still find its piece at the
// right x and y.
constexpr unsigned kLook = kShown | kOpacity | kScale | kRotation;

// Outside the 0 to 255 of a real opacity, so it cannot be taken for a stated one; the test settles
// it against the shown flag.
constexpr int kUnstated = -1;  // opaque when shown, unchecked when hidden

// The defaults are the look of a new piece, so a row states only what differs. The designated
// initialisers below must name the fields in the order declared here, which C++20 requires.
struct Look {
    bool shown = true;
    int opacity = kUnstated;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

// An aggregate filled by position throughout the table: tag, place, look, open fields, reason.
// Moving or inserting a field shifts the meaning of the rows that give more than the first two.
struct Row {
    int tag;
    Vec2 at;
    Look look = {};
    unsigned unchecked = 0;  // fields the row leaves open
    // Printed in the trace of a failing row. The test reads its first character to see whether
    // there is a reason, so it must never be null.
    const char* why = "";
};

// The order of the rows does not matter, but the list must be complete: a tag below kTagGoal found
// on the stage without a row here fails the test.
struct Room {
    int stage;
    std::vector<Row> rows;
};

// Leaves the opacity unstated, so the test passes over it, whereas kHiddenFaded below demands 0
// even though the piece is hidden.
constexpr Look kHidden{.shown = false};
// Still counts as shown: the piece must be visible with opacity 0, which is a different state from
// hidden.
constexpr Look kFaded{.opacity = 0};
constexpr Look kHiddenFaded{.shown = false, .opacity = 0};
constexpr Look scaled(float s) { return {.scaleX = s, .scaleY = s}; }
// The other axis keeps its default of 1, so scaledX(0) is a piece squeezed to no width at full
// height.
constexpr Look scaledX(float s) { return {.scaleX = s}; }
constexpr Look scaledY(float s) { return {.scaleY = s}; }
// Any equivalent angle will do, since the test brings both sides into one turn first: turned(270)
// also accepts a piece standing at -90.
constexpr Look turned(float degrees) { return {.rotation = degrees}; }

// The standard room's open door: tag 1, hidden and fully faded.
const Row kOpenDoor{1, {100, 205}, kHiddenFaded};

constexpr const char* kNamesOnly = "the row names the piece and says nothing of how it looks";
// Existence and position are still checked; only the look is left open, and the empty look given
// here is never compared.
Row named(int tag, Vec2 at) { return {tag, at, {}, kLook, kNamesOnly}; }

// A row of four number panels (or their digits) at these x, all at height y.
std::vector<Row> panelRow(int firstTag, std::vector<float> xs, float y, Look look = {}, bool namesOnly = false) {
    std::vector<Row> rows;
    // Tags run on from firstTag in the order of the x values: firstTag 11 with {49, 123, 197, 271}
    // gives tag 11 at 49 up to tag 14 at 271.
    for (size_t i = 0; i < xs.size(); ++i) {
        const int tag = firstTag + static_cast<int>(i);
        // With namesOnly set the look argument is dropped, so passing both has no effect beyond
        // the names.
        rows.push_back(namesOnly ? named(tag, {xs[i], y}) : Row{tag, {xs[i], y}, look});
    }
    return rows;
}

// Joins single rows and whole panel rows into one list, which a braced list of rows cannot do. An
// argument that is not exactly a Row is taken for a container of them. Stage 29 passes one door,
// two rows of four panels and two named pieces, and gets 11 rows.
template <class... Parts>
std::vector<Row> rowsOf(Parts&&... parts) {
    std::vector<Row> out;
    const auto add = [&out](auto&& p) {
        // The decay is needed because p is deduced as a reference, and const for kOpenDoor;
        // compared undecayed, a Row would fall to the container branch and fail to compile for
        // want of begin(). The if constexpr keeps the branch not taken from being compiled for
        // that type.
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Row>) out.push_back(p);
        else out.insert(out.end(), p.begin(), p.end());
    };
    (add(parts), ...);
    // The fold over the comma runs left to right, so the rows keep the order of the arguments.
    return out;
}

// Shared by stages 32, 38, 43 and 50. The last gap is 69 where the others are 68, so these cannot
// be replaced by a start and an even step.
const std::vector<float> kPanelsAt58 = {58, 126, 194, 263};
const std::vector<float> kBoardsAt55 = {55, 125, 195, 265};

// One entry a stage, in ascending order from 1 to 50, which the test insists on. A row such as
// stage 36's {10, {160, 353}, {}, kX, ...} still checks y as 353 and the whole default look.
const std::vector<Room>& rooms() {
    // Built on the first call, by which time the constants above that it copies from have been
    // initialised.
    static const std::vector<Room> all = {
        {1, {kOpenDoor, {3, {210, 315}}, {2, {210, 315}, kHidden}, {5, {240, 294}}}},
        {2, {{5, {160, 233}, kFaded}, kOpenDoor}},
        {3, {kOpenDoor, {5, {56, 348}}, {6, {80, 282}, {.opacity = 90, .scaleX = 0.6f, .scaleY = 0.6f}},
             {7, {80, 264}, scaled(0.6f)}}},
        {4, {kOpenDoor, {5, {44, 286}}, {6, {163, 63}, {.shown = false, .scaleX = 0.6f, .scaleY = 0.6f}}}},
        {5, {{5, {160, 233}, scaled(0)}, kOpenDoor}},
        {6, {{6, {160, 320}, turned(0)}, {5, {-120, 233}}, kOpenDoor}},
        {7, {kOpenDoor, {5, {41, 350}}, {6, {280, 350}}}},
        {8, {kOpenDoor, {5, {0, 233}}}},
        {9, {{5, {162, 180}, scaled(0.1f)}, {7, {160, 600}, kHidden}, {6, {104, 140}, kHidden}, kOpenDoor}},
        {10, {{5, {160, 233}, scaled(1)}, kOpenDoor}},
        {11, {kOpenDoor, {7, {50, 167}}, {8, {160, 460}}, {5, {50, 180}}, {6, {50, 190}}}},
        {12, {kOpenDoor, {5, {240, 340}}, {6, {80, 340}}}},
        {13, {{5, {60, 233}}, {6, {260, 233}}, kOpenDoor}},
        {14, {{5, {160, 50}}, kOpenDoor}},
        {15, {kOpenDoor, {6, {0, 233}}, {5, {130, 233}}}},
        {16, {{5, {-130, 233}}, {6, {450, 233}}, kOpenDoor}},
        {17, {kOpenDoor, {6, {111, 407}, kHidden}, {5, {111, 407}, scaledX(0)}, {3, {210, 315}},
              {2, {210, 315}, kHidden}}},
        {18, {{5, {160, 50}}, kOpenDoor, {6, {51, 570}, kHidden}}},
        {19, {kOpenDoor, {5, {20, 204}}, {6, {16, 308}, kHidden}, {3, {210, 315}}, {2, {210, 315}, kHidden},
              {7, {1000, 346}, {.shown = false, .rotation = 90}}}},
        {20, {{5, {80, 140}, kHidden}, {6, {80, 190}, kHidden}, {16, {160, 320}}, {7, {80, 190}, kHidden},
              {8, {80, 190}, kHidden}, {9, {80, 190}, kHidden}, {10, {160, 233}}, kOpenDoor,
              {15, {112, 198}, kHidden}}},
        {21, {kOpenDoor, {8, {97, 410}}, {5, {48, 220}}, {6, {132, 216}}, {7, {230, 224}}}},
        {22, {kOpenDoor, {5, {220, 265}}, {6, {220, 315}}, {7, {220, 365}}, {8, {60, 265}}, {9, {60, 315}},
              {10, {60, 365}}}},
        {23, {kOpenDoor, {5, {-100, 180}}, {6, {240, 66}}, {8, {247, 69}, kHidden}, {7, {232, 66}, kHiddenFaded}}},
        {24, {kOpenDoor, {8, {259, 278}}, {6, {259, 358}}, {7, {61, 278}}, {5, {61, 358}}}},
        {25, {kOpenDoor, {5, {41, 350}}, {6, {280, 350}}}},
        {26, {kOpenDoor, {5, {-20, 230}}, {6, {20, 300}}, {7, {-20, 370}}}},
        {27, {kOpenDoor, {5, {47, 93}}}},
        {28, {kOpenDoor, {11, {160, 430}}, {12, {250, 340}, scaledX(0)}, {13, {70, 340}, scaledX(0)},
              {14, {160, 430}, scaledY(0)}, {15, {70, 340}, scaledX(0)}, {16, {250, 340}, scaledX(0)},
              {21, {160, 460}}, {22, {40, 340}}, {23, {280, 340}}}},
        {29, rowsOf(kOpenDoor, panelRow(11, {49, 123, 197, 271}, 420, {}, true),
                    panelRow(20, {49, 123, 197, 271}, 418, {}, true), named(6, {60, 176}), named(5, {60, 200}))},
        {30, {kOpenDoor, {5, {160, 330}}, {11, {40, 261}, kHidden}, {12, {281, 401}, kHidden},
              {13, {40, 332}, kHidden}, {14, {39, 401}, kHidden}, {15, {280, 332}, kHidden},
              {16, {281, 261}, kHidden}}},
        {31, {kOpenDoor, {10, {120, 413}, turned(90)}, {11, {160, 413}, turned(180)}, {12, {200, 413}, turned(90)},
              {13, {120, 373}, turned(270)}, {14, {200, 373}, turned(270)}, {15, {120, 333}, turned(180)},
              {16, {200, 333}, turned(270)}, {17, {120, 293}, turned(180)}, {18, {200, 293}, turned(90)},
              {19, {120, 253}, turned(0)}, {20, {200, 253}, turned(180)}}},
        {32, rowsOf(kOpenDoor, panelRow(11, kPanelsAt58, 420, {}, true), panelRow(20, kPanelsAt58, 418, {}, true))},
        {33, rowsOf(panelRow(20, kBoardsAt55, 275, scaledY(0)), Row{5, {50, 380}}, Row{6, {125, 385}},
                    Row{7, {195, 395}}, Row{8, {260, 390}}, panelRow(10, kBoardsAt55, 252),
                    Row{2, {160, 233}, kHidden}, kOpenDoor)},
        {34, {{5, {0, 233}}, {2, {160, 233}, kHidden}, kOpenDoor}},
        {35, {{5, {160, 340}}, {10, {142, 390}}, {11, {178, 390}}, {12, {142, 354}}, {13, {178, 354}},
              {2, {160, 233}, kFaded}, kOpenDoor}},
        {36, {{5, {160, 233}, kHidden}, kOpenDoor,
              {10, {160, 353}, {}, kX, "the stage slides the strips to their first columns, and on, while it runs"},
              {11, {160, 293}, {}, kX, "the stage slides the strips to their first columns, and on, while it runs"},
              {12, {160, 233}, {}, kX, "the stage slides the strips to their first columns, and on, while it runs"}}},
        {37, {kOpenDoor, {5, {30, 260}, scaledY(0)}, {10, {290, 260}, scaledY(0)}, {6, {160, 406}},
              {7, {160, 411}, {.opacity = 255}}, {3, {240, 340}}, {2, {240, 340}, kHidden}, {9, {80, 340}},
              {8, {80, 340}, kHidden}}},
        {38, rowsOf(panelRow(11, kPanelsAt58, 360), panelRow(20, kPanelsAt58, 358), Row{2, {160, 233}, kFaded},
                    kOpenDoor)},
        {39, rowsOf(Row{5, {60, 417}, scaledX(0), kScale, "the bar's fill follows the stage's own clock from the start"},
                    Row{10, {140, 381}, kFaded}, Row{11, {180, 381}, kFaded}, Row{12, {100, 361}, kFaded},
                    Row{13, {220, 361}, kFaded}, panelRow(20, kBoardsAt55, 275, scaledY(0)),
                    panelRow(30, kBoardsAt55, 252), Row{2, {160, 233}, kHidden}, kOpenDoor)},
        {40, {{5, {160, 233}, scaled(0.5f)}, kOpenDoor}},
        {41, {{5, {1080, 233}}, {6, {440, 233}}, kOpenDoor}},
        {42, {{6, {240, 170}}, {5, {160, 233}, kHidden}, {1, {100, 205}, kHidden}, {10, {35, 366}},
              {11, {35, 302}}, {12, {35, 238}}, {13, {130, 238}}, {14, {225, 238}}, {15, {225, 302}},
              {16, {225, 366}}}},
        {43, rowsOf(Row{1, {100, 205}, kHidden}, Row{5, {240, 340}}, Row{6, {160, 430}, kHidden},
                    Row{7, {5, 140}, kHidden}, panelRow(10, kPanelsAt58, 420, kHidden),
                    panelRow(20, kPanelsAt58, 418, kHidden))},
        {44, {{5, {160, 323}, scaled(0.02f)}, kOpenDoor}},
        {45, {{1, {100, 205}, kHidden}, named(10, {214, 295}), named(11, {234, 355}), named(12, {294, 275}),
              named(13, {214, 275}), named(14, {229, 290}), {6, {80, 340}}}},
        {46, {{6, {160, 233}}, kOpenDoor, {5, {258, 302}, scaledY(0.2f)}}},
        {47, {{3, {160, 425}}, {2, {160, 425}, kHidden}, {5, {160, 233}, kHidden}, kOpenDoor,
              named(11, {40, 180}), named(10, {100, 180}), named(14, {160, 180}), named(12, {220, 180}),
              named(13, {280, 180}), named(20, {40, 260}), named(21, {100, 260}), named(22, {160, 260}),
              named(23, {220, 260}), named(24, {280, 260})}},
        {48, {kOpenDoor, {5, {111, 407}, scaledX(0)}, {10, {260, 340}, {.opacity = 255, .rotation = 45}},
              {11, {60, 340}, {.opacity = 100, .rotation = 315}}}},
        {49, {{2, {160, 233}, kHidden}, {1, {100, 205}, kHidden}, {5, {260, 300}}, {10, {260, 300}},
              {11, {60, 300}, kHidden}, {12, {160, 300}, kHidden}, {15, {260, 360}, kHidden},
              {13, {60, 360}, kHidden}, {14, {160, 360}, kHidden}}},
        {50, rowsOf(Row{5, {160, 233}, kHidden}, kOpenDoor, panelRow(11, kPanelsAt58, 420),
                    panelRow(20, kPanelsAt58, 418))},
    };
    return all;
}

// Turns are compared as angles: 315 and -45 are one orientation.
float sameTurn(float degrees) {
    // fmod keeps the sign of its first argument, so -45 stays -45 here and is lifted to 315 below,
    // while 675 comes out as 315 directly.
    const float r = std::fmod(degrees, 360.f);
    return r < 0 ? r + 360 : r;
}

// Checks each room both ways: from the table to the stage, that every row finds its piece as
// described, and from the stage to the table, that no low tag goes unlisted.
TEST(RoomLayout, EveryTaggedPieceStartsWhereAndAsItsTableSays) {
    int expected = 1;
    for (const Room& room : rooms()) {
        // Fatal, unlike the checks below: a missing or misplaced room stops the test here. With
        // room 7 left out, 8 would meet an expected 7.
        ASSERT_EQ(room.stage, expected++) << "one room a stage, in order";
        SCOPED_TRACE("stage " + std::to_string(room.stage));
        // Made anew for each room and gone at the end of the round, so one stage's pieces cannot
        // be found while checking another.
        StageSession s(room.stage);
        for (const Row& row : room.rows) {
            // Both traces are attached to whatever fails within their scope, which is how a bare
            // mismatch of floats can be traced to its stage and tag.
            SCOPED_TRACE("tag " + std::to_string(row.tag) + (*row.why ? std::string(", unchecked: ") + row.why : ""));
            const engine::Node* n = s.node(row.tag);
            if (!n) {
                ADD_FAILURE() << "no piece carries the tag";
                // The failure is not fatal, so the remaining rows are still reported; the skip
                // keeps the null node from being read below.
                continue;
            }
            const auto checks = [&row](unsigned field) { return !(row.unchecked & field); };
            if (checks(kX)) {
                EXPECT_FLOAT_EQ(n->position().x, row.at.x);
            }
            if (checks(kY)) {
                EXPECT_FLOAT_EQ(n->position().y, row.at.y);
            }
            if (checks(kShown)) {
                EXPECT_EQ(n->isVisible(), row.look.shown);
            }
            // Three cases: a stated opacity is compared whether or not the piece is shown, an
            // unstated one on a shown piece must be 255, and an unstated one on a hidden piece is
            // skipped.
            if (checks(kOpacity) && (row.look.opacity != kUnstated || row.look.shown)) {
                EXPECT_EQ(n->opacity(), row.look.opacity == kUnstated ? 255 : row.look.opacity);
            }
            // One bit opens both axes, so stage 39's bar, left open for its changing width, has
            // its height scale unchecked too.
            if (checks(kScale)) {
                EXPECT_FLOAT_EQ(n->scaleX(), row.look.scaleX);
                EXPECT_FLOAT_EQ(n->scaleY(), row.look.scaleY);
            }
            if (checks(kRotation)) {
                EXPECT_FLOAT_EQ(sameTurn(n->rotation()), sameTurn(row.look.rotation));
            }
        }
        // Nor does a piece carry a tag its table does not give (the base's own start at 100).
        for (const auto& child : s.stage().children()) {
            const int tag = child->tag();
            // Untagged pieces are free to exist without a row, and tags from kTagGoal up are not
            // the table's to give.
            if (tag == engine::Node::kNoTag || tag >= velmora::GameSceneDefault::kTagGoal) continue;
            // Matches on the tag alone; a piece at the wrong place is already reported by the row
            // checks above.
            const bool listed = std::any_of(room.rows.begin(), room.rows.end(), [tag](const Row& r) { return r.tag == tag; });
            EXPECT_TRUE(listed) << "a piece at (" << child->position().x << ", " << child->position().y
                                << ") carries tag " << tag << ", which the table does not give";
        }
    }
    // Catches a table that stops short, which the check in the loop cannot see: the count is one
    // past the last room, so ending at stage 49 would leave 50.
    EXPECT_EQ(expected, 51) << "every stage has its room";
}

}  // namespace
