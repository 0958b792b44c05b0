/*
 * Keeps the program's display texts, starting from built-in ones and replacing them with one
 * column of a language table. LoadScrambledTables fills two grids of rows by language and sets the
 * column from the options; InstallLanguageTexts then spreads that column out. Small text sets,
 * company profiles and messages are copied into fixed buffers, while window texts and structure
 * names point straight into the grid. The column is applied at install time, so a changed
 * g_LanguageIndex shows in these texts only after InstallLanguageTexts runs again.
 * ResetLanguageTextsToBuiltIn goes back to a snapshot taken at start-up.
 */
#include "ui/LanguageTexts.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/TextTable.h"
#include "ui/GameMessages.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

// Window texts and structure names hold pointers into this grid, so it must keep its address while
// the program runs. New contents are copied over the old in place for the same reason. A zeroed
// cell reads as an empty text, not as null.
LanguageTextGrid g_LanguageTexts = {};
NewGameTextGrid g_NewGameTexts = {};
// Raised only after the matching grid was read whole. A later load that fails leaves an earlier
// true standing, which is right because the earlier grid is still in place;
// ResetLanguageTextsToBuiltIn clears both flag and grid.
bool g_LanguageTextsLoaded = false;
bool g_NewGameTextsLoaded = false;

// The second dimension of these sets counts the terminator, so 45 leaves room for 44 units of text
// and a longer table text is cut. InstallTextSet takes both dimensions from the array type: adding
// an entry here also makes it read one more table row.
char16_t g_AchievementTexts[19][45] = {
    u"ＣＯＮＧＲＡＴＵＬＡＴＩＯＮＳ",
    u"新幹線が開通しました",
    u"リニア新幹線が開通しました",
    u"レール総延長５００を達成しました",
    u"レール総延長１０００を達成しました",
    u"レール総延長２０００を達成しました",
    u"レール総延長３０００を達成しました",
    u"レール総延長４０００を達成しました",
    u"レール総延長５０００を達成しました",
    u"レール総延長１００００を達成しました",
    u"人口１０万人を達成しました",
    u"人口２０万人を達成しました",
    u"人口５０万人を達成しました",
    u"人口１００万人を達成しました",
    u"資金１０００億円を達成しました",
    u"資金２０００億円を達成しました",
    u"資金５０００億円を達成しました",
    u"資金１兆円を達成しました",
    u"資金がありません",
};
char16_t g_WeatherNames[4][11] = {u"　晴　", u"　曇　", u"　雨　", u"　雪　"};
// Three letters and the terminator fill the four units exactly, so a table text such as "Lundi"
// would be shown as "Lun".
char16_t g_WeekdayNames[7][4] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
char16_t g_MonthNames[12][4] = {u"Jan", u"Feb", u"Mar", u"Apl", u"May", u"Jun",
                                u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
char16_t g_PointSettingNames[3][15] = {u"直進", u"分岐", u"詳細設定"};
// The first eight entries follow the order of g_StopActionNames, so one index serves both sets.
// Index 8 has a short name only; the long set ends at 7.
char16_t g_StopActionShortNames[9][31] = {u"１時間", u"通過", u"通過待", u"追越待", u"到着待",
                                          u"発時刻", u"停車",   u"詳細",   u"運休"};
char16_t g_StopActionNames[8][31] = {u"１時間停車", u"通過",     u"対向通過待", u"追越待",
                                     u"到着待",     u"発車時刻", u"停車",       u"詳細設定"};
char16_t g_TurnChoiceNames[2][11] = {u"直進", u"折返"};
char16_t g_CargoWorkNames[4][31] = {u"作業なし", u"積む", u"降ろす", u"積み降ろし"};
char16_t g_DayChoiceNames[4][13] = {u"毎日", u"平日", u"休日", u"詳細"};
// Index 0 is every month, 1 to 12 equal the month numbers and 13 is the detailed choice, so the
// order must not change.
char16_t g_MonthChoiceNames[14][11] = {u"毎月", u"１月", u"２月", u"３月",   u"４月",   u"５月",   u"６月",
                                       u"７月", u"８月", u"９月", u"１０月", u"１１月", u"１２月", u"詳細"};
char16_t g_TownSizeNames[6][18] = {u"未開発", u"　村", u"　町", u"小都市", u"中都市", u"大都市"};
// The last three entries are empty only as built-ins: an install copies rows 230 to 239 over all
// ten.
char16_t g_TownTypeNames[10][18] = {u"未開発", u"農業地帯", u"工業地帯", u"商業都市", u"ビジネス都市",
                                    u"観光地", u"文化都市", u"",         u"",         u""};
char16_t g_TrainClassNames[10][36] = {u"通勤型",   u"高速通勤型",   u"旅客列車", u"急行列車", u"特急列車",
                                      u"超特急",   u"貨物列車",     u"急行貨物列車", u"地下鉄", u""};
char16_t g_AdvisorTitles[8][40] = {u"経理部長",   u"秘書",     u"秘書",       u"工事監督",
                                   u"子会社支配人", u"証券課長", u"銀行支店長", u"鉄道員"};

// The listed companies of the stock exchange, by stock index; the language
// table adds their descriptions.
CompanyProfile g_CompanyProfiles[kCompanyProfileCount] = {
    {u"一本水産", u""}, {u"積氷ハウス", u""}, {u"日露製粉", u""}, {u"江碕製菓", u""}, {u"浜崎製パン", u""},
    {u"ヤフルト", u""}, {u"目本ハム", u""}, {u"シノノメビール", u""}, {u"スザクビバレッジ", u""}, {u"住居食品", u""},
    {u"西レ", u""}, {u"八王子製紙", u""}, {u"夕日化成", u""}, {u"ヒュージフイルム", u""}, {u"子林製薬", u""},
    {u"大将製薬", u""}, {u"全日本石油", u""}, {u"ブリヂロック", u""}, {u"二本板硝子", u""}, {u"新日ノ本製鐵", u""},
    {u"グイキン工業", u""}, {u"マグチモーター", u""}, {u"枚下電器産業", u""}, {u"ＳＨＡＰＥ", u""}, {u"カツオ計算機", u""},
    {u"ＬＯＨＭ", u""}, {u"Ｃａｎｏｍ", u""}, {u"トヨダ自動車", u""}, {u"ホソダ技研", u""}, {u"ＳＵＳＵＫＩ", u""},
    {u"ニ光機器", u""}, {u"オリュンポス", u""}, {u"正工舎", u""}, {u"オオヤマト印刷", u""}, {u"美津農", u""},
    {u"江戸電力", u""}, {u"首都ガス", u""}, {u"第一通運", u""}, {u"日の丸郵船", u""}, {u"ジャパン航空", u""},
    {u"センナノソフト", u""}, {u"首都圏テレビ放送", u""}, {u"ヤウー", u""}, {u"ウェザーレポート", u""}, {u"日本通信通話", u""},
    {u"佐藤忠商事", u""}, {u"ローンソ", u""}, {u"オクシデンタルランド", u""}, {u"エイテアイエス", u""}, {u"ベネッサ", u""},
};
// One flat run of buffers, group after group without gaps. The message table keeps pointers to
// them after an install, so a buffer's place must not move.
char16_t g_MessageTexts[kLanguageMessageCount][kMessageTextUnits] = {};
// How many messages of each group the language table covers. The counts add up to 234, and
// g_MessageTexts must hold at least that many because InstallLanguageTexts walks the buffers by
// these counts. GetLanguageMessageText adds up the same counts, so a change here shifts every
// later group in both.
const int kLanguageMessagesPerGroup[kLanguageMessageGroups] = {22, 45, 64, 40, 13, 13, 14, 23};
// The display names are borrowed pointers into g_LanguageTexts; nothing here is to be freed.
StructureNameEntry g_StructureNames[kItemKindCount][kItemSubCount] = {};

// Returns null for a kind or index out of range, and also when no name is installed, as after a
// reset. Callers must test the result, unlike that of GetWindowText.
const char16_t* StructureDisplayName(int kind, int index)
{
    if (kind < 0 || kind >= kItemKindCount || index < 0 || index >= kItemSubCount)
        return nullptr;
    return g_StructureNames[kind][index].DisplayName;
}
namespace {

// The built-in window texts the program needs before (or without) the
// language table: the save and load notices, the result screen's line and
// buttons (window 9 item 22 lies beyond the table's rows for window 9: the
// table carries its text in the window's spare item 20), the calendar, the
// file menu, the help menu, the file pages, the options, the
// register-new-game page, the confirmation and the tool windows.
constexpr BuiltInWindowText kBuiltInWindowTexts[] = {
    {0, 5, u"保存中、しばらくお待ちください"},
    {0, 6, u"読込中、しばらくお待ちください"},
    {9, 17, u"終了"},
    {9, 18, u"平均フレームレートは"},
    {9, 19, u"です。"},
    {9, 20, u"再計測"},
    {9, 22, u"再計測"},
    // The calendar.
    {6, 0, u"タイマー"},
    {6, 1, u"ストップタイマーを設定する"},
    {6, 2, u"ストップタイマーを解除する"},
    {6, 3, u"当月に戻す"},
    // The file menu.
    {10, 0, u"ファイル"},
    {10, 1, u"ニューゲーム"},
    {10, 2, u"登録ゲーム"},
    {10, 3, u"開く"},
    {10, 4, u"保存"},
    {10, 5, u"終了"},
    {10, 6, u"新規作成"},
    {10, 7, u"登録ゲーム修正"},
    {10, 8, u"作成中マップ読込"},
    {10, 9, u"作成中マップ保存"},
    {10, 10, u"終了"},
    {10, 11, u"ニューゲーム登録"},
    // The file pages: titles, the slot labels and the buttons.
    {36, 0, u"新規作成"},
    {36, 2, u"新規作成を開始する"},
    {37, 0, u"登録ゲームの修正"},
    {37, 5, u"登録ゲームを修正する"},
    {38, 0, u"ニューゲーム"},
    {38, 2, u"ニューゲームを開始する"},
    {38, 4, u"登録ゲームを開始する"},
    {39, 0, u"開く"},
    {39, 2, u"保存したゲームを再開する"},
    {39, 4, u"保存した作成中のマップを読込む"},
    {39, 10, u"ゲーム名："},
    {39, 11, u"都市名　："},
    {39, 12, u"スタート："},
    {39, 13, u"ストップ："},
    {39, 14, u"資金　　："},
    {39, 15, u"開始日時："},
    {39, 16, u"保存日時："},
    {39, 20, u"データが破損しています"},
    {39, 21, u"このデータは使用できません"},
    {40, 0, u"保存"},
    {40, 2, u"ゲームを保存する"},
    {40, 3, u"作成中のマップを保存する"},
    {40, 4, u"保存したゲームを削除する"},
    {40, 5, u"保存した作成中のマップを削除する"},
    {41, 0, u"終了"},
    {41, 6, u"保存しないで終了する"},
    // The help menu.
    {21, 0, u"ヘルプ"},
    {21, 1, u"マニュアル"},
    {21, 2, u"ホームページ"},
    {21, 3, u"スタッフ"},
    {21, 4, u"バージョン情報"},
    // The register-new-game page.
    {42, 0, u"ニューゲーム登録"},
    {42, 2, u"名称の設定"},
    {42, 3, u"ゲーム名"},
    {42, 4, u"都市名"},
    {42, 5, u"鉄道会社名"},
    {42, 6, u"資本金の設定"},
    {42, 8, u"開始年月日の設定"},
    {42, 9, u"開始時の天気設定"},
    {42, 10, u"ゲーム解説　最大８０文字"},
    {42, 26, u"ニューゲームに登録する"},
    {42, 31, u"ニューゲーム登録を実行する"},
    {42, 32, u"登録したゲームを削除する"},
    {42, 37, u"資産"},
    {42, 38, u"平地"},
    {42, 39, u"発展度"},
    {42, 40, u"難易度"},
    {42, 41, u"多い"},
    {42, 42, u"少ない"},
    {42, 43, u"広い"},
    {42, 44, u"狭い"},
    {42, 45, u"大"},
    {42, 46, u"小"},
    {42, 47, u"容易"},
    {42, 48, u"普通"},
    {42, 49, u"高度"},
    // The train window.
    {12, 0, u"列車"},
    {12, 2, u"車両編成"},
    {12, 3, u"定員数"},
    {12, 4, u"乗客数"},
    {12, 5, u"売上/日"},
    {12, 6, u"経費/日"},
    {12, 7, u"列車タイプ"},
    {12, 9, u"車両編成"},
    {12, 10, u"最大積載数"},
    {12, 11, u"積載数"},
    {12, 12, u"売上/日"},
    {12, 13, u"経費/日"},
    {12, 14, u"高さと場所を指定して列車を配置"},
    {12, 15, u"列車を購入する"},
    {12, 16, u"列車を配置する"},
    {12, 17, u"列車を反転する"},
    {12, 18, u"列車を撤去する"},
    {12, 19, u"列車を売却する"},
    {12, 20, u"編成数を変更する"},
    // Rail laying.
    {14, 0, u"レール敷設"},
    {14, 1, u"Scope Mode"},
    {14, 3, u"平坦レール"},
    {14, 4, u"勾配レール"},
    {14, 6, u"レールの種類"},
    {14, 7, u"敷設費用"},
    {14, 8, u"整地費用"},
    {14, 9, u"敷設費用合計"},
    {14, 10, u"レールの種類"},
    {14, 11, u"撤去費用"},
    {14, 12, u"整地費用"},
    {14, 13, u"撤去費用合計"},
    {14, 20, u"敷設モード"},
    {14, 21, u"撤去モード"},
    // Station facilities.
    {15, 7, u"鉄道関連施設の種類"},
    {15, 8, u"建設費"},
    {15, 9, u"用地費用"},
    {15, 10, u"建設費用合計"},
    {15, 11, u"鉄道関連施設の種類"},
    {15, 12, u"撤去費"},
    {15, 13, u"用地費用"},
    {15, 14, u"撤去費用合計"},
    {15, 17, u"駅の種類"},
    {15, 18, u"建設費"},
    {15, 19, u"整地費用"},
    {15, 20, u"建設費用合計"},
    {15, 21, u"駅の種類"},
    {15, 22, u"撤去費"},
    {15, 23, u"整地費用"},
    {15, 24, u"撤去費用合計"},
    {15, 25, u"資材消費数"},
    {15, 33, u"駅のサイズ"},
    {15, 34, u"ショート"},
    {15, 35, u"ロング"},
    {15, 37, u"ホーム数（番線）"},
    {15, 40, u"建設モード"},
    {15, 41, u"撤去モード"},
    // Terrain editing.
    {17, 1, u"頂点操作"},
    {17, 2, u"平地作成"},
    {17, 3, u"初期化"},
    {17, 7, u"Undo"},
    {17, 8, u"Max Level"},
    {17, 9, u"Min Level"},
    {17, 18, u"Level"},
    {17, 20, u"建造物初期化"},
    {17, 21, u"平地に初期化"},
    {17, 22, u"海に初期化"},
    {17, 25, u"全ての建造物を消去する"},
    {17, 26, u"全てを平地にする"},
    {17, 27, u"全てを海にする"},
    // The trunk-line projects.
    {18, 0, u"プロジェクト"},
    {18, 1, u"新幹線モード"},
    {18, 2, u"リニアモード"},
    {18, 3, u"新幹線計画予算"},
    {18, 4, u"リニア計画予算"},
    {18, 6, u"線路工事"},
    {18, 7, u"高架建設"},
    {18, 8, u"用地買収"},
    {18, 9, u"諸経費"},
    {18, 10, u"予算合計"},
    {18, 11, u"上記計画を承認"},
    {18, 12, u"方向の変更"},
    {18, 14, u"新幹線計画概要"},
    {18, 15, u"新幹線工事状況"},
    {18, 16, u"新幹線工事完了"},
    {18, 18, u"リニア計画概要"},
    {18, 19, u"リニア工事状況"},
    {18, 20, u"リニア工事完了"},
    {18, 22, u"東西縦貫新線 ２５６ブロック"},
    {18, 23, u"南北縦貫新線 ２５６ブロック"},
    {18, 25, u"工事開始地点Ａ"},
    {18, 26, u"工事開始地点Ｂ"},
    {18, 27, u"地上高(ブロック)"},
    {18, 29, u"工事日数"},
    {18, 30, u"工事日数残"},
    {18, 31, u"竣工"},
    {18, 33, u"山岳地帯または既存路線と競合"},
    {18, 34, u"位置の指定なし"},
    // The options: the category buttons, the reset button and the option
    // labels (item 20 + the option's number).
    {20, 0, u"オプション"},
    {20, 1, u"サイドメニュー"},
    {20, 2, u"マップ表示"},
    {20, 3, u"天候"},
    {20, 4, u"時間"},
    {20, 5, u"ダイヤグラム"},
    {20, 6, u"データ表示"},
    {20, 7, u"範囲選択"},
    {20, 8, u"システム"},
    {20, 9, u"マップ作成"},
    {20, 13, u"全ての項目を初期値に戻す"},
    {20, 20 + 0, u"サテライト表示"},
    {20, 20 + 1, u"透明度を高くする"},
    {20, 20 + 2, u"表示を自動更新にする"},
    {20, 20 + 3, u"グリップ表示"},
    {20, 20 + 5, u"ターゲット情報を表示する"},
    {20, 20 + 6, u"ターゲットの名称を表示する"},
    {20, 20 + 7, u"ターゲットのデータを表示する"},
    {20, 20 + 8, u"ハイトカットバー表示"},
    {20, 20 + 9, u"追跡デバイス"},
    {20, 20 + 10, u"タイマー"},
    {20, 20 + 12, u"断面を表示する"},
    {20, 20 + 13, u"水面の表示"},
    {20, 20 + 14, u"グリッド"},
    {20, 20 + 15, u"描画クリップ設定"},
    {20, 20 + 16, u"クリップ（近景）"},
    {20, 20 + 17, u"クリップ（中景）"},
    {20, 20 + 18, u"クリップ（遠景）"},
    {20, 20 + 19, u"クリップ（最遠景）"},
    {20, 20 + 20, u"ズーム範囲の拡張"},
    {20, 20 + 21, u"表示の高速化"},
    {20, 20 + 26, u"時間による色彩変化"},
    {20, 20 + 27, u"天候の表示"},
    {20, 20 + 28, u"雨の表示"},
    {20, 20 + 29, u"雪の表示"},
    {20, 20 + 39, u"ウィンドウを開くと時間を停止"},
    {20, 20 + 40, u"イベントの直前で停止する"},
    {20, 20 + 41, u"決算直後の停止(１月１日 )"},
    {20, 20 + 42, u"時間の最大進行速度を加速する"},
    {20, 20 + 52, u"駅設定をホームごとにする"},
    {20, 20 + 53, u"ポイント設定で分岐時間指定をする"},
    {20, 20 + 54, u"簡易時刻表を表示する"},
    {20, 20 + 55, u"列車番号を表示する"},
    {20, 20 + 56, u"走行時間を表示する"},
    {20, 20 + 57, u"ポイント分岐マークを表示する"},
    {20, 20 + 58, u"全表示にする"},
    {20, 20 + 59, u"ダイヤウィザードで時間復帰をする"},
    {20, 20 + 60, u"ダイヤウィザードで時刻表を表示する"},
    {20, 20 + 61, u"ダイヤグラム時間単位の最小化"},
    {20, 20 + 62, u"列車最大数の拡張"},
    {20, 20 + 65, u"株式銘柄に解説を付ける"},
    {20, 20 + 66, u"車両に解説を付ける"},
    {20, 20 + 67, u"自社物件に着色する"},
    {20, 20 + 68, u"子会社一覧を画面内に限定する"},
    {20, 20 + 69, u"車両購入のソートを降順にする"},
    {20, 20 + 70, u"数値の位取り（４桁カンマ）"},
    {20, 20 + 71, u"フォントの拡大"},
    {20, 20 + 72, u"言語の選択"},
    {20, 20 + 78, u"撤去範囲選択を有効にする"},
    {20, 20 + 79, u"建設範囲選択を有効にする"},
    {20, 20 + 80, u"ランダムに建設する"},
    {20, 20 + 91, u"サウンド"},
    {20, 20 + 92, u"音楽"},
    {20, 20 + 93, u"効果音"},
    {20, 20 + 104, u"発展をシミュレートする"},
    // Train purchase.
    {35, 0, u"車両購入"},
    {35, 2, u"巡航速度"},
    {35, 3, u"車両編成"},
    {35, 6, u"購入価格"},
    {35, 7, u"購入決定"},
    {35, 19, u"最大乗車率（％）"},
    {35, 20, u"最大積載率（％）"},
    {35, 21, u"定員数"},
    {35, 22, u"最大積載数"},
    {35, 25, u"ソート方法の変更（タイプ→最高速度）"},
    {35, 26, u"ソート方法の変更（最高速度→所属）"},
    {35, 27, u"ソート方法の変更（所属→タイプ）"},
    {35, 28, u"ソート方法の変更（ＩＤ デバッグ版のみ）"},
    {35, 29, u"km/h"},
    {35, 31, u"Max."},
    {35, 33, u"ID #"},
    // The confirmation.
    {48, 0, u"確認"},
    {48, 1, u"はい"},
    {48, 3, u"キャンセル"},
    {48, 4, u"時間を設定開始時に戻す"},
    {48, 5, u"時間をこのまま継続する"},
    {48, 6, u"キャンセル"},
    {53, 0, u"コメント"},
    // Construction.
    {16, 0, u"建設"},
    {16, 1, u"Scope Mode"},
    {16, 2, u"資材工場"},
    {16, 3, u"公共施設"},
    {16, 4, u"店舗"},
    {16, 5, u"ホテル"},
    {16, 6, u"住宅"},
    {16, 7, u"オフィスビル"},
    {16, 8, u"高層ビル"},
    {16, 9, u"超高層ビル"},
    {16, 10, u"娯楽施設"},
    {16, 11, u"運動施設"},
    {16, 12, u"ランドマーク"},
    {16, 13, u"スーパーストラクチャ"},
    {16, 14, u"樹木"},
    {16, 15, u"沿岸パーツ"},
    {16, 16, u"道路"},
    {16, 19, u"物件名"},
    {16, 20, u"建設費用"},
    {16, 21, u"用地費用"},
    {16, 22, u"建設費用合計"},
    {16, 23, u"資材消費数"},
    {16, 25, u"物件名"},
    {16, 26, u"撤去費用"},
    {16, 27, u"用地費用"},
    {16, 28, u"撤去費用合計"},
    {16, 29, u"建設モード"},
    {16, 30, u"撤去モード"},
    // The target panel, and the trunk lines it names.
    {8, 0, u"Target"},
    {8, 1, u"自社物件"},
    {8, 2, u"他社物件"},
    {8, 3, u"その他"},
    {8, 4, u"今期売上"},
    {8, 5, u"利益率"},
    {8, 6, u"評価額"},
    {22, 9, u"新幹線"},
    {22, 10, u"リニア"},
    // The height cut, train tracking and building-under-construction
    // panels, and the raise and lower buttons of the last.
    {4, 0, u"ハイトカット"},
    {4, 1, u"断面表示を有効にする"},
    {4, 2, u"断面表示を無効にする"},
    {5, 1, u"列車追跡を開始する"},
    {5, 2, u"車窓モードにする"},
    {5, 3, u"列車追跡を終了する"},
    {7, 0, u"建設中ビルの調整"},
    {8, 8, u"高くする"},
    {8, 9, u"低くする"},
    // The point windows and the point wizard, and the confirm button the
    // setting panels share.
    {29, 0, u"ポイント詳細設定"},
    {29, 5, u"H"},
    {31, 0, u"ポイント設定"},
    {31, 3, u"全ての列車にコピー"},
    {33, 3, u"続行"},
    // The diagram window (13) and the station wizard (34).
    {13, 0, u"ダイヤグラム 手動設定"},
    {13, 15, u"ウィザード設定開始"},
    {13, 16, u"終了時に時間復帰を可能にする"},
    {13, 20, u"ウィザード設定の適用 "},
    {13, 21, u"ウィザード設定の中断"},
    {13, 25, u"ウィザードで設定する列車の選択"},
    {13, 26, u"ウィザード実行中"},
    {13, 27, u"着順"},
    {13, 28, u"到着駅"},
    {13, 29, u"番線"},
    {13, 30, u"到着時刻"},
    {13, 31, u"動作"},
    {13, 32, u"１番線"},
    {13, 33, u"２番線"},
    {13, 34, u"３番線"},
    {13, 35, u"４番線"},
    {13, 36, u"５番線"},
    {34, 0, u"駅ウィザード"},
    {34, 10, u"到着駅"},
    {34, 12, u"続行"},
    // The station timetable windows: the detail (30), the settings (32),
    // the row labels they share with the station wizard (34) and the
    // confirm button.
    {30, 0, u"ダイヤ詳細設定"},
    {30, 5, u"H"},
    {30, 6, u"Jan   "},
    {30, 7, u"Feb   "},
    {30, 8, u"Mar   "},
    {30, 9, u"Apl   "},
    {30, 10, u"May   "},
    {30, 11, u"Jun   "},
    {30, 12, u"Jul   "},
    {30, 13, u"Aug   "},
    {30, 14, u"Sep   "},
    {30, 15, u"Oct   "},
    {30, 16, u"Nov   "},
    {30, 17, u"Dec   "},
    {30, 19, u"　春　"},
    {30, 20, u"　夏　"},
    {30, 21, u"　秋　"},
    {30, 22, u"　冬　"},
    {30, 23, u"毎月"},
    {30, 25, u"Sun   "},
    {30, 26, u"Mon   "},
    {30, 27, u"Tue   "},
    {30, 28, u"Wed   "},
    {30, 29, u"Thu   "},
    {30, 30, u"Fri   "},
    {30, 31, u"Sat   "},
    {30, 32, u"平日のみ"},
    {30, 33, u"休日のみ"},
    {30, 34, u"曜日指定"},
    {30, 40, u"Platform"},
    {30, 41, u"１時間停車"},
    {30, 42, u"通過"},
    {30, 43, u"対向通過待"},
    {30, 44, u"追越待"},
    {30, 45, u"到着待"},
    {30, 46, u"発車時刻"},
    {30, 47, u"停車"},
    {32, 0, u"駅設定"},
    {32, 10, u"全ての番線にコピー"},
    {32, 11, u"全ての列車にコピー"},
    {32, 14, u"進行方向"},
    {32, 15, u"資材"},
    {32, 16, u"１番線"},
    {32, 17, u"２番線"},
    {32, 18, u"３番線"},
    {32, 19, u"４番線"},
    {32, 20, u"５番線"},
    {34, 8, u"曜日指定"},
    {34, 9, u"季節指定"},
    {34, 14, u"動作モード"},
    {34, 15, u"始発時間"},
    {34, 16, u"発車間隔"},
    // The reports: the header (window 11), city, company, management and balance sheet.
    {11, 0, u"リポート"},
    {22, 0, u"都市情報"},
    {22, 1, u"都市名"},
    {22, 2, u"規模"},
    {22, 3, u"タイプ"},
    {22, 11, u"人口の推移/年"},
    {22, 22, u"産業分布図"},
    {22, 24, u"農業"},
    {22, 25, u"工業"},
    {22, 26, u"商業"},
    {22, 27, u"ビジネス"},
    {22, 28, u"レジャー"},
    {22, 29, u"文化"},
    {23, 0, u"鉄道会社情報"},
    {23, 5, u"交通インフラ"},
    {23, 6, u"道路"},
    {23, 7, u"港　"},
    {23, 8, u"空港"},
    {23, 9, u"新幹線"},
    {23, 10, u"リニア"},
    {23, 12, u"鉄道会社名"},
    {23, 13, u"駅　"},
    {23, 14, u"ホーム（番線）"},
    {23, 15, u"ポイント"},
    {23, 16, u"踏切"},
    {23, 17, u"列車数"},
    {23, 18, u"トンネル"},
    {23, 19, u"鉄橋"},
    {23, 20, u"総延長"},
    {24, 0, u"経営情報"},
    {24, 1, u"資金"},
    {24, 2, u"鉄道利益/日"},
    {24, 3, u"子会社利益/年"},
    {24, 4, u"資材工場"},
    {24, 5, u"駅前広場"},
    {24, 6, u"店舗"},
    {24, 7, u"ホテル"},
    {24, 8, u"住宅"},
    {24, 9, u"オフィスビル"},
    {24, 10, u"高層ビル"},
    {24, 11, u"超高層ビル"},
    {24, 12, u"娯楽施設"},
    {24, 13, u"運動施設"},
    {24, 14, u"ランドマーク"},
    {24, 15, u"展示場"},
    {24, 16, u"コンビナート"},
    {24, 17, u"港　"},
    {24, 18, u"空港"},
    {24, 19, u"ＤＱＺビル"},
    {24, 22, u"子会社/日"},
    {25, 0, u"バランスシート"},
    {25, 1, u"売上合計"},
    {25, 2, u"鉄道売上"},
    {25, 3, u"港売上"},
    {25, 4, u"空港売上"},
    {25, 5, u"株式売却売上"},
    {25, 6, u"子会社売上"},
    {25, 7, u"配当利息"},
    {25, 8, u"費用合計"},
    {25, 9, u"鉄道費用"},
    {25, 10, u"港費用"},
    {25, 11, u"空港費用"},
    {25, 12, u"株式購入費用"},
    {25, 13, u"子会社費用"},
    {25, 14, u"公共投資"},
    {25, 15, u"手数料"},
    {25, 16, u"支払利息"},
    {25, 17, u"負債合計"},
    {25, 18, u"借入金"},
    {25, 19, u"未払所得税"},
    {25, 20, u"未払資産税"},
    {25, 21, u"未払消費税"},
    {25, 22, u"資産合計"},
    {25, 23, u"資金"},
    {25, 24, u"鉄道施設評価"},
    {25, 25, u"鉄道車両評価"},
    {25, 26, u"港評価"},
    {25, 27, u"空港評価"},
    {25, 28, u"子会社評価"},
    {25, 29, u"株式評価"},
    {25, 30, u"資本合計"},
    {25, 31, u"資本金"},
    {25, 32, u"繰越利益"},
    {25, 33, u"売上の推移/年"},
    {25, 34, u"費用の推移/年"},
    {25, 35, u"利益の推移/年"},
    {25, 36, u"前年度の決算"},
    {25, 37, u"次年度の決算"},
    {1, 60, u"決定"},
    // The market frame and the stock exchange.
    {19, 0, u"マーケット"},
    {26, 0, u"証券取引所"},
    {26, 1, u"株式購入"},
    {26, 2, u"株式売却"},
    {26, 5, u"銘柄"},
    {26, 6, u"株価"},
    {26, 7, u"前日比"},
    {26, 8, u"持株数"},
    {26, 10, u"持株数"},
    {26, 11, u"購入株数"},
    {26, 12, u"購入価格"},
    {26, 13, u"購入手数料"},
    {26, 14, u"株式を購入する"},
    {26, 16, u"持株数"},
    {26, 17, u"売却株数"},
    {26, 18, u"売却価格"},
    {26, 19, u"売却手数料"},
    {26, 20, u"株式を売却する"},
    {26, 22, u"株価推移/日"},
    // The bank and real-estate windows.
    {27, 0, u"銀行"},
    {27, 1, u"借入期間１年"},
    {27, 2, u"借入期間２年"},
    {27, 3, u"今日の利率"},
    {27, 5, u"借入総額（利息込）"},
    {27, 6, u"借入額"},
    {27, 7, u"利息額"},
    {27, 8, u"返済日"},
    {27, 9, u"借入を実行する"},
    {27, 10, u"借入額"},
    {27, 11, u"利息額"},
    {27, 12, u"返済日"},
    {27, 13, u"返済を実行する"},
    {27, 15, u"借入総額（利息込）"},
    {27, 16, u"返済額"},
    {27, 17, u"解約利息"},
    {27, 18, u"返済日"},
    {28, 0, u"不動産取引"},
    {28, 1, u"資材工場"},
    {28, 2, u"公共施設"},
    {28, 3, u"店舗"},
    {28, 4, u"ホテル"},
    {28, 5, u"住宅"},
    {28, 6, u"オフィスビル"},
    {28, 7, u"高層ビル"},
    {28, 8, u"超高層ビル"},
    {28, 9, u"娯楽施設"},
    {28, 10, u"運動施設"},
    {28, 11, u"ランドマーク"},
    {28, 12, u"スーパーストラクチャ"},
    {28, 13, u"物件名"},
    {28, 15, u"今期売上"},
    {28, 16, u"利益率"},
    {28, 17, u"物件名"},
    {28, 18, u"今期利益"},
    {28, 19, u"累積利益（１０年）"},
    {28, 20, u"購入時の価格"},
    {28, 21, u"評価額"},
    {28, 22, u"売却価額"},
    {28, 23, u"売却手数料"},
    {28, 25, u"物件売却"},
    {28, 26, u"物件位置にジャンプ"},
};

// Spreads the sparse list into the full window-by-item table. Pairs the list does not name stay
// null, which GetWindowText answers with the empty text. Indices are not checked, so each listed
// window and item must lie inside the table; if a pair were listed twice, the later entry would
// win.
WindowTextTable MakeBuiltInWindowTexts()
{
    WindowTextTable table = {};
    for (const BuiltInWindowText& entry : kBuiltInWindowTexts)
        table.Items[entry.Window][entry.Item] = entry.Text;
    return table;
}

} // namespace

// Built by the same function that the reset uses, which is why the start-up snapshot further down
// need not include the window texts.
WindowTextTable g_WindowTexts = MakeBuiltInWindowTexts();

namespace {

// A shared terminated empty string, which lets GetLanguageCell and GetWindowText give a usable
// pointer for any arguments.
const char16_t kLanguageEmptyText[1] = {0};

// The first row of each window's texts, and the end.
constexpr int kWindowTextRows[kGameWindowCount + 1] = {
    1030, 1046, 1110, 1111, 1112, 1115, 1119, 1123, 1124, 1137, 1159, 1176, 1177, 1198, 1235, 1261, 1304,
    1341, 1370, 1406, 1407, 1544, 1551, 1584, 1617, 1640, 1678, 1702, 1721, 1749, 1759, 1807, 1813, 1834,
    1840, 1857, 1894, 1898, 1905, 1913, 1936, 1944, 1952, 2003, 2021, 2026, 2038, 2054, 2074, 2081, 2142,
    2170, 2204, 2221, 2222, 2223, 2224, 2225, 2226, 2227, 2228, 2229, 2230, 2231, 2232, 2232};
// Window texts whose item lies past their window's rows of the table, and
// the spare item of the same window whose row carries them.
struct SpareWindowTextRow {
    // Index into kWindowTextRows as well as into the window text table.
    int Window;
    // The item the program asks for. It must lie past the window's own rows, or the ordinary copy
    // of the window's rows would already fill it.
    int Item;
    // The item whose row is read instead. It must lie within the window's rows: window 9 has rows
    // 1137 to 1158, so item 20 is row 1157, while item 22 would be row 1159, the first row of
    // window 10.
    int SpareItem;
};
constexpr SpareWindowTextRow kSpareWindowTextRows[] = {
    {9, 22, 20}, // the result screen's re-measure button
};
// Slots 0 to 9 carry table-named maps; kFirstExtraSlot is handled apart from them.
constexpr int kNewGameMapSlots = 10;

// Copies a null-terminated text into a buffer of `capacity` units, cut to
// fit, always terminated.
void CopyLanguageText(char16_t* destination, int capacity, const char16_t* source)
{
    int length = 0;
    while (length < capacity - 1 && source[length] != 0) {
        destination[length] = source[length];
        ++length;
    }
    destination[length] = 0;
}

// Appends a line feed and the text, cut to the buffer.
void AppendLanguageLine(char16_t* destination, int capacity, const char16_t* source)
{
    int length = 0;
    while (destination[length] != 0)
        ++length;
    // The feed is written only if a unit remains for the terminator. When it takes the last free
    // unit, the copy below gets a capacity of 1 and adds no text, so the result ends with the line
    // feed.
    if (length < capacity - 1)
        destination[length++] = u'\n';
    destination[length] = 0;
    CopyLanguageText(destination + length, capacity - length, source);
}

// Forces the language index into the grid's columns: a negative value gives column 0 and one too
// large gives the last column. The index comes from a stored option, and the array accesses that
// use the column check nothing themselves.
int LanguageColumn()
{
    return std::clamp(g_LanguageIndex, 0, kLanguageColumns - 1);
}

// Unchecked in the row, so callers must pass rows known to be inside the table; GetLanguageCell is
// the checked way in. The pointer goes into the grid itself, so storing it means following
// whatever the grid holds later.
const char16_t* Cell(int row)
{
    return g_LanguageTexts[row][LanguageColumn()];
}

template <int N, int C>
void InstallTextSet(char16_t (&set)[N][C], int firstRow)
{
    for (int i = 0; i < N; ++i)
        CopyLanguageText(set[i], C, Cell(firstRow + i));
}

// A text of `firstRow` followed by the rows up to `lastRow` joined by line
// feeds, stopping at the first empty row.
void JoinLanguageRows(char16_t* destination, int capacity, int firstRow, int lastRow)
{
    // The first row is taken even when it is empty; only the rows after it can end the text.
    CopyLanguageText(destination, capacity, Cell(firstRow));
    for (int row = firstRow + 1; row <= lastRow; ++row) {
        const char16_t* cell = Cell(row);
        // Text after a gap is dropped: with rows "a", "b", empty, "d" the result holds "a" and "b"
        // only.
        if (cell[0] == 0)
            break;
        AppendLanguageLine(destination, capacity, cell);
    }
}

// Picks one of a map's four texts by its place in the map's block of table rows: game name, city
// name, company name, description. HeaderName and MapNameCapacity must use the same order, since
// InstallMapNames passes one index to all three.
char16_t* MapName(SlotPreviewRecord& record, int which)
{
    switch (which) {
    case 0: return record.GameName;
    case 1: return record.CityName;
    case 2: return record.CompanyName;
    default: return record.Description;
    }
}

// The same order as MapName, but for the game in progress instead of a slot.
char16_t* HeaderName(int which)
{
    switch (which) {
    case 0: return g_GameHeader.GameName;
    case 1: return g_GameHeader.CityName;
    case 2: return g_GameHeader.CompanyName;
    default: return g_GameHeader.Description;
    }
}

// Only 3 has the description's size, whereas MapName and HeaderName give the description for
// anything above 2. The index must therefore stay within 0 to 3 for text and capacity to agree.
int MapNameCapacity(int which)
{
    return which == 3 ? kGameDescriptionUnits : kGameNameUnits;
}

// Tells whether the new-game table has names for a slot. It also keeps InstallMapNames from
// indexing the previews with a current slot that is not one of these maps, a negative one
// included.
bool IsNewGameMapSlot(int slot)
{
    return (slot >= 0 && slot < kNewGameMapSlots) || slot == kFirstExtraSlot;
}

// Ordinary maps lie one after another from row 0, kNamesPerMap rows each, so with four rows per
// map slot 3 starts at row 12. The extra map has a starting row of its own. Call it only for slots
// that IsNewGameMapSlot accepts.
int MapFirstRow(int slot)
{
    return slot == kFirstExtraSlot ? kExtraMapFirstRow : slot * kNamesPerMap;
}

// Renames the maps' previews, and the running game's header where it still carries the map's own
// text. A header name that differs from the preview, for instance one the player typed, is kept.
// Each of the names is judged by itself, so a changed city name does not hold back the
// description.
void InstallMapNames()
{
    const int column = LanguageColumn();
    const int current = g_CurrentSlot;
    // Must be worked out before the previews are overwritten. Afterwards the header's old-language
    // text would be compared with new-language text, and an untouched name would look like a
    // changed one.
    bool same[kNamesPerMap] = {};
    const bool currentIsMap = IsNewGameMapSlot(current);
    if (currentIsMap) {
        for (int which = 0; which < kNamesPerMap; ++which)
            same[which] = std::u16string_view(HeaderName(which)) ==
                          std::u16string_view(MapName(g_SlotPreviews[current], which));
    }
    // Reads the new-game grid directly, because Cell looks only into the language grid.
    auto install = [column](int slot) {
        const int first = MapFirstRow(slot);
        for (int which = 0; which < kNamesPerMap; ++which)
            CopyLanguageText(MapName(g_SlotPreviews[slot], which), MapNameCapacity(which),
                             g_NewGameTexts[first + which][column]);
    };
    for (int slot = 0; slot < kNewGameMapSlots; ++slot)
        install(slot);
    install(kFirstExtraSlot);
    // The previews now hold the new language. If header and preview both read "A" before and the
    // preview now reads "B", the header becomes "B"; a header that read "C" stays "C".
    if (currentIsMap) {
        for (int which = 0; which < kNamesPerMap; ++which)
            if (same[which])
                CopyLanguageText(HeaderName(which), MapNameCapacity(which), MapName(g_SlotPreviews[current], which));
    }
}

} // namespace

std::span<const BuiltInWindowText> GetBuiltInWindowTexts()
{
    return kBuiltInWindowTexts;
}

// Turns a window and item into a table row, or -1 when the window has no such row. The row count
// is the distance to the next window's start: window 9 has 1159 - 1137 = 22 rows, so item 21 gives
// 1158 and item 22 gives -1. Two equal starts mean a window without rows.
int GetWindowTextRow(int window, int item)
{
    if (window < 0 || window >= kGameWindowCount || item < 0 ||
        item >= std::min(kWindowTextRows[window + 1] - kWindowTextRows[window], kWindowTextItems))
        return -1;
    return kWindowTextRows[window] + item;
}

// Takes the language as an argument and ignores g_LanguageIndex, so any column can be read
// whichever one is installed. Before a load the cells are empty, and the answer is an empty text
// just as for a bad index.
const char16_t* GetLanguageCell(int row, int language)
{
    if (row < 0 || row >= kLanguageTextRows || language < 0 || language >= kLanguageColumns)
        return kLanguageEmptyText;
    return g_LanguageTexts[row][language];
}

// Never returns null: a bad index and an unset item both give the empty text. The pointer leads to
// a built-in literal or into the language grid, depending on what was installed last, and the
// caller does not own it.
const char16_t* GetWindowText(int window, int item)
{
    if (window < 0 || window >= kGameWindowCount || item < 0 || item >= kWindowTextItems)
        return kLanguageEmptyText;
    const char16_t* text = g_WindowTexts.Items[window][item];
    return text ? text : kLanguageEmptyText;
}

// Null means that the language table has no text for this message, either because it is not loaded
// or because the index is past the group's count. The caller then has to fall back on something
// else.
const char16_t* GetLanguageMessageText(int group, int index)
{
    if (!g_LanguageTextsLoaded || group < 0 || group >= kLanguageMessageGroups || index < 0 ||
        index >= kLanguageMessagesPerGroup[group])
        return nullptr;
    // Skips the buffers of the groups before this one. Group 2, index 5 is buffer 22 + 45 + 5 =
    // 72, the same buffer that InstallLanguageTexts links to that message.
    int first = 0;
    for (int g = 0; g < group; ++g)
        first += kLanguageMessagesPerGroup[g];
    return g_MessageTexts[first + index];
}

// Applies the current language column everywhere. It reads no file and can be called again after
// g_LanguageIndex changes. Each half depends on its own flag, so with no table loaded it changes
// nothing, and with one table loaded only that table's texts change.
void InstallLanguageTexts()
{
    if (g_LanguageTextsLoaded) {
        // 1. The fixed text sets.
        InstallTextSet(g_AchievementTexts, 10);
        InstallTextSet(g_WeatherNames, 40);
        InstallTextSet(g_WeekdayNames, 60);
        InstallTextSet(g_MonthNames, 70);
        InstallTextSet(g_PointSettingNames, 100);
        InstallTextSet(g_StopActionShortNames, 110);
        InstallTextSet(g_StopActionNames, 130);
        InstallTextSet(g_TurnChoiceNames, 140);
        InstallTextSet(g_CargoWorkNames, 150);
        InstallTextSet(g_DayChoiceNames, 160);
        InstallTextSet(g_MonthChoiceNames, 170);
        InstallTextSet(g_TownSizeNames, 220);
        InstallTextSet(g_TownTypeNames, 230);
        InstallTextSet(g_TrainClassNames, 250);
        // 2. Structure display names.
        for (int k = 0; k < kItemKindCount; ++k) {
            // The difference of two neighbouring starts is the number of names the table has for
            // this kind; the limit keeps a longer block from writing past the kind's entries.
            const int count = std::min(kStructureNameRows[k + 1] - kStructureNameRows[k], kItemSubCount);
            for (int i = 0; i < count; ++i)
                g_StructureNames[k][i].DisplayName = Cell(kStructureNameRows[k] + i);
        }
        // 3. Company profiles.
        for (int c = 0; c < kCompanyProfileCount; ++c) {
            // Each company has a block of rows: the name first, then up to seven lines of
            // description.
            const int first = kCompanyFirstRow + kCompanyRowsEach * c;
            CopyLanguageText(g_CompanyProfiles[c].Name, kCompanyNameUnits, Cell(first));
            // The seven rows become one text with line feeds between them, ending early at the
            // first empty row after the first.
            JoinLanguageRows(g_CompanyProfiles[c].Description, kCompanyDescriptionUnits, first + 1, first + 7);
        }
        // 4. Window texts.
        for (int w = 0; w < kGameWindowCount; ++w) {
            // Items past this count keep their pointer, so a built-in text without a table row
            // survives. Items within it take the table's cell even when that is empty, which then
            // hides the built-in text.
            const int count = std::min(kWindowTextRows[w + 1] - kWindowTextRows[w], kWindowTextItems);
            for (int i = 0; i < count; ++i)
                g_WindowTexts.Items[w][i] = Cell(kWindowTextRows[w] + i);
        }
        // The loop above cannot reach these items, as they lie past their window's rows. For
        // window 9, item 22 receives the cell of item 20, row 1157.
        for (const SpareWindowTextRow& spare : kSpareWindowTextRows) {
            const int row = GetWindowTextRow(spare.Window, spare.SpareItem);
            // An empty spare row changes nothing, so the item still shows its earlier text instead
            // of going blank.
            if (row >= 0 && Cell(row)[0] != 0)
                g_WindowTexts.Items[spare.Window][spare.Item] = Cell(row);
        }
        // 5. Advisor titles.
        InstallTextSet(g_AdvisorTitles, kAdvisorFirstRow);
        // 6. Messages: the buffers, then the message table's texts pointed
        // at them, group by group; the entries past a group's count keep
        // their built-in texts.
        for (int m = 0; m < kLanguageMessageCount; ++m) {
            // All rows of a message's block are joined into one buffer, so each message can have
            // up to kMessageRowsEach lines.
            const int first = kMessageFirstRow + kMessageRowsEach * m;
            JoinLanguageRows(g_MessageTexts[m], kMessageTextUnits, first, first + kMessageRowsEach - 1);
        }
        // Runs on across the groups while j starts again in each, because the buffers are packed
        // and the message table has a fixed stride per group. Group 1, entry 3 takes buffer 22 + 3
        // = 25 but goes to table entry kMessagesPerGroup + 3. Group 2 has 64 messages, so a stride
        // below 64 would run into group 3.
        int buffer = 0;
        for (int group = 0; group < kLanguageMessageGroups; ++group)
            for (int j = 0; j < kLanguageMessagesPerGroup[group]; ++j, ++buffer)
                g_MessageTable[static_cast<size_t>(group * kMessagesPerGroup + j)].text = g_MessageTexts[buffer];
    }
    // 7-9. The new-game map names.
    if (g_NewGameTextsLoaded)
        InstallMapNames();
}

// Loads both files, then takes the language from the options and installs. The two loads are
// independent: if one fails, the other's texts are still used.
void LoadScrambledTables()
{
    // Each table is read into a scratch grid and kept only when it was read
    // whole, so a damaged or missing file leaves the texts as they were.
    {
        // Counted in char16_t units for the whole grid, all languages included, so that the copies
        // in and out cover it exactly.
        std::vector<char16_t> scratch(sizeof(NewGameTextGrid) / sizeof(char16_t));
        // Starting from the present contents means that any cell the reader leaves alone is copied
        // back unchanged, not as an empty text.
        std::memcpy(scratch.data(), g_NewGameTexts, sizeof(NewGameTextGrid));
        int rows = 0;
        if (ReadTextTable(kNewGameTextFile, scratch.data(), kNewGameTextRows, kNewGameTextUnits, &rows,
                          kNewGameTextModulus)) {
            std::memcpy(g_NewGameTexts, scratch.data(), sizeof(NewGameTextGrid));
            g_NewGameTextsLoaded = true;
        }
    }
    {
        std::vector<char16_t> scratch(sizeof(LanguageTextGrid) / sizeof(char16_t));
        std::memcpy(scratch.data(), g_LanguageTexts, sizeof(LanguageTextGrid));
        int rows = 0;
        if (ReadTextTable(kLanguageTextFile, scratch.data(), kLanguageTextRows, kLanguageTextUnits, &rows,
                          kLanguageTextModulus)) {
            // Copied over the old grid in place, so window texts and structure names installed
            // earlier keep valid pointers and already show the new cells.
            std::memcpy(g_LanguageTexts, scratch.data(), sizeof(LanguageTextGrid));
            g_LanguageTextsLoaded = true;
        }
    }
    // The column has to be set before the install below, which fixes it in every copied text and
    // pointer.
    g_LanguageIndex = g_OptionTable[kOptionLanguage].value;
    InstallLanguageTexts();
}

namespace {

// The built-in texts as the program starts, for ResetLanguageTextsToBuiltIn.
struct LanguageBuiltInTexts {
    // These dimensions must equal those of the global arrays. The copies in both directions take
    // their size from these members, so a global enlarged alone would be saved and restored only
    // in part, and a member enlarged alone would read past the global.
    char16_t Achievements[19][45];
    char16_t Weather[4][11];
    char16_t Weekdays[7][4];
    char16_t Months[12][4];
    char16_t PointSettings[3][15];
    char16_t StopShort[9][31];
    char16_t Stop[8][31];
    char16_t Turn[2][11];
    char16_t Cargo[4][31];
    char16_t Days[4][13];
    char16_t MonthChoices[14][11];
    char16_t TownSizes[6][18];
    char16_t TownTypes[10][18];
    char16_t TrainClasses[10][36];
    char16_t Advisors[8][40];
    // Saved whole, names and descriptions together, by a raw memory copy; that needs
    // CompanyProfile to stay trivially copyable, with its texts held inside it.
    CompanyProfile Companies[kCompanyProfileCount];
};

// Must run while the arrays still hold their initial texts; after an install it would record the
// installed language as the built-in one.
LanguageBuiltInTexts TakeLanguageBuiltIns()
{
    LanguageBuiltInTexts t;
    std::memcpy(t.Achievements, g_AchievementTexts, sizeof t.Achievements);
    std::memcpy(t.Weather, g_WeatherNames, sizeof t.Weather);
    std::memcpy(t.Weekdays, g_WeekdayNames, sizeof t.Weekdays);
    std::memcpy(t.Months, g_MonthNames, sizeof t.Months);
    std::memcpy(t.PointSettings, g_PointSettingNames, sizeof t.PointSettings);
    std::memcpy(t.StopShort, g_StopActionShortNames, sizeof t.StopShort);
    std::memcpy(t.Stop, g_StopActionNames, sizeof t.Stop);
    std::memcpy(t.Turn, g_TurnChoiceNames, sizeof t.Turn);
    std::memcpy(t.Cargo, g_CargoWorkNames, sizeof t.Cargo);
    std::memcpy(t.Days, g_DayChoiceNames, sizeof t.Days);
    std::memcpy(t.MonthChoices, g_MonthChoiceNames, sizeof t.MonthChoices);
    std::memcpy(t.TownSizes, g_TownSizeNames, sizeof t.TownSizes);
    std::memcpy(t.TownTypes, g_TownTypeNames, sizeof t.TownTypes);
    std::memcpy(t.TrainClasses, g_TrainClassNames, sizeof t.TrainClasses);
    std::memcpy(t.Advisors, g_AdvisorTitles, sizeof t.Advisors);
    std::memcpy(t.Companies, g_CompanyProfiles, sizeof t.Companies);
    return t;
}

// Filled once during static initialisation. The arrays it copies are initialised with constants
// and so are ready by then, but no other static initialiser may install a language first.
const LanguageBuiltInTexts g_LanguageBuiltIns = TakeLanguageBuiltIns();

} // namespace

// Undoes a load: texts return to their start-up state, pointers into the language grid are
// dropped, and both grids and flags are cleared. Slot previews, the game header and
// g_LanguageIndex are not touched, so map names already installed remain.
void ResetLanguageTextsToBuiltIn()
{
    const LanguageBuiltInTexts& t = g_LanguageBuiltIns;
    std::memcpy(g_AchievementTexts, t.Achievements, sizeof t.Achievements);
    std::memcpy(g_WeatherNames, t.Weather, sizeof t.Weather);
    std::memcpy(g_WeekdayNames, t.Weekdays, sizeof t.Weekdays);
    std::memcpy(g_MonthNames, t.Months, sizeof t.Months);
    std::memcpy(g_PointSettingNames, t.PointSettings, sizeof t.PointSettings);
    std::memcpy(g_StopActionShortNames, t.StopShort, sizeof t.StopShort);
    std::memcpy(g_StopActionNames, t.Stop, sizeof t.Stop);
    std::memcpy(g_TurnChoiceNames, t.Turn, sizeof t.Turn);
    std::memcpy(g_CargoWorkNames, t.Cargo, sizeof t.Cargo);
    std::memcpy(g_DayChoiceNames, t.Days, sizeof t.Days);
    std::memcpy(g_MonthChoiceNames, t.MonthChoices, sizeof t.MonthChoices);
    std::memcpy(g_TownSizeNames, t.TownSizes, sizeof t.TownSizes);
    std::memcpy(g_TownTypeNames, t.TownTypes, sizeof t.TownTypes);
    std::memcpy(g_TrainClassNames, t.TrainClasses, sizeof t.TrainClasses);
    std::memcpy(g_AdvisorTitles, t.Advisors, sizeof t.Advisors);
    std::memcpy(g_CompanyProfiles, t.Companies, sizeof t.Companies);
    std::memset(g_MessageTexts, 0, sizeof g_MessageTexts);
    // After an install the message table points into the buffers just cleared, so it has to be put
    // back as well or those messages would show as empty.
    RestoreMessageTableDefaults();
    // Clears the pointers into the grid, after which StructureDisplayName answers null again.
    std::memset(g_StructureNames, 0, sizeof g_StructureNames);
    // Points the window texts back at the literals before the grid is wiped; otherwise they would
    // still point to its emptied cells.
    g_WindowTexts = MakeBuiltInWindowTexts();
    std::memset(g_LanguageTexts, 0, sizeof(LanguageTextGrid));
    std::memset(g_NewGameTexts, 0, sizeof(NewGameTextGrid));
    // With the flags down, InstallLanguageTexts does nothing until a load succeeds, so it cannot
    // copy the emptied grids over the restored texts.
    g_LanguageTextsLoaded = false;
    g_NewGameTextsLoaded = false;
}
