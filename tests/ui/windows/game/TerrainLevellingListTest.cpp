// The drop-down list of the terrain window's level box (297): the levels 11
// down to 0 and a last row "-" for no level, marked at the setting's level
// or, while no level is given, on the last row.
#include "ui/windows/game/DropDownList.h"

#include "ui/UiCommands.h"
#include "world/TerrainQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TerrainLevellingListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Guide = g_GuideList;
        m_Levelling = g_TerrainToolLevelling;
    }
    void TearDown() override
    {
        g_GuideList = m_Guide;
        g_TerrainToolLevelling = m_Levelling;
    }

private:
    GuideListRequest m_Guide{};
    int32_t m_Levelling = 1;
};

TEST_F(TerrainLevellingListTest, RowsRunFromLevelElevenToNoLevel)
{
    struct Case {
        int Levelling;
        int Setting;
        int Marked;
    };
    // Setting s makes level 12 - s, which stands on row s - 1.
    const Case cases[] = {{1, 10, 9}, {1, 1, 0}, {1, 12, 11}, {0, 12, 12}, {0, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "levelling " << c.Levelling << " setting " << c.Setting);
        g_TerrainToolLevelling = c.Levelling;
        g_GuideList = {17, 297, c.Setting, 13};
        const DropDownLayout list = LayoutDropDownList(100, 159, 300);
        ASSERT_TRUE(list.Known);
        ASSERT_EQ(list.RowCount, 13);
        ASSERT_EQ(list.Rows.size(), 13u);
        std::vector<int> marked;
        for (int i = 0; i < 13; ++i)
            if (list.Rows[static_cast<size_t>(i)].Marked)
                marked.push_back(i);
        EXPECT_EQ(marked, std::vector<int>{c.Marked});
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(list.Rows[static_cast<size_t>(i)].Kind, DropDownValueKind::Count) << i;
            EXPECT_EQ(list.Rows[static_cast<size_t>(i)].Value, 11 - i) << i;
        }
        const DropDownRow& last = list.Rows[12];
        ASSERT_EQ(last.Kind, DropDownValueKind::Text);
        EXPECT_EQ(std::u16string(last.Text), u"-");
        EXPECT_EQ(last.Alignment, 2);
        EXPECT_EQ(last.Size, 9);
        EXPECT_EQ(last.Y, 302 + 17 * 12);
    }
}

} // namespace
