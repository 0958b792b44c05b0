/*
 * Keeps one process-wide error code, turns codes into the text of the error box, and carries the
 * debug trace and the fatal exit. A failing step stores its number through the pointer from
 * GetAppErrorCode; ShowAppErrorBox takes a pointer to a code and looks the text up in a table
 * addressed by the code itself. TracePrintf and FatalError share one formatter and leave the error
 * code alone.
 */
#include "core/AppError.h"

#include "core/ProgramTitle.h"
#include "platform/PlatDebug.h"
#include "platform/PlatMessageBox.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

int32_t* GetAppErrorCode()
{
    static int32_t code = 0;
    return &code;
}

// A row's position must equal its Code, because AppErrorBoxText indexes the table with the code
// and never compares the field. The empty row 30 keeps the rows after it in place.
const AppErrorRecord g_AppErrorTable[kAppErrorTableSize] = {
    {0, "", "", ""},
    {1, "ERROR-000", "環境設定が不正です。", ""},
    {2, "ERROR-001", "Direct3Dの生成エラー", ""},
    {3, "ERROR-002", "Direct3Dデバイス生成エラー", ""},
    {4, "ERROR-003", "デプスステンシル生成エラー", ""},
    {5, "ERROR-004", "3Dデバイス復帰エラー", ""},
    {6, "ERROR-005", "Sky Shader生成エラー", ""},
    {7, "ERROR-006", "Struct Shader生成エラー", ""},
    {8, "ERROR-007", "Map Shader生成エラー", ""},
    {9, "ERROR-008", "Particle Shader生成エラー", ""},
    {10, "ERROR-009", "シェーダーが対応していない", "お使いのビデオカードでは能力不足の為、起動できません。"},
    {11, "ERROR-010", "シェーダーパックファイルがありません", ""},
    {12, "ERROR-011", "シェーダーパックファイルが不正", ""},
    {13, "ERROR-012", "SimpleShaderの生成エラー", ""},
    {14, "ERROR-013", "SpriteShaderの生成エラー", ""},
    {15, "ERROR-014", "UniFont生成エラー", ""},
    {16, "ERROR-015", "BGM生成エラー", ""},
    {17, "ERROR-016", "TRAIN SE生成エラー", ""},
    {18, "ERROR-017", "MAP SE生成エラー", ""},
    {19, "ERROR-018", "SYSTEM SE生成エラー", ""},
    {20, "ERROR-019", "解像度不正", ""},
    {21, "ERROR-020", "インデックスバッファーが生成できない(32767個)", ""},
    {22, "ERROR-021", "オープニングマップを読み込めない", ""},
    {23, "ERROR-022", "xprを読み込めない", ""},
    {24, "ERROR-023", "textureを読み込めない", ""},
    {25, "ERROR-024", "xbg.binを読み込めない", ""},
    {26, "ERROR-025", "special.binを読み込めない", ""},
    {27, "ERROR-026", "列車モデルデータを読み込めない", ""},
    {28, "ERROR-027", "デスクトップの色数が不正", "画面の色数が不正です。\n16ビットカラー以上に設定して起動して下さい。"},
    {29, "ERROR-028", "UNIFONTの読み取り専用を変更できない", ""},
    {30, "", "", ""},
    {31, "ERROR-030", "Zバッファー生成エラー", ""},
    {32, "ERROR-031", "セーフウィンドウモードデバイス生成エラー", ""},
    {33, "ERROR-032", "セーフフルスクリーンモードデバイス生成エラー", ""},
};

std::string AppErrorBoxCaption()
{
    return std::string(kProgramTitle) + " error";
}

std::string AppErrorBoxText(int32_t code)
{
    // The range test must come first, since it guards the table access. An empty name sends code
    // 30 on to the generated name below.
    if (code > 0 && code < kAppErrorTableSize && g_AppErrorTable[code].Name[0] != '\0') {
        const AppErrorRecord& row = g_AppErrorTable[code];
        if (row.UserText[0] != '\0')
            return row.UserText;
        return std::string(row.Name) + "  ";
    }
    // A code without a row of its own (30, or one outside the table).
    // Widened first: the name of INT32_MIN's row is one below it.
    char name[32];
    // The number is one less than the code, as in the table: code 30 gives ERROR-029 and code 40
    // gives ERROR-039.
    std::snprintf(name, sizeof name, "ERROR-%03lld", static_cast<long long>(code) - 1);
    return std::string(name) + "  ";
}

void ShowAppErrorBox(const int32_t* code)
{
    PlatShowMessageBox(AppErrorBoxText(*code), AppErrorBoxCaption(), PlatMessageBoxKind::Error);
}

namespace {

// Takes a va_list because a variadic function cannot hand its own "..." on to another one.
void VTrace(const char* format, va_list args)
{
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    PlatDebugOutput(buffer);
}

} // namespace

void TracePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VTrace(format, args);
    va_end(args);
}

void FatalError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VTrace(format, args);
    va_end(args);
    if (PlatIsDebuggerPresent())
        PlatDebugBreak();
    // Ends the process without running atexit handlers or static destructors, which might depend
    // on the state that has just failed.
    std::_Exit(EXIT_FAILURE);
}
