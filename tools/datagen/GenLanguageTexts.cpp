// The language text tables of the run folder: "Data\lan.dat" (the interface
// texts, 4,140 rows) and "Data\ngd.dat" (the names of the new-game maps, 50
// rows), scrambled by the program's own table writer. Column 0 holds the
// Japanese texts the program has built in, column 1 English.
#include "DataGenStep.h"
#include "EnglishMessages.h"

#include "app/TextTable.h"
#include "ui/GameMessages.h"
#include "ui/LanguageTexts.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TextRows = std::vector<std::vector<std::u16string>>;

void PutLanguageRow(TextRows& rows, size_t row, const std::u16string& japanese, const std::u16string& english)
{
    if (rows.size() <= row)
        rows.resize(row + 1);
    rows[row] = {japanese, english};
}

template <int N, int C>
void PutTextSet(TextRows& rows, size_t firstRow, const char16_t (&set)[N][C], const std::vector<std::u16string>& english)
{
    for (int i = 0; i < N; ++i)
        PutLanguageRow(rows, firstRow + static_cast<size_t>(i), set[i],
                       static_cast<size_t>(i) < english.size() ? english[static_cast<size_t>(i)] : std::u16string());
}

// One English text for every built-in message.
static_assert(std::size(kEnglishMessages) == 196);

// The English text of message `index`; empty when it has none.
const char16_t* EnglishMessageText(int index)
{
    for (const EnglishMessage& message : kEnglishMessages)
        if (message.Index == index)
            return message.Text;
    return u"";
}

// A message's cells: its lines up to the first empty one, at most six, each
// cut to a cell.
std::vector<std::u16string> MessageLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (lines.size() < 6 && start < text.size()) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        if (end == start)
            break;
        lines.push_back(text.substr(start, std::min<size_t>(end - start, kLanguageCellUnits - 1)));
        start = end + 1;
    }
    return lines;
}

TextRows MakeLanguageRows()
{
    TextRows rows(kLanguageGridRows);
    PutTextSet(rows, 10, g_AchievementTexts,
               {u"CONGRATULATIONS", u"The high-speed line has opened", u"The maglev line has opened",
                u"Total track length reached 500", u"Total track length reached 1,000",
                u"Total track length reached 2,000", u"Total track length reached 3,000",
                u"Total track length reached 4,000", u"Total track length reached 5,000",
                u"Total track length reached 10,000", u"Population reached 100,000", u"Population reached 200,000",
                u"Population reached 500,000", u"Population reached 1,000,000", u"Funds reached 100 billion yen",
                u"Funds reached 200 billion yen", u"Funds reached 500 billion yen", u"Funds reached 1 trillion yen",
                u"No funds left"});
    PutTextSet(rows, 40, g_WeatherNames, {u"Clear", u"Cloudy", u"Rain", u"Snow"});
    PutTextSet(rows, 60, g_WeekdayNames, {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"});
    PutTextSet(rows, 70, g_MonthNames,
               {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"});
    PutTextSet(rows, 100, g_PointSettingNames, {u"Straight", u"Branch", u"Detailed setting"});
    PutTextSet(rows, 110, g_StopActionShortNames, {});
    PutTextSet(rows, 130, g_StopActionNames,
               {u"One-hour stop", u"Pass", u"Wait for opposing train", u"Wait to be overtaken", u"Wait for arrival",
                u"Departure time", u"Stop", u"Detailed setting"});
    PutTextSet(rows, 140, g_TurnChoiceNames, {u"Go on", u"Turn back"});
    PutTextSet(rows, 150, g_CargoWorkNames, {u"No work", u"Load", u"Unload", u"Load and unload"});
    PutTextSet(rows, 160, g_DayChoiceNames, {u"Every day", u"Weekdays", u"Holidays", u"Detailed"});
    PutTextSet(rows, 170, g_MonthChoiceNames,
               {u"Every month", u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
                u"September", u"October", u"November", u"December", u"Detailed"});
    PutTextSet(rows, 220, g_TownSizeNames,
               {u"Undeveloped", u"Village", u"Town", u"Small city", u"Medium city", u"Large city"});
    PutTextSet(rows, 230, g_TownTypeNames,
               {u"Undeveloped", u"Agricultural", u"Industrial", u"Commercial", u"Business", u"Tourist",
                u"Cultural"});
    PutTextSet(rows, 250, g_TrainClassNames,
               {u"Commuter", u"Fast commuter", u"Passenger", u"Express", u"Limited express", u"Super express",
                u"Freight", u"Express freight", u"Subway"});
    PutTextSet(rows, 2237, g_AdvisorTitles,
               {u"Chief accountant", u"Secretary", u"Secretary", u"Site supervisor", u"Subsidiary manager",
                u"Securities manager", u"Bank branch manager", u"Railwayman"});
    // Window texts: window 0 from row 1030, window 9 from row 1137.
    PutLanguageRow(rows, 1030 + 5, u"保存中、しばらくお待ちください", u"Saving, please wait");
    PutLanguageRow(rows, 1030 + 6, u"読込中、しばらくお待ちください", u"Loading, please wait");
    PutLanguageRow(rows, 1137 + 17, u"終了", u"Exit");
    // The confirmation window's answers (window 48 from row 2074), which the
    // quit confirmation's buttons show.
    PutLanguageRow(rows, 2074 + 1, u"はい", u"Yes");
    PutLanguageRow(rows, 2074 + 3, u"キャンセル", u"Cancel");
    // The file pages (windows 36 to 41 from row 1894) and the comment window
    // (53, row 2221): titles, the slot labels of window 39 and the buttons.
    struct FilePageText {
        size_t Row;
        const char16_t* Japanese;
        const char16_t* English;
    };
    const FilePageText kFilePageTexts[] = {
        {1894, u"新規作成", u"New map"},
        {1894 + 2, u"新規作成を開始する", u"Start a new map"},
        {1898, u"登録ゲームの修正", u"Modify registered game"},
        {1898 + 5, u"登録ゲームを修正する", u"Modify the registered game"},
        {1905, u"ニューゲーム", u"New game"},
        {1905 + 2, u"ニューゲームを開始する", u"Start a new game"},
        {1905 + 4, u"登録ゲームを開始する", u"Start the registered game"},
        {1913, u"開く", u"Open"},
        {1913 + 2, u"保存したゲームを再開する", u"Resume the saved game"},
        {1913 + 4, u"保存した作成中のマップを読込む", u"Load the saved map"},
        {1913 + 10, u"ゲーム名：", u"Game:"},
        {1913 + 11, u"都市名　：", u"City:"},
        {1913 + 12, u"スタート：", u"Start:"},
        {1913 + 13, u"ストップ：", u"Stop:"},
        {1913 + 14, u"資金　　：", u"Funds:"},
        {1913 + 15, u"開始日時：", u"Begun:"},
        {1913 + 16, u"保存日時：", u"Saved:"},
        {1913 + 20, u"データが破損しています", u"The data is damaged"},
        {1913 + 21, u"このデータは使用できません", u"This data cannot be used"},
        {1936, u"保存", u"Save"},
        {1936 + 2, u"ゲームを保存する", u"Save the game"},
        {1936 + 3, u"作成中のマップを保存する", u"Save the map"},
        {1936 + 4, u"保存したゲームを削除する", u"Delete the saved game"},
        {1936 + 5, u"保存した作成中のマップを削除する", u"Delete the saved map"},
        {1944, u"終了", u"Quit"},
        {1944 + 6, u"保存しないで終了する", u"Quit without saving"},
        {2221, u"コメント", u"Comment"},
    };
    for (const FilePageText& text : kFilePageTexts)
        PutLanguageRow(rows, text.Row, text.Japanese, text.English);
    // The calendar (window 6 from row 1119) and the help menu (window 21
    // from row 1544).
    const FilePageText kCalendarAndHelpTexts[] = {
        {1119, u"タイマー", u"Timer"},
        {1119 + 1, u"ストップタイマーを設定する", u"Set a stop timer"},
        {1119 + 2, u"ストップタイマーを解除する", u"Clear the stop timer"},
        {1119 + 3, u"当月に戻す", u"Back to this month"},
        {1544, u"ヘルプ", u"Help"},
        {1544 + 1, u"マニュアル", u"Manual"},
        {1544 + 2, u"ホームページ", u"Home page"},
        {1544 + 3, u"スタッフ", u"Staff"},
        {1544 + 4, u"バージョン情報", u"Version"},
    };
    for (const FilePageText& text : kCalendarAndHelpTexts)
        PutLanguageRow(rows, text.Row, text.Japanese, text.English);
    // The report windows' chart titles and the finance window's subsidiary
    // box: window 22 from row 1551, window 24 from row 1617.
    PutLanguageRow(rows, 1551 + 11, u"人口の推移/年", u"Population / year");
    const char16_t* const kManagementJapanese[] = {
        u"資金", u"鉄道利益/日", u"子会社利益/年", u"資材工場", u"駅前広場", u"店舗", u"ホテル", u"住宅",
        u"オフィスビル", u"高層ビル", u"超高層ビル", u"娯楽施設", u"運動施設", u"ランドマーク", u"展示場",
        u"コンビナート", u"港　", u"空港", u"ＤＱＺビル"};
    const char16_t* const kManagementEnglish[] = {
        u"Funds", u"Railway profit / day", u"Subsidiary profit / year", u"Material factory", u"Station plaza",
        u"Shops", u"Hotels", u"Housing", u"Office buildings", u"High-rises", u"Skyscrapers", u"Amusement",
        u"Sports", u"Landmarks", u"Exhibition halls", u"Industrial complex", u"Port", u"Airport", u"DQZ building"};
    for (size_t i = 0; i < std::size(kManagementJapanese); ++i)
        PutLanguageRow(rows, 1617 + 1 + i, kManagementJapanese[i], kManagementEnglish[i]);
    PutLanguageRow(rows, 1617 + 22, u"子会社/日", u"Subsidiaries / day");
    // The messages: six rows each, the built-in and the English texts split
    // at line feeds.
    int buffer = 0;
    for (int group = 0; group < kLanguageMessageGroups; ++group) {
        for (int j = 0; j < kLanguageMessagesPerGroup[group]; ++j, ++buffer) {
            const int index = group * kMessagesPerGroup + j;
            const MessageTableEntry& entry = GetBuiltInMessage(index);
            const std::vector<std::u16string> japanese = MessageLines(entry.text ? entry.text : u"");
            const std::vector<std::u16string> english = MessageLines(EnglishMessageText(index));
            const size_t row = 2247 + 6 * static_cast<size_t>(buffer);
            for (size_t line = 0; line < std::max(japanese.size(), english.size()); ++line)
                PutLanguageRow(rows, row + line, line < japanese.size() ? japanese[line] : std::u16string(),
                               line < english.size() ? english[line] : std::u16string());
        }
    }
    return rows;
}

TextRows MakeNewGameRows()
{
    TextRows rows(kNewGameGridRows);
    static const char16_t* const kDigits[] = {u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"Ｅ"};
    for (int map = 0; map <= 10; ++map) {
        const std::u16string n = kDigits[map];
        std::u16string english = u"E";
        if (map < 10)
            for (char c : std::to_string(map + 1))
                english += static_cast<char16_t>(c);
        if (map < 10)
            english.erase(0, 1);
        const size_t row = static_cast<size_t>(map) * 4;
        PutLanguageRow(rows, row + 0, u"マップ" + n, u"Map " + english);
        PutLanguageRow(rows, row + 1, u"都市" + n, u"City " + english);
        PutLanguageRow(rows, row + 2, u"鉄道会社" + n, u"Railway company " + english);
        PutLanguageRow(rows, row + 3, u"新しい路線を敷いて街を育てましょう", u"Lay new lines and grow the city");
    }
    return rows;
}

bool GenerateLanguageTexts()
{
    if (!WriteTextTable(kLanguageTextFile, MakeLanguageRows(), kLanguageTextModulus)) {
        std::fprintf(stderr, "cannot write %s\n", kLanguageTextFile);
        return false;
    }
    if (!WriteTextTable(kNewGameTextFile, MakeNewGameRows(), kNewGameTextModulus)) {
        std::fprintf(stderr, "cannot write %s\n", kNewGameTextFile);
        return false;
    }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(320, "language text tables", GenerateLanguageTexts);
