/*
 * Checks how error codes become message boxes, and how the fatal and trace outputs behave.
 * ShowAppErrorBox takes a pointer to a code and ends in the platform message box, so the fixture
 * installs a handler that records the text, caption and kind instead of opening a window. The
 * calls that end the process run as death tests, in a child process whose exit status and standard
 * error are matched.
 */
#include "core/AppError.h"

#include "core/ProgramTitle.h"
#include "platform/PlatMessageBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

struct ShownBox {
    std::string text;
    std::string caption;
    PlatMessageBoxKind kind = PlatMessageBoxKind::Information;
    int count = 0;
};

class AppErrorBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this, so TearDown has to unset it before the fixture object is
        // destroyed.
        PlatSetMessageBoxHandler([this](const std::string& text, const std::string& caption, PlatMessageBoxKind kind) {
            m_Shown.text = text;
            m_Shown.caption = caption;
            m_Shown.kind = kind;
            ++m_Shown.count;
        });
    }
    void TearDown() override { PlatSetMessageBoxHandler(nullptr); }
    ShownBox m_Shown;
};

TEST_F(AppErrorBoxTest, BoxShowsUserTextOrNameWithTwoBlanks)
{
    // The name carries the code minus one, padded to three characters with the sign included: -7
    // gives -8, printed as -08. INT32_MIN must give -2147483649, which does not fit in 32 bits, so
    // the subtraction needs a wider type.
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {1, "ERROR-000  "},
        {10, "お使いのビデオカードでは能力不足の為、起動できません。"},
        {28, "画面の色数が不正です。\n16ビットカラー以上に設定して起動して下さい。"},
        {33, "ERROR-032  "},
        // No row 30, and codes outside the table: a name of their own.
        {30, "ERROR-029  "},
        {34, "ERROR-033  "},
        {-7, "ERROR--08  "},
        {1000, "ERROR-999  "},
        {INT32_MIN, "ERROR--2147483649  "},
        {INT32_MAX, "ERROR-2147483646  "},
    };
    for (const auto& c : cases) {
        // A fresh record for each code makes count show exactly one box per call.
        m_Shown = ShownBox();
        ShowAppErrorBox(&c.code);
        EXPECT_EQ(m_Shown.count, 1);
        EXPECT_EQ(m_Shown.text, c.text) << c.code;
        EXPECT_EQ(m_Shown.caption, "Dovrin　ベンチマークテストプログラム error");
        EXPECT_EQ(m_Shown.kind, PlatMessageBoxKind::Error);
    }
}

TEST(AppErrorTableTest, RowsAreIndexedByCodeAndNamedCodeMinusOne)
{
    for (int32_t code = 1; code < kAppErrorTableSize; ++code) {
        if (code == 30)
            continue;
        EXPECT_EQ(g_AppErrorTable[code].Code, code);
        char name[32];
        std::snprintf(name, sizeof name, "ERROR-%03d", code - 1);
        EXPECT_STREQ(g_AppErrorTable[code].Name, name);
    }
    EXPECT_STREQ(g_AppErrorTable[0].Name, "");
}

TEST(AppErrorCodeTest, OneProgramWideCode)
{
    int32_t* code = GetAppErrorCode();
    EXPECT_EQ(code, GetAppErrorCode());
    const int32_t saved = *code;
    *code = 25;
    EXPECT_EQ(*GetAppErrorCode(), 25);
    *code = saved;
}

TEST(FatalErrorDeathTest, EndsWithAFailureStatus)
{
    EXPECT_EXIT(FatalError("shader %s did not compile\n", "sky.vs"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "shader sky.vs did not compile");
}

TEST(TracePrintfDeathTest, CutsLongTexts)
{
    // The trace goes to standard error; a text beyond the buffer is cut, not
    // overrun.
    const std::string longText(5000, 'x');
    // 2047 characters plus the terminator make 2048 bytes; the "|end" after the 5000 characters is
    // lost too.
    EXPECT_EXIT(
        {
            TracePrintf("%s|end", longText.c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^x{2047}$");
}

} // namespace
