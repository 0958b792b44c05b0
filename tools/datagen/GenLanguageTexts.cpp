// The language text tables of the run folder: "Data\lan.dat" (the interface
// texts, 4,140 rows) and "Data\ngd.dat" (the names of the new-game maps, 50
// rows), scrambled by the program's own table writer. Column 0 holds the
// Japanese texts the program has built in, column 1 English.
#include "GenMapNames.h"
#include "DataGenStep.h"
#include "EnglishMessages.h"
#include "GenCompanyProfiles.h"
#include "GenLanguageCells.h"
#include "GenStructureNames.h"
#include "GenTrainData.h"

#include "core/TextTable.h"
#include "ui/GameMessages.h"
#include "ui/LanguageTexts.h"
#include "core/GameWindowIds.h"
#include "core/SlotFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TextRows = std::vector<std::vector<std::u16string>>;

// Sets both languages of one row at once: cell 0 is the Japanese text and cell 1 the English. The
// fixed sets, window texts, messages and map names in this file are stored through it. A second
// call for the same row replaces the first without notice, so where two callers share a row the
// later one wins.
void PutLanguageRow(TextRows& rows, size_t row, const std::u16string& japanese, const std::u16string& english)
{
    // A row past the end lengthens the table instead of failing. With 50 rows in place, writing
    // row 52 makes it 53 long, and rows 50 and 51 are created with no cells at all. A caller that
    // needs the table to keep its size must stay below the size it started with.
    if (rows.size() <= row)
        rows.resize(row + 1);
    // The assignment replaces the whole cell list, so a written row has exactly two cells even
    // when a text is empty. A row that was not written has none, which is a different state from
    // two empty cells.
    rows[row] = {japanese, english};
}

// The English of the program's built-in window texts.
constexpr BuiltInWindowText kEnglishWindowTexts[] = {
    {0, 5, u"Saving, please wait"},
    {0, 6, u"Loading, please wait"},
    {9, 17, u"Exit"},
    {9, 18, u"The average frame rate is"},
    {9, 19, u"."},
    {9, 20, u"Measure again"},
    {9, 22, u"Measure again"},
    {10, 0, u"File"},
    {10, 1, u"New game"},
    {10, 2, u"Registered game"},
    {10, 3, u"Open"},
    {10, 4, u"Save"},
    {10, 5, u"Quit"},
    {10, 6, u"New map"},
    {10, 7, u"Modify registered"},
    {10, 8, u"Open map"},
    {10, 9, u"Save map"},
    {10, 10, u"Quit"},
    {10, 11, u"Register new game"},
    {36, 0, u"New map"},
    {36, 2, u"Start a new map"},
    {37, 0, u"Modify registered game"},
    {37, 5, u"Modify the registered game"},
    {38, 0, u"New game"},
    {38, 2, u"Start a new game"},
    {38, 4, u"Start the registered game"},
    {39, 0, u"Open"},
    {39, 2, u"Resume the saved game"},
    {39, 4, u"Load the saved map"},
    {39, 10, u"Game:"},
    {39, 11, u"City:"},
    {39, 12, u"Start:"},
    {39, 13, u"Stop:"},
    {39, 14, u"Funds:"},
    {39, 15, u"Begun:"},
    {39, 16, u"Saved:"},
    {39, 20, u"The data is damaged"},
    {39, 21, u"This data cannot be used"},
    {40, 0, u"Save"},
    {40, 2, u"Save the game"},
    {40, 3, u"Save the map"},
    {40, 4, u"Delete the saved game"},
    {40, 5, u"Delete the saved map"},
    {41, 0, u"Quit"},
    {41, 6, u"Quit without saving"},
    {12, 0, u"Trains"},
    {12, 2, u"Formation"},
    {12, 3, u"Capacity"},
    {12, 4, u"Passengers"},
    {12, 5, u"Revenue / day"},
    {12, 6, u"Costs / day"},
    {12, 7, u"Train type"},
    {12, 9, u"Formation"},
    {12, 10, u"Maximum load"},
    {12, 11, u"Load"},
    {12, 12, u"Revenue / day"},
    {12, 13, u"Costs / day"},
    {12, 14, u"Place at a chosen height and spot"},
    {12, 15, u"Buy a train"},
    {12, 16, u"Place the train"},
    {12, 17, u"Reverse the train"},
    {12, 18, u"Remove the train"},
    {12, 19, u"Sell the train"},
    {12, 20, u"Change the formation"},
    {14, 0, u"Rail laying"},
    {14, 1, u"Scope Mode"},
    {14, 3, u"Flat rail"},
    {14, 4, u"Gradient rail"},
    {14, 6, u"Rail type"},
    {14, 7, u"Laying cost"},
    {14, 8, u"Site cost"},
    {14, 9, u"Total laying cost"},
    {14, 10, u"Rail type"},
    {14, 11, u"Removal cost"},
    {14, 12, u"Site cost"},
    {14, 13, u"Total removal cost"},
    {14, 20, u"Lay mode"},
    {14, 21, u"Remove mode"},
    {15, 7, u"Facility type"},
    {15, 8, u"Construction cost"},
    {15, 9, u"Land cost"},
    {15, 10, u"Total construction cost"},
    {15, 11, u"Facility type"},
    {15, 12, u"Removal cost"},
    {15, 13, u"Land cost"},
    {15, 14, u"Total removal cost"},
    {15, 17, u"Station type"},
    {15, 18, u"Construction cost"},
    {15, 19, u"Site cost"},
    {15, 20, u"Total construction cost"},
    {15, 21, u"Station type"},
    {15, 22, u"Removal cost"},
    {15, 23, u"Site cost"},
    {15, 24, u"Total removal cost"},
    {15, 25, u"Materials used"},
    {15, 33, u"Station size"},
    {15, 34, u"Short"},
    {15, 35, u"Long"},
    {15, 37, u"Platforms (tracks)"},
    {15, 40, u"Build mode"},
    {15, 41, u"Remove mode"},
    {17, 1, u"Vertices"},
    {17, 2, u"Make flat land"},
    {17, 3, u"New map"},
    {17, 7, u"Undo"},
    {17, 8, u"Max Level"},
    {17, 9, u"Min Level"},
    {17, 18, u"Level"},
    {17, 20, u"Clear the structures"},
    {17, 21, u"Clear to flat land"},
    {17, 22, u"Clear to sea"},
    {17, 25, u"Remove every structure"},
    {17, 26, u"Make everything flat land"},
    {17, 27, u"Make everything sea"},
    {20, 0, u"Options"},
    {20, 1, u"Side menu"},
    {20, 2, u"Map display"},
    {20, 3, u"Weather"},
    {20, 4, u"Time"},
    {20, 5, u"Diagram"},
    {20, 6, u"Data display"},
    {20, 7, u"Area selection"},
    {20, 8, u"System"},
    {20, 9, u"Map construction"},
    {20, 13, u"Reset every item to its default"},
    {20, 20, u"Show the satellite map"},
    {20, 21, u"More transparent"},
    {20, 22, u"Update the display automatically"},
    {20, 23, u"Show the grip"},
    {20, 25, u"Show target information"},
    {20, 26, u"Show the target's name"},
    {20, 27, u"Show the target's data"},
    {20, 28, u"Show the height cut bar"},
    {20, 29, u"Tracking device"},
    {20, 30, u"Timer"},
    {20, 32, u"Show the cross-section"},
    {20, 33, u"Show the water surface"},
    {20, 34, u"Grid"},
    {20, 35, u"Clip distance setting"},
    {20, 36, u"Clip (near)"},
    {20, 37, u"Clip (middle)"},
    {20, 38, u"Clip (far)"},
    {20, 39, u"Clip (farthest)"},
    {20, 40, u"Wider zoom range"},
    {20, 41, u"Faster display"},
    {20, 46, u"Colours change with the time of day"},
    {20, 47, u"Show the weather"},
    {20, 48, u"Show rain"},
    {20, 49, u"Show snow"},
    {20, 59, u"Stop time while a window is open"},
    {20, 60, u"Stop just before events"},
    {20, 61, u"Stop after the accounts (1 January)"},
    {20, 62, u"Faster top speed of time"},
    {20, 72, u"Station settings per platform"},
    {20, 73, u"Branch times in the point settings"},
    {20, 74, u"Show simple timetables"},
    {20, 75, u"Show train numbers"},
    {20, 76, u"Show running times"},
    {20, 77, u"Show the point branch marks"},
    {20, 78, u"Show all"},
    {20, 79, u"Time return in the diagram wizard"},
    {20, 80, u"Timetable in the diagram wizard"},
    {20, 81, u"Smallest diagram time unit"},
    {20, 82, u"More trains"},
    {20, 85, u"Notes on stocks"},
    {20, 86, u"Notes on vehicles"},
    {20, 87, u"Colour the company's property"},
    {20, 88, u"Subsidiary list within the screen"},
    {20, 89, u"Purchase list in descending order"},
    {20, 90, u"Digit grouping (groups of four)"},
    {20, 91, u"Larger font"},
    {20, 92, u"Language"},
    {20, 98, u"Area demolition"},
    {20, 99, u"Area construction"},
    {20, 100, u"Build at random"},
    {20, 111, u"Sound"},
    {20, 112, u"Music"},
    {20, 113, u"Sound effects"},
    {20, 124, u"Simulate development"},
    {6, 0, u"Timer"},
    {6, 1, u"Set a stop timer"},
    {6, 2, u"Clear the stop timer"},
    {6, 3, u"Back to this month"},
    {21, 0, u"Help"},
    {21, 1, u"Manual"},
    {21, 2, u"Home page"},
    {21, 3, u"Staff"},
    {21, 4, u"Version"},
    {42, 0, u"Register new game"},
    {42, 2, u"Names"},
    {42, 3, u"Game"},
    {42, 4, u"City"},
    {42, 5, u"Railway company"},
    {42, 6, u"Start funds"},
    {42, 8, u"Start date"},
    {42, 9, u"Weather at the start"},
    {42, 10, u"Description (80 characters at most)"},
    {42, 26, u"Register as a new game"},
    {42, 31, u"Register the new game"},
    {42, 32, u"Delete the registered game"},
    {42, 37, u"Assets"},
    {42, 38, u"Flat land"},
    {42, 39, u"Development"},
    {42, 40, u"Difficulty"},
    {42, 41, u"Many"},
    {42, 42, u"Few"},
    {42, 43, u"Wide"},
    {42, 44, u"Narrow"},
    {42, 45, u"Large"},
    {42, 46, u"Small"},
    {42, 47, u"Easy"},
    {42, 48, u"Normal"},
    {42, 49, u"Hard"},
    {18, 0, u"Projects"},
    {18, 1, u"High-speed line"},
    {18, 2, u"Maglev line"},
    {18, 3, u"High-speed line budget"},
    {18, 4, u"Maglev line budget"},
    {18, 6, u"Track work"},
    {18, 7, u"Elevated construction"},
    {18, 8, u"Land purchase"},
    {18, 9, u"Other expenses"},
    {18, 10, u"Total budget"},
    {18, 11, u"Approve this plan"},
    {18, 12, u"Change the direction"},
    {18, 14, u"High-speed line plan"},
    {18, 15, u"High-speed line construction"},
    {18, 16, u"High-speed line complete"},
    {18, 18, u"Maglev line plan"},
    {18, 19, u"Maglev line construction"},
    {18, 20, u"Maglev line complete"},
    {18, 22, u"East-west trunk line, 256 blocks"},
    {18, 23, u"North-south trunk line, 256 blocks"},
    {18, 25, u"Construction start A"},
    {18, 26, u"Construction start B"},
    {18, 27, u"Height (blocks)"},
    {18, 29, u"Construction days"},
    {18, 30, u"Days left"},
    {18, 31, u"Completed"},
    {18, 33, u"Blocked by mountains or existing lines"},
    {18, 34, u"No position chosen"},
    {35, 0, u"Buy Train"},
    {35, 2, u"Cruising speed"},
    {35, 3, u"Formation"},
    {35, 6, u"Price"},
    {35, 7, u"Buy"},
    {35, 19, u"Max. occupancy (%)"},
    {35, 20, u"Max. load rate (%)"},
    {35, 21, u"Capacity"},
    {35, 22, u"Max. load"},
    {35, 25, u"Sort (type -> top speed)"},
    {35, 26, u"Sort (top speed -> company)"},
    {35, 27, u"Sort (company -> type)"},
    {35, 28, u"Sort (ID, debug builds only)"},
    {35, 29, u"km/h"},
    {35, 31, u"Max."},
    {35, 33, u"ID #"},
    {48, 0, u"Confirm"},
    {48, 1, u"Yes"},
    {48, 3, u"Cancel"},
    {48, 4, u"Return to the time the setting began"},
    {48, 5, u"Keep the time as it is"},
    {48, 6, u"Cancel"},
    {53, 0, u"Comment"},
    {16, 0, u"Construction"},
    {16, 1, u"Scope Mode"},
    {16, 2, u"Material factories"},
    {16, 3, u"Public facilities"},
    {16, 4, u"Shops"},
    {16, 5, u"Hotels"},
    {16, 6, u"Homes"},
    {16, 7, u"Office buildings"},
    {16, 8, u"High-rise buildings"},
    {16, 9, u"Skyscrapers"},
    {16, 10, u"Leisure"},
    {16, 11, u"Sports"},
    {16, 12, u"Landmarks"},
    {16, 13, u"Superstructures"},
    {16, 14, u"Trees"},
    {16, 15, u"Coastal parts"},
    {16, 16, u"Roads"},
    {16, 19, u"Name"},
    {16, 20, u"Construction cost"},
    {16, 21, u"Land cost"},
    {16, 22, u"Total construction cost"},
    {16, 23, u"Materials used"},
    {16, 25, u"Name"},
    {16, 26, u"Removal cost"},
    {16, 27, u"Land cost"},
    {16, 28, u"Total removal cost"},
    {16, 29, u"Build mode"},
    {16, 30, u"Remove mode"},
    {8, 0, u"Target"},
    {8, 1, u"Own company"},
    {8, 2, u"Other owner"},
    {8, 3, u"Other"},
    {8, 4, u"Sales this term"},
    {8, 5, u"Profit rate"},
    {8, 6, u"Appraised value"},
    {22, 9, u"High-speed line"},
    {22, 10, u"Maglev"},
    {4, 0, u"Height cut"},
    {4, 1, u"Show the cross-section"},
    {4, 2, u"Hide the cross-section"},
    {5, 1, u"Start tracking the train"},
    {5, 2, u"View from the cab"},
    {5, 3, u"Stop tracking the train"},
    {7, 0, u"Building under construction"},
    {8, 8, u"Raise"},
    {8, 9, u"Lower"},
    {29, 0, u"Point detail"},
    {29, 5, u"H"},
    {31, 0, u"Point settings"},
    {31, 3, u"Copy to all trains"},
    {33, 3, u"Continue"},
    {13, 0, u"Diagram setting"},
    {13, 15, u"Start the wizard"},
    {13, 16, u"Allow returning the time at the end"},
    {13, 20, u"Apply the wizard settings"},
    {13, 21, u"Interrupt the wizard"},
    {13, 25, u"Train to set with the wizard"},
    {13, 26, u"Wizard running"},
    {13, 27, u"No."},
    {13, 28, u"Station"},
    {13, 29, u"Track"},
    {13, 30, u"Arrival"},
    {13, 31, u"Action"},
    {13, 32, u"Tr. 1"},
    {13, 33, u"Tr. 2"},
    {13, 34, u"Tr. 3"},
    {13, 35, u"Tr. 4"},
    {13, 36, u"Tr. 5"},
    {34, 0, u"Station wizard"},
    {34, 10, u"Arrival at"},
    {34, 12, u"Continue"},
    {30, 0, u"Timetable detail"},
    {30, 5, u"H"},
    {30, 6, u"Jan"},
    {30, 7, u"Feb"},
    {30, 8, u"Mar"},
    {30, 9, u"Apr"},
    {30, 10, u"May"},
    {30, 11, u"Jun"},
    {30, 12, u"Jul"},
    {30, 13, u"Aug"},
    {30, 14, u"Sep"},
    {30, 15, u"Oct"},
    {30, 16, u"Nov"},
    {30, 17, u"Dec"},
    {30, 19, u"Spring"},
    {30, 20, u"Summer"},
    {30, 21, u"Autumn"},
    {30, 22, u"Winter"},
    {30, 23, u"Every month"},
    {30, 25, u"Sun"},
    {30, 26, u"Mon"},
    {30, 27, u"Tue"},
    {30, 28, u"Wed"},
    {30, 29, u"Thu"},
    {30, 30, u"Fri"},
    {30, 31, u"Sat"},
    {30, 32, u"Workdays"},
    {30, 33, u"Days off"},
    {30, 34, u"By weekday"},
    {30, 40, u"Platform"},
    {30, 41, u"1-hour stop"},
    {30, 42, u"Pass"},
    {30, 43, u"Wait to cross"},
    {30, 44, u"Be overtaken"},
    {30, 45, u"Await arrival"},
    {30, 46, u"Departures"},
    {30, 47, u"Stop"},
    {32, 0, u"Station"},
    {32, 10, u"Copy to all platforms"},
    {32, 11, u"Copy to all trains"},
    {32, 14, u"Direction"},
    {32, 15, u"Materials"},
    {32, 16, u"Track 1"},
    {32, 17, u"Track 2"},
    {32, 18, u"Track 3"},
    {32, 19, u"Track 4"},
    {32, 20, u"Track 5"},
    {34, 8, u"Days"},
    {34, 9, u"Months"},
    {34, 14, u"Action"},
    {34, 15, u"First train"},
    {34, 16, u"Interval"},
    {1, 60, u"Confirm"},
    // The market frame and the stock exchange.
    {19, 0, u"Market"},
    {26, 0, u"Stock exchange"},
    {26, 1, u"Buy shares"},
    {26, 2, u"Sell shares"},
    {26, 5, u"Company"},
    {26, 6, u"Price"},
    {26, 7, u"Change"},
    {26, 8, u"Held"},
    {26, 10, u"Shares held"},
    {26, 11, u"Shares to buy"},
    {26, 12, u"Purchase price"},
    {26, 13, u"Purchase fee"},
    {26, 14, u"Buy the shares"},
    {26, 16, u"Shares held"},
    {26, 17, u"Shares to sell"},
    {26, 18, u"Sale price"},
    {26, 19, u"Sale fee"},
    {26, 20, u"Sell the shares"},
    {26, 22, u"Share price / day"},
    // The bank and real-estate windows.
    {27, 0, u"Bank"},
    {27, 1, u"Term: 1 year"},
    {27, 2, u"Term: 2 years"},
    {27, 3, u"Today's rate"},
    {27, 5, u"Total owed (with interest)"},
    {27, 6, u"Loan amount"},
    {27, 7, u"Interest"},
    {27, 8, u"Repayment date"},
    {27, 9, u"Take the loan"},
    {27, 10, u"Amount"},
    {27, 11, u"Interest"},
    {27, 12, u"Due date"},
    {27, 13, u"Repay the loan"},
    {27, 15, u"Total owed (with interest)"},
    {27, 16, u"Repayment"},
    {27, 17, u"Early repayment interest"},
    {27, 18, u"Repayment date"},
    {28, 0, u"Real estate"},
    {28, 1, u"Material factories"},
    {28, 2, u"Public facilities"},
    {28, 3, u"Shops"},
    {28, 4, u"Hotels"},
    {28, 5, u"Housing"},
    {28, 6, u"Office buildings"},
    {28, 7, u"High-rises"},
    {28, 8, u"Skyscrapers"},
    {28, 9, u"Amusement"},
    {28, 10, u"Sports"},
    {28, 11, u"Landmarks"},
    {28, 12, u"Superstructures"},
    {28, 13, u"Property"},
    {28, 15, u"Sales this term"},
    {28, 16, u"Profit rate"},
    {28, 17, u"Property"},
    {28, 18, u"Profit this term"},
    {28, 19, u"Profit (10 years)"},
    {28, 20, u"Purchase price"},
    {28, 21, u"Appraised value"},
    {28, 22, u"Sale price"},
    {28, 23, u"Sale fee"},
    {28, 25, u"Sell the property"},
    {28, 26, u"Jump to the property"},
    // The reports: the header (window 11), city, company, management and balance sheet.
    {11, 0, u"Reports"},
    {22, 0, u"City"},
    {22, 1, u"City name"},
    {22, 2, u"Scale"},
    {22, 3, u"Type"},
    {22, 11, u"Population / year"},
    {22, 22, u"Industries"},
    {22, 24, u"Farming"},
    {22, 25, u"Industry"},
    {22, 26, u"Commerce"},
    {22, 27, u"Business"},
    {22, 28, u"Leisure"},
    {22, 29, u"Culture"},
    {23, 0, u"Railway company"},
    {23, 5, u"Infrastructure"},
    {23, 6, u"Roads"},
    {23, 7, u"Ports"},
    {23, 8, u"Airports"},
    {23, 9, u"High-speed line"},
    {23, 10, u"Maglev"},
    {23, 12, u"Company name"},
    {23, 13, u"Stations"},
    {23, 14, u"Platforms"},
    {23, 15, u"Points"},
    {23, 16, u"Crossings"},
    {23, 17, u"Trains"},
    {23, 18, u"Tunnels"},
    {23, 19, u"Bridges"},
    {23, 20, u"Track length"},
    {24, 0, u"Management"},
    {24, 1, u"Funds"},
    {24, 2, u"Railway profit / day"},
    {24, 3, u"Subsidiary profit / year"},
    {24, 4, u"Material factory"},
    {24, 5, u"Station plaza"},
    {24, 6, u"Shops"},
    {24, 7, u"Hotels"},
    {24, 8, u"Housing"},
    {24, 9, u"Office buildings"},
    {24, 10, u"High-rises"},
    {24, 11, u"Skyscrapers"},
    {24, 12, u"Amusement"},
    {24, 13, u"Sports"},
    {24, 14, u"Landmarks"},
    {24, 15, u"Exhibition halls"},
    {24, 16, u"Industrial complex"},
    {24, 17, u"Port"},
    {24, 18, u"Airport"},
    {24, 19, u"DQZ building"},
    {24, 22, u"Subsidiaries / day"},
    {25, 0, u"Balance sheet"},
    {25, 1, u"Total sales"},
    {25, 2, u"Railway sales"},
    {25, 3, u"Port sales"},
    {25, 4, u"Airport sales"},
    {25, 5, u"Stock sales"},
    {25, 6, u"Subsidiary sales"},
    {25, 7, u"Dividends, interest"},
    {25, 8, u"Total costs"},
    {25, 9, u"Railway costs"},
    {25, 10, u"Port costs"},
    {25, 11, u"Airport costs"},
    {25, 12, u"Stock purchases"},
    {25, 13, u"Subsidiary costs"},
    {25, 14, u"Public works"},
    {25, 15, u"Fees"},
    {25, 16, u"Interest paid"},
    {25, 17, u"Total liabilities"},
    {25, 18, u"Loans"},
    {25, 19, u"Income tax due"},
    {25, 20, u"Property tax due"},
    {25, 21, u"Sales tax due"},
    {25, 22, u"Total assets"},
    {25, 23, u"Funds"},
    {25, 24, u"Rail facilities"},
    {25, 25, u"Rolling stock"},
    {25, 26, u"Ports"},
    {25, 27, u"Airports"},
    {25, 28, u"Subsidiaries"},
    {25, 29, u"Stocks"},
    {25, 30, u"Total equity"},
    {25, 31, u"Capital"},
    {25, 32, u"Retained earnings"},
    {25, 33, u"Sales/year"},
    {25, 34, u"Costs/year"},
    {25, 35, u"Profit/year"},
    {25, 36, u"Previous year"},
    {25, 37, u"Next year"},
};

// Finds the English text for a window and item by comparing both numbers, since item numbers
// repeat from window to window: item 0 is "File" in window 10 and "Trains" in window 12. The
// result points at a string literal, so it stays valid for the whole run and must not be freed.
const char16_t* EnglishWindowText(int window, int item)
{
    // The table is not sorted by window (41 is followed by 12, and 48 comes before 16), so a
    // binary search would miss entries. The scan stops at the first match; an entry that repeats
    // an earlier pair would have no effect.
    for (const BuiltInWindowText& text : kEnglishWindowTexts)
        if (text.Window == window && text.Item == item)
            return text.Text;
    // Null rather than an empty string, so that the caller can tell a missing entry from a text
    // that is present but empty. MakeLanguageRows stops the generator on it.
    return nullptr;
}

// Writes a built-in array of names to consecutive rows and pairs entry i with English text i. Both
// array sizes are deduced from the argument: N, the number of built-in names, decides how many
// rows are written, and C is the length of each name's buffer. A shorter English list leaves the
// remaining English cells empty, and surplus English texts are ignored.
template <int N, int C>
void PutTextSet(TextRows& rows, size_t firstRow, const char16_t (&set)[N][C], const std::vector<std::u16string>& english)
{
    // The size test comes before the element access, so a short or empty list is not read past its
    // end. With N = 3, firstRow = 100 and two English texts, rows 100 and 101 get both languages
    // and row 102 gets its Japanese name with an empty English cell. Each built-in name is copied
    // up to its first zero character.
    for (int i = 0; i < N; ++i)
        PutLanguageRow(rows, firstRow + static_cast<size_t>(i), set[i],
                       static_cast<size_t>(i) < english.size() ? english[static_cast<size_t>(i)] : std::u16string());
}

// One English text for every built-in message.
static_assert(std::size(kEnglishMessages) == 196);

// The English text of message `index`; empty when it has none.
const char16_t* EnglishMessageText(int index)
{
    // Matches the stored Index and not the position in the array, so entries may be listed in any
    // sequence. The index has to be formed as MakeLanguageRows forms it, group * kMessagesPerGroup
    // + j.
    for (const EnglishMessage& message : kEnglishMessages)
        if (message.Index == index)
            return message.Text;
    // Unlike EnglishWindowText, a miss here is not an error. The empty string yields no lines in
    // LanguageCellLines, so the message keeps its Japanese rows and their English cells are left
    // empty.
    return u"";
}

// Builds the interface table in memory: first the name sets at fixed rows, then the structure and
// company rows, the window texts, the two extra option labels, the messages, and finally the train
// types. Nothing checks for overlap between these groups, so the sequence decides which text
// survives if two of them use the same row.
TextRows MakeLanguageRows()
{
    // The full length is set at the start, so rows that nobody fills still exist, without cells,
    // and the row numbers used below are plain indices into the table.
    TextRows rows(kLanguageTextRows);
    // The pairing goes by position: inserting a text in the middle moves all later ones onto the
    // wrong Japanese text. The start rows are plain numbers and the room between them is not
    // checked. The 19 English texts here belong to rows 10 to 28; a built-in set of more than 30
    // entries would reach row 40, where the next call would overwrite it.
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
    // Day i lands in row 60 + i, so Sun is row 60 and Sat is row 66. The month names begin at row
    // 70, which leaves room for ten entries here.
    PutTextSet(rows, 60, g_WeekdayNames, {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"});
    // The short month names start directly with Jan in row 70. The full names further down have
    // "All year" in front, so a month's offset differs by one between the two sets.
    PutTextSet(rows, 70, g_MonthNames,
               {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"});
    PutTextSet(rows, 100, g_PointSettingNames, {u"Straight", u"Branch", u"Detailed setting"});
    // No English is given for the short stop-action names: with an empty list each row receives
    // its Japanese name and an empty English cell. The longer names in the next set do have
    // English.
    PutTextSet(rows, 110, g_StopActionShortNames, {});
    // Eight texts take rows 130 to 137, and the turn choices start at 140. Two more stop actions
    // would still fit; a third would be overwritten by the next call.
    PutTextSet(rows, 130, g_StopActionNames,
               {u"One-hour stop", u"Pass", u"Wait to cross", u"Be overtaken", u"Wait for arrival",
                u"Departure time", u"Stop", u"Detailed setting"});
    PutTextSet(rows, 140, g_TurnChoiceNames, {u"Go on", u"Turn back"});
    PutTextSet(rows, 150, g_CargoWorkNames, {u"No work", u"Load", u"Unload", u"Load and unload"});
    PutTextSet(rows, 160, g_DayChoiceNames, {u"Every day", u"Weekdays", u"Holidays", u"Detailed"});
    // "All year" takes row 170, which puts January at 171, December at 182 and "Detailed" at 183.
    // Month number m, counted from 1, is therefore at row 170 + m.
    PutTextSet(rows, 170, g_MonthChoiceNames,
               {u"All year", u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
                u"September", u"October", u"November", u"December", u"Detailed"});
    PutTextSet(rows, 220, g_TownSizeNames,
               {u"Undeveloped", u"Village", u"Town", u"Small city", u"Medium city", u"Large city"});
    PutTextSet(rows, 230, g_TownTypeNames,
               {u"Undeveloped", u"Agricultural", u"Industrial", u"Commercial", u"Business", u"Tourist",
                u"Cultural"});
    // Nine classes fill rows 250 to 258. The English must follow the order of g_TrainClassNames,
    // because the compiler checks neither the number of texts nor their meaning against that
    // array.
    PutTextSet(rows, 250, g_TrainClassNames,
               {u"Commuter", u"Fast commuter", u"Passenger", u"Express", u"Ltd. express", u"Super express",
                u"Freight", u"Express freight", u"Subway"});
    PutStructureNameRows(rows);
    PutCompanyProfileRows(rows);
    // "Secretary" stands here twice because titles are matched by position. Removing the repeat
    // would move the titles after it up by one row and leave the last one without English.
    PutTextSet(rows, kAdvisorFirstRow, g_AdvisorTitles,
               {u"Chief accountant", u"Secretary", u"Secretary", u"Site supervisor", u"Subsidiary manager",
                u"Securities manager", u"Bank branch manager", u"Railwayman"});
    // Window texts: every text the program has built in, with its English
    // (an item past its window's rows keeps its built-in text).
    for (const BuiltInWindowText& text : GetBuiltInWindowTexts()) {
        // The window and item pair is turned into a table row by the program's own lookup, so this
        // loop holds no row numbers. A negative result means that the item has no row.
        const int row = GetWindowTextRow(text.Window, text.Item);
        // The test has to come before the cast to size_t: a negative row would turn into an
        // enormous index and PutLanguageRow would try to resize the table to it. Skipping here
        // also means that a text without a row needs no entry in kEnglishWindowTexts.
        if (row < 0)
            continue;
        const char16_t* english = EnglishWindowText(text.Window, text.Item);
        // A built-in text that has a row but no English stops the run, so adding a window text to
        // the program requires a matching entry in kEnglishWindowTexts. The check works in one
        // direction: an English entry whose window and item are not built in is simply not looked
        // up.
        if (!english) {
            std::fprintf(stderr, "datagen: window %d text %d has no English\n", text.Window, text.Item);
            // Ends the whole process instead of returning false. The rows are still being built at
            // this point, so this step has not begun to write either of its files.
            std::abort();
        }
        PutLanguageRow(rows, static_cast<size_t>(row), text.Text, english);
    }
    // Two option labels the program has none built in for: the grip's frame
    // rate (option 4) and the wide margins (option 94).
    PutLanguageRow(rows, static_cast<size_t>(GetWindowTextRow(kOptionsWindow, 20 + 4)), u"フレームレートを表示する",
                   u"Show the frame rate");
    // Option n is item 20 + n of the options window, so option 94 is item 114 and option 4 above
    // is item 24. These two rows are cast without the sign test used in the loop, so both items
    // must lie within the rows of that window. Coming after the loop, they would replace a
    // built-in text stored for the same items.
    PutLanguageRow(rows, static_cast<size_t>(GetWindowTextRow(kOptionsWindow, 20 + 94)), u"画面の余白を広くする",
                   u"Wide screen margins");
    // The messages: six rows each, the built-in and the English texts split
    // at line feeds.
    int buffer = 0;
    // Two numberings run side by side. `index` leaves gaps, because each group starts at a
    // multiple of kMessagesPerGroup, while `buffer` counts on through all groups without gaps. If
    // groups were 100 apart and group 0 had 30 messages, the first message of group 1 would have
    // index 100 but buffer 30, and its rows would start 180 after kMessageFirstRow.
    for (int group = 0; group < kLanguageMessageGroups; ++group) {
        // `buffer` advances for each message, including one with no text, so that an empty message
        // still keeps its six rows and the ones behind it do not move up. It must not be reset
        // when a new group begins.
        for (int j = 0; j < kLanguageMessagesPerGroup[group]; ++j, ++buffer) {
            const int index = group * kMessagesPerGroup + j;
            // The same index selects the Japanese text here and the English one below, which is
            // what keeps the two languages of a message together.
            const MessageTableEntry& entry = GetBuiltInMessage(index);
            // An entry may have a null text, and building a string from a null pointer is
            // undefined, so an empty one takes its place. Splitting stops at the first blank line:
            // "A", "B", a blank line and "C" give the two lines A and B, and C is dropped. The
            // limit of kMessageRowsEach keeps a long message out of the rows of the next one.
            const std::vector<std::u16string> japanese =
                LanguageCellLines(entry.text ? entry.text : u"", kMessageRowsEach);
            const std::vector<std::u16string> english = LanguageCellLines(EnglishMessageText(index), kMessageRowsEach);
            // The position comes from `buffer`, not from `index`. Using the index would leave
            // unused rows between the groups and place later messages too far down.
            const size_t row = static_cast<size_t>(kMessageFirstRow + kMessageRowsEach * buffer);
            // Runs to the longer of the two texts and pads the shorter one with empty cells. Two
            // Japanese lines beside three English ones fill three rows, the third with an empty
            // Japanese cell. When neither language has a line, nothing is written and the
            // message's rows remain without cells.
            for (size_t line = 0; line < std::max(japanese.size(), english.size()); ++line)
                PutLanguageRow(rows, row + line, line < japanese.size() ? japanese[line] : std::u16string(),
                               line < english.size() ? english[line] : std::u16string());
        }
    }
    // Last, so that it finds every row the others filled.
    PutTrainTypeTextRows(rows);
    return rows;
}

// Builds the map name table from kGenMapNames alone, independently of the interface table. Ten
// maps of four rows take rows 0 to 39, and the extra map takes 40 to 43 of the 50.
TextRows MakeNewGameRows()
{
    // Four rows a map (game, city, company, description): maps 0 to 9, then
    // the extra map from row 40. Maps that are not generated stay empty.
    TextRows rows(kNewGameTextRows);
    // The sets may be listed in any sequence, since each one carries its own slot. Two sets with
    // the same slot would share four rows, and the later one would remain.
    for (const GenMapNameSet& set : kGenMapNames) {
        // Slot 3 starts at row 3 * 4 = 12. The extra map's slot number is tested first and does
        // not enter the multiplication, so its place depends on kExtraMapFirstRow alone.
        const size_t row =
            static_cast<size_t>(set.Slot == kFirstExtraSlot ? kExtraMapFirstRow : set.Slot * kNamesPerMap);
        // The offsets 0 to 3 are part of the table's layout: for slot 2 the game name is row 8,
        // the city 9, the company 10 and the description 11. Changing their order would put the
        // names under the wrong headings.
        PutLanguageRow(rows, row + 0, set.Japanese.GameName, set.English.GameName);
        PutLanguageRow(rows, row + 1, set.Japanese.CityName, set.English.CityName);
        PutLanguageRow(rows, row + 2, set.Japanese.CompanyName, set.English.CompanyName);
        // The description goes into a single cell as it stands. Unlike the messages it does not
        // pass through LanguageCellLines, so it is neither split at line feeds nor shortened here.
        PutLanguageRow(rows, row + 3, set.Japanese.Description, set.English.Description);
    }
    return rows;
}

// Builds and writes the two tables one after the other and gives up at the first failure. If the
// second write fails, the first file has already been written and this function does not undo it.
bool GenerateLanguageTexts()
{
    // The rows are built completely before WriteTextTable is entered. File name, rows and modulus
    // belong together: each table has its own modulus constant, and the two must not be exchanged.
    if (!WriteTextTable(kLanguageTextFile, MakeLanguageRows(), kLanguageTextModulus)) {
        std::fprintf(stderr, "cannot write %s\n", kLanguageTextFile);
        return false;
    }
    // Reached after the interface table has been written successfully; the map names are not even
    // built before that.
    if (!WriteTextTable(kNewGameTextFile, MakeNewGameRows(), kNewGameTextModulus)) {
        std::fprintf(stderr, "cannot write %s\n", kNewGameTextFile);
        return false;
    }
    // True means that both tables were written; a failure of either one has already returned false
    // with a message on stderr.
    return true;
}

} // namespace

// Hands the function to the generator as a step with a number and a title, as the camera key track
// does with 220. GenerateLanguageTexts lies in the unnamed namespace and cannot be called by name
// from another source file, so this line is its link to the rest of the tool.
DOVRIN_DATAGEN_STEP(320, "language text tables", GenerateLanguageTexts);
