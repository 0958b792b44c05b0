/*
 * Checks that icon drawing skips faces and train types it does not know, issuing no draw calls and
 * leaving the clip stack empty.
 */
#include "ui/UiIcons.h"

#include "ui/UiClip.h"
#include "ui/UiTextures.h"

#include "UiSpritesFixture.h"

#include <gtest/gtest.h>

class UiIconsTest : public UiSpritesFixture {};

TEST_F(UiIconsTest, FacesOutsideTheTableDrawNothing)
{
    struct Case {
        int Advisor, Expression;
    };
    // Message entries without a face carry -1; advisors stop at 7.
    const Case cases[] = {{-1, 0}, {0, -1}, {8, 0}, {100, 2}, {-5, -1}};
    for (const Case& c : cases)
        DrawAdvisorFace(c.Advisor, c.Expression, 10.0f, 20.0f, 255);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(GetClipDepth(), 0);
    // A face the table does not hold draws nothing either.
    const AdvisorFaceEntry saved = g_AdvisorFaces[7];
    // Entry 7 is advisor 1 x 4 expressions + 3. The table is global, so the entry is put back
    // before the check.
    g_AdvisorFaces[7].Present = 0;
    DrawAdvisorFace(1, 9, 10.0f, 20.0f, 255);  // expression 9 counts as 3: entry 7
    g_AdvisorFaces[7] = saved;
    EXPECT_TRUE(Draws().empty());
}

TEST_F(UiIconsTest, UnknownTypesDrawNothingAndAnswerZero)
{
    // The small and medium variants report 0 for an unknown type; the large one is judged by the
    // empty call log alone.
    EXPECT_EQ(DrawTrainIconSmall(-12345, 0.0f, 0.0f, 0, 0, 32, 32, 1.0f, 255), 0);
    EXPECT_EQ(DrawTrainIconSmallAlt(-12345, 0.0f, 0.0f, 0, 0, 1.0f, 255), 0);
    EXPECT_EQ(DrawTrainIconMedium(-12345, 0.0f, 0.0f, 0, 0, 1.0f, 255), 0);
    DrawTrainIconLarge(-12345, 0.0f, 0.0f, 0, 0, 256, 256, 1.0f, 255);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(GetClipDepth(), 0);
}
