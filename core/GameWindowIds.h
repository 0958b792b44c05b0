#pragma once
// Numbers of the interface windows (0..64). Every open, close, stack or
// open-state check, and every lookup of a window's texts, names its window
// by one of these.

constexpr int kWaitMessageWindow = 0;         // wait messages
constexpr int kMenuBarWindow = 1;             // main menu bar, date and clock
constexpr int kSatelliteWindow = 2;           // satellite map
constexpr int kGripWindow = 3;                // cursor information and live frame rate
constexpr int kHeightCutWindow = 4;           // height cut
constexpr int kTrainTrackingWindow = 5;       // train tracking and cab view
constexpr int kCalendarWindow = 6;            // stop timer and calendar
constexpr int kConstructionStageWindow = 7;   // building under construction
constexpr int kTargetWindow = 8;              // target object information
constexpr int kTitleWindow = 9;               // title screen, which is also the benchmark result screen
constexpr int kFileMenuWindow = 10;           // file menu
constexpr int kReportMenuWindow = 11;         // report menu header
constexpr int kTrainWindow = 12;              // train
constexpr int kDiagramWindow = 13;            // diagram manual setting and wizard
constexpr int kRailLayingWindow = 14;         // rail laying
constexpr int kStationFacilitiesWindow = 15;  // station facilities
constexpr int kConstructionWindow = 16;       // construction
constexpr int kTerrainWindow = 17;            // terrain editing
constexpr int kLineProjectWindow = 18;        // high-speed line project
constexpr int kMarketMenuWindow = 19;         // market menu header
constexpr int kOptionsWindow = 20;            // options
constexpr int kHelpWindow = 21;               // help and version information
constexpr int kCityReportWindow = 22;         // city information
constexpr int kCompanyReportWindow = 23;      // railway company information
constexpr int kManagementReportWindow = 24;   // management information
constexpr int kBalanceSheetWindow = 25;       // balance sheet
constexpr int kStockExchangeWindow = 26;      // stock exchange
constexpr int kBankWindow = 27;               // bank
constexpr int kRealEstateWindow = 28;         // real estate
constexpr int kPointDetailWindow = 29;        // point detail
constexpr int kTimetableDetailWindow = 30;    // timetable detail
constexpr int kPointSettingsWindow = 31;      // point settings
constexpr int kStationSettingsWindow = 32;    // station settings
constexpr int kPointWizardWindow = 33;        // point wizard
constexpr int kStationWizardWindow = 34;      // station wizard
constexpr int kTrainPurchaseWindow = 35;      // train purchase
constexpr int kFileNewMapPage = 36;           // file page: new map (map construction)
constexpr int kFileModifyGamePage = 37;       // file page: modify a registered new game (map construction)
constexpr int kFileNewGamePage = 38;          // file page: new game
constexpr int kFileOpenPage = 39;             // file page: open
constexpr int kFileSavePage = 40;             // file page: save
constexpr int kFileEndPage = 41;              // file page: end
constexpr int kFileRegisterPage = 42;         // file page: register a new game
constexpr int kDownloadWindow = 43;           // download
constexpr int kUploadWindow = 44;             // upload
constexpr int kRankingWindow = 45;            // ranking
constexpr int kRankingEntryWindow = 46;       // ranking entry
constexpr int kLanguageWindow = 47;           // language
constexpr int kConfirmWindow = 48;            // confirm
constexpr int kTestCommandWindow = 49;        // test command
constexpr int kLightWindow = 50;              // light adjustment
constexpr int kNightViewWindow = 51;          // night-view adjustment
constexpr int kTextInputWindow = 52;          // text input
constexpr int kCommentWindow = 53;            // advisor comment
constexpr int kNoFundsWindow = 54;            // event: out of funds
constexpr int kAchievementWindow = 55;        // event: achievement picture
constexpr int kTrillionWindow = 56;           // event: funds of one trillion and the staff roll
constexpr int kAttractWindow = 57;            // attract run of the title logo
constexpr int kGameStartWindow = 58;          // game start sequence
constexpr int kRunWindow = 59;                // benchmark run
constexpr int kMessageWindow = 60;            // message
constexpr int kDropDownWindow = 61;           // drop-down selection list
constexpr int kStatusWindow = 62;             // status
constexpr int kWarningWindow = 63;            // warning
constexpr int kQuitConfirmationWindow = 64;   // quit confirmation

// The number of window ids (0..64).
constexpr int kGameWindowCount = 65;
