/*
 * Works out what the panel at the lower left says about the cell or object under the pointer, then
 * draws it. UpdateTargetPanel fills a TargetPanelView along one of three paths, for a picked
 * point, a picked station or a plain map cell, and DrawTargetPanel draws only from that view. Rows
 * stack upwards from the window's origin, so each path sets the data rows before the name row. The
 * update is more than a query: it moves the window and writes the cursor information, the selected
 * records and the build tool's target, which other code can read.
 */
#include "ui/windows/game/TargetPanel.h"

#include "core/GameOptions.h"
#include "render/GLib.h"
#include "sim/PropertyTable.h"
#include "trains/PointSchedule.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/MapPickCommands.h"
#include "ui/TrainCamera.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/events/QuitWindow.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"
#include "core/GameWindowIds.h"

// Holds the name of the station picked last. The view's Name points into this buffer, so the text
// is good only until the next station is copied over it.
char16_t g_StationNameBuffer[kStationNameUnits] = {};

namespace {

constexpr int kTpRowHeight = 16;
// The data rows' block: three rows up from the origin.
constexpr int kTpDataTop = -kTargetPanelDataRows * kTpRowHeight;
// Tops are negative offsets from the window's origin, which lies at the panel's lower edge: the
// data rows start at -48, -32 and -16.
constexpr int kTpTextDrop = 3;
constexpr int kTpTextInset = 10;
constexpr int kTpClipInset = 2;
constexpr int kTpClipHeight = 18;
constexpr float kTpRowScaleY = 1.125f;
constexpr int kTpFrameRaise = 6;
constexpr int kTpCornerLeft = 13;
constexpr int kTpCornerRaise = 29;
constexpr int kTpCornerWidth = 27;
constexpr int kTpCornerHeight = 20;
constexpr int kTpLabelSize = 4;
constexpr char16_t kTpPlaceholder[] = u" -";

// Labels and names of the window texts.
constexpr int kTpFirstOwnershipItem = 1; // items 1..3
constexpr int kTpFirstLabelItem = 4;     // items 4..6
constexpr int kTpHighSpeedItem = 9;
constexpr int kTpMaglevItem = 10;

// Cell kinds and name categories.
constexpr int kTpPropertyClass = 1;

// The windows in front of which the panel steps aside: the file menu, the
// train, diagram, tool and project windows, the options, the help and the
// report and market windows.
constexpr int kTpCoveringWindows[] = {
    kFileMenuWindow,     kTrainWindow,         kDiagramWindow,          kRailLayingWindow,   kStationFacilitiesWindow,
    kConstructionWindow, kTerrainWindow,       kLineProjectWindow,      kOptionsWindow,      kHelpWindow,
    kCityReportWindow,   kCompanyReportWindow, kManagementReportWindow, kBalanceSheetWindow, kStockExchangeWindow,
    kBankWindow,         kRealEstateWindow};

// Only a positive flag counts as on.
bool TpOption(int option)
{
    return g_OptionTable[option].flag > 0;
}

bool TpCameraFree()
{
    return GetTrainCameraMode() == 0;
}

bool TpCovered()
{
    for (int id : kTpCoveringWindows)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

// The right and lower limits are exclusive: at a width of 1024 the last x on screen is 1023.
bool TpPointerOnScreen()
{
    return g_PointerX >= 0 && g_PointerX < g_UiScreenWidth && g_PointerY >= 0 && g_PointerY < g_UiScreenHeight;
}

bool TpMapCursorVisible()
{
    return g_pMapData != nullptr && g_pMapData->ToolCursorFlag != 0;
}

// Has to hold before a cell is read or an owner is looked up through g_pStructMap.
bool TpGridReady()
{
    return g_pStructMap != nullptr && g_pStructMap->Allocated();
}

bool TpInGrid(int x, int y, int level)
{
    return IsStructMapCell(x, y) && IsStructLevel(level);
}

// A text to show, or null for one that is missing or empty.
const char16_t* TpShownText(const char16_t* text)
{
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

// The three data rows, each with the placeholder and no label.
void TpPlaceholderRows(TargetPanelView& v)
{
    // With the data rows switched off TopmostRowTop stays as it was, and the name row then sits
    // directly above the origin's side of the panel.
    if (!v.ShowData)
        return;
    v.DataRowCount = kTargetPanelDataRows;
    for (TargetPanelDataRow& row : v.Data)
        row = TargetPanelDataRow{};
    v.TopmostRowTop = kTpDataTop;
}

// The name row on top of the rows so far.
void TpNameRow(TargetPanelView& v, TargetPanelNameStyle style, const char16_t* name, int ownership = 0)
{
    if (!v.ShowName)
        return;
    v.HasNameRow = true;
    // Sits one row above whatever is topmost so far: over the data block at -48 it lands at -64.
    // Called before the data rows, it would be placed as if there were none.
    v.NameRowTop = v.TopmostRowTop - kTpRowHeight;
    v.TopmostRowTop = v.NameRowTop;
    v.NameStyle = style;
    v.Name = TpShownText(name);
    v.Ownership = ownership;
}

// Nothing to name: placeholders in every row shown.
void TpEmptyPanel(TargetPanelView& v)
{
    TpPlaceholderRows(v);
    TpNameRow(v, TargetPanelNameStyle::Placeholder, nullptr);
}

// A point with a schedule: its record, and the piece the record was made
// for as group and variant.
void TpPickedPoint(TargetPanelView& v)
{
    const SelectedTrackCell& cell = g_SelectedTrackCell;
    v.CellKind = kKindTrack;
    DiagramRecord* record = nullptr;
    // The coordinates are signed and the lookup takes unsigned ones, so a negative value must be
    // stopped here or it would turn into a huge index.
    if (cell.X >= 0 && cell.Y >= 0 && cell.Level >= 0)
        record = GetDiagramRecord(static_cast<uint32_t>(cell.X), static_cast<uint32_t>(cell.Y),
                                  static_cast<uint32_t>(cell.Level), cell.Slot);
    // Stored even when null, so a failed lookup also clears the record chosen before. In that case
    // no rows are added and g_ShownPointPiece keeps its old value.
    g_pSelectedDiagram = record;
    if (record == nullptr)
        return;
    TpPlaceholderRows(v);
    const TrackPieceClass piece = ClassifyTrackPiece(record->PieceKind);
    g_ShownPointPiece.Group = piece.Group;
    g_ShownPointPiece.Variant = piece.Variant;
    // A piece without a group has no name to look up; the null makes the name row show its
    // placeholder.
    const char16_t* name =
        piece.Group >= 0 ? GetTargetStructureName(kKindFirstTrackGroup + piece.Group, piece.Variant) : nullptr;
    TpNameRow(v, TargetPanelNameStyle::Centred, name);
}

// Copies at most kStationNameUnits - 1 units and then writes the terminator, so a longer name is
// cut and the buffer is always closed.
void TpCopyStationName(const StationRecord& station)
{
    int n = 0;
    for (; n < kStationNameUnits - 1 && station.Name[n] != 0; ++n)
        g_StationNameBuffer[n] = station.Name[n];
    g_StationNameBuffer[n] = 0;
}

// A station: the record at the owner of the selected station cell, and its
// name.
void TpPickedStation(TargetPanelView& v)
{
    v.CellKind = kKindStation;
    // Works on copies, because ResolveOwnerCell rewrites the coordinates it is given; the selected
    // cell itself stays where it was.
    int x = g_SelectedStationCell.X, y = g_SelectedStationCell.Y, level = g_SelectedStationCell.Level;
    StationRecord* station = nullptr;
    if (TpGridReady() && TpInGrid(x, y, level)) {
        ResolveOwnerCell(g_pStructMap, &level, &x, &y);
        if (level >= 0 && g_pStationTable != nullptr)
            station = g_pStationTable->FindStationAt(x, y, level);
    }
    // Assigned before the null test, so a cell without a station clears the earlier selection.
    g_pSelectedStation = station;
    if (station == nullptr)
        return;
    TpPlaceholderRows(v);
    TpCopyStationName(*station);
    TpNameRow(v, TargetPanelNameStyle::StationName, g_StationNameBuffer);
}

// A track cell: the piece's group and variant, or for any other track part
// its support class, become the build tool's target; a support part moves
// the build cursor to its owner (the slope's hole cells one level down
// first).
void TpTrackCell(TargetPanelView& v, int index)
{
    BuildToolRecord& t = g_BuildTool;
    const TrackPieceClass piece = ClassifyTrackPiece(index);
    const char16_t* name = nullptr;
    // A grouped piece is named by category and variant. The category is the first track group plus
    // the piece's group, so the track group kinds have to stay consecutive.
    if (piece.Group != -1) {
        t.TargetCategory = kKindFirstTrackGroup + piece.Group;
        t.TargetIndex = piece.Variant;
        name = GetTargetStructureName(t.TargetCategory, t.TargetIndex);
    } else {
        const int cls = GetStructureClass(index);
        t.TargetCategory = kKindGradientParts;
        t.TargetIndex = cls;
        // This changes the build tool's own cursor, not a copy, so code that reads the cursor
        // afterwards sees the moved position.
        if (IsSlopeUpperPart(index))
            --t.CursorLevel;
        // Tested again here because the level may just have been lowered, for instance from 0 to
        // -1, and the owner lookup needs a cell inside the grid.
        if (TpInGrid(t.CursorX, t.CursorY, t.CursorLevel))
            ResolveOwnerCell(g_pStructMap, &t.CursorLevel, &t.CursorX, &t.CursorY);
        name = GetTargetStructureName(kKindGradientParts, cls);
    }
    TpPlaceholderRows(v);
    TpNameRow(v, TargetPanelNameStyle::Centred, name);
}

// The names are borrowed from the city report window's texts, item 9 or 10, so renumbering those
// texts affects this panel too.
void TpTrunkLineCell(TargetPanelView& v, int kind)
{
    TpPlaceholderRows(v);
    TpNameRow(v, TargetPanelNameStyle::Centred,
              GetWindowText(kCityReportWindow, kind == kKindHighSpeedLine ? kTpHighSpeedItem : kTpMaglevItem));
}

int TpOwnership(int kind, int x, int y, int level)
{
    // The range test comes first because the class lookup takes the kind as an offset from
    // kFirstClassKind. Kinds outside the range, and classes other than property, have no owner to
    // report.
    if (kind < kFirstClassKind || kind > kLastClassKind ||
        GetStructKindClass(kind - kFirstClassKind) != kTpPropertyClass)
        return kTargetNotProperty;
    return IsCompanyProperty(x, y, level) ? kTargetOwnedByCompany : kTargetOwnedByOther;
}

// A building or another structure: its name, and at its owner cell the
// property's figures and who owns it.
void TpStructureCell(TargetPanelView& v, int kind, int index, int x, int y, int level)
{
    // From here on x, y and level mean the owner cell, so a structure covering several cells gives
    // the same figures whichever of them is pointed at. The cursor information keeps the cell
    // itself.
    ResolveOwnerCell(g_pStructMap, &level, &x, &y);
    const char16_t* name = nullptr;
    if (kind == kKindMaterialYard) {
        // A yard is named by its size class at the build cursor.
        const BuildToolRecord& t = g_BuildTool;
        int yardKind = 0, yardClass = 0, direction = 0;
        GetPropertyAtOwnerCell(t.CursorX, t.CursorY, t.CursorLevel, &yardKind, &yardClass, &direction);
        name = GetTargetStructureName(yardKind, yardClass);
    } else {
        name = GetTargetStructureName(kind, index);
    }
    const int64_t revenue = GetPropertyRevenue(x, y);
    const int64_t expense = GetPropertyExpense(x, y);
    const int64_t price = CalcPropertyPrice(x, y);
    const int ownership = TpOwnership(kind, x, y, level);

    if (v.ShowData) {
        v.DataRowCount = kTargetPanelDataRows;
        v.TopmostRowTop = kTpDataTop;
        // Structures that are not property, and material yards, still get the three labels, but
        // their values stay placeholders.
        const bool figures = ownership != kTargetNotProperty && kind != kKindMaterialYard;
        for (int i = 0; i < kTargetPanelDataRows; ++i) {
            v.Data[i] = TargetPanelDataRow{};
            v.Data[i].Label = GetWindowText(kTargetWindow, kTpFirstLabelItem + i);
        }
        if (figures) {
            v.Data[0].Value = TargetPanelValue::Money;
            v.Data[0].Amount = revenue;
            // No sales, no rate: the row keeps its placeholder.
            if (revenue != 0) {
                // The amount carries the factor 100, so dividing gives a percentage: revenue 500
                // and expense 350 store 15000 over 500, which is 30. An expense of 600 stores
                // -10000 over 500, or -20.
                v.Data[1].Value = TargetPanelValue::Ratio;
                v.Data[1].Amount = 100 * (revenue - expense);
                v.Data[1].Denominator = revenue;
            }
            v.Data[2].Value = TargetPanelValue::Money;
            v.Data[2].Amount = price;
        }
    }
    TpNameRow(v, TargetPanelNameStyle::WithOwnership, name, ownership);
}

// The cell under the cursor, by its kind; the kind and index go back into
// the cursor information.
void TpCursorCell(TargetPanelView& v)
{
    CursorInfoBlock& info = g_CursorInfo;
    const int x = info.CellX, y = info.CellY, level = info.Level;
    if (!TpInGrid(x, y, level) || !TpGridReady()) {
        // Outside the grid the kind is reset to empty, so readers of the cursor information do not
        // go on using the previous cell's kind.
        info.Kind = kKindEmpty;
        v.CellKind = kKindEmpty;
        TpEmptyPanel(v);
        return;
    }
    const int kind = GetCellKind(level, x, g_pStructMap, y);
    const int index = GetCellIndex(level, x, g_pStructMap, y);
    info.Kind = kind;
    info.Index = index;
    v.CellKind = kind;
    switch (kind) {
    // A station cell reached as a plain cell gets placeholders just like an empty one; its name is
    // shown only on the kPickStation path.
    case kKindEmpty:
    case kKindStation:
        TpEmptyPanel(v);
        break;
    case kKindTrack:
        TpTrackCell(v, index);
        break;
    case kKindHighSpeedLine:
    case kKindMaglevLine:
        TpTrunkLineCell(v, kind);
        break;
    // Takes all kinds not handled above. TpOwnership decides afterwards whether the cell counts as
    // property.
    default:
        TpStructureCell(v, kind, index, x, y, level);
        break;
    }
}

void TpDrawPlate(int top, int width, int alpha)
{
    // The horizontal scale is relative to a width of 256, so a panel of 276 stretches the plate by
    // about 1.08.
    DrawWindowPart(kTargetPanelRowPart, kTargetWindow, 0, top, alpha, static_cast<float>(width) / 256.0f, kTpRowScaleY);
}

// Alignment 0 starts the text at x, 1 centres it there and 2 ends it there.
void TpDrawPlaceholder(int x, int y, int alignment, int alpha)
{
    DrawWindowText(x, y, kTextureFontSize, alpha, kTextLightColour, alignment, kTpPlaceholder);
}

void TpDrawDataRow(const TargetPanelView& v, const TargetPanelDataRow& row, int top)
{
    const int textY = v.Y + top + kTpTextDrop;
    const int right = v.X + v.Width - kTpTextInset;
    TpDrawPlate(top, v.Width, v.Alpha);
    if (row.Label != nullptr)
        DrawWindowText(v.X + kTpTextInset, textY, kTpLabelSize, v.Alpha, kTextLightColour, 0, row.Label);
    const int grouping = g_OptionTable[kOptionDigitGrouping].value;
    switch (row.Value) {
    case TargetPanelValue::Money:
        DrawMoney(right, textY, row.Amount, grouping, v.Alpha, kTextLightColour);
        break;
    case TargetPanelValue::Ratio:
        DrawRatioWithFlag(right, textY, row.Amount, row.Denominator, v.Alpha, kTextLightColour);
        break;
    case TargetPanelValue::Placeholder:
        TpDrawPlaceholder(right, textY, 2, v.Alpha);
        break;
    }
}

void TpDrawNameRow(const TargetPanelView& v)
{
    const int top = v.NameRowTop;
    const int textY = v.Y + top + kTpTextDrop;
    const int left = v.X + kTpTextInset;
    const int right = v.X + v.Width - kTpTextInset;
    TpDrawPlate(top, v.Width, v.Alpha);
    // The style decides the anchor: centred names use the panel's middle, while names with an
    // owner or of a station start at the left inset. A null name puts the placeholder at that same
    // anchor.
    switch (v.NameStyle) {
    case TargetPanelNameStyle::Placeholder:
        TpDrawPlaceholder(right, textY, 2, v.Alpha);
        break;
    case TargetPanelNameStyle::Centred:
        if (v.Name != nullptr)
            DrawWindowText(v.X + v.Width / 2, textY, kTpLabelSize, v.Alpha, kTextLightColour, 1, v.Name);
        else
            TpDrawPlaceholder(v.X + v.Width / 2, textY, 1, v.Alpha);
        break;
    case TargetPanelNameStyle::WithOwnership:
        if (v.Name != nullptr)
            DrawWindowText(left, textY, kTpLabelSize, v.Alpha, kTextLightColour, 0, v.Name);
        else
            TpDrawPlaceholder(left, textY, 0, v.Alpha);
        // Ownership code 1 selects text 1, and so on; the codes and the window's texts have to
        // stay in the same order. A value outside the range draws nothing.
        if (v.Ownership >= kTargetOwnedByCompany && v.Ownership <= kTargetNotProperty)
            DrawWindowText(right, textY, kTpLabelSize, v.Alpha, kTextLightColour, 2,
                           GetWindowText(kTargetWindow, kTpFirstOwnershipItem + v.Ownership - 1));
        break;
    case TargetPanelNameStyle::StationName:
        if (v.Name != nullptr)
            DrawWindowTextClipped(left, textY, v.Name, 0, v.Alpha, kTextLightColour, left, v.Y + top,
                                  v.X + v.Width - kTpClipInset, v.Y + top + kTpClipHeight);
        else
            TpDrawPlaceholder(left, textY, 0, v.Alpha);
        break;
    }
}

} // namespace

int ComputeTargetPanelWidth()
{
    // Before scaling the width is 276, or 266 for language 0, or 236 there when the screen is
    // narrower than 1100 and the wide margin option is on.
    int base = 276;
    if (g_LanguageIndex == 0)
        base = g_UiScreenWidth < 1100 && TpOption(kOptionWideMargin) ? 236 : 266;
    int width = ScaleUiSize(base, kTargetWindow);
    // Applied after the scaling and truncated: 276 becomes 309.
    if (g_LanguageIndex == 4)
        width = static_cast<int>(static_cast<double>(width) * 1.12);
    return width;
}

// Turns a missing or empty name into null, which the name row draws as its placeholder.
const char16_t* GetTargetStructureName(int kind, int index)
{
    return TpShownText(StructureDisplayName(kind, index));
}

TargetPanelView UpdateTargetPanel(int alpha)
{
    TargetPanelView v;
    const bool panelOn = TpOption(kOptionTargetPanel);
    const bool pointerOnScreen = TpPointerOnScreen();
    v.ShowName = panelOn && TpOption(kOptionTargetName);
    // The data rows also need the pointer on the screen; the name row does not, so it stays with a
    // placeholder when the pointer leaves.
    v.ShowData = panelOn && TpOption(kOptionTargetData) && pointerOnScreen;
    // While the window is blocked it is drawn at six tenths of the opacity, so 255 becomes 153.
    v.Alpha = IsWindowBlocked(kTargetWindow) ? alpha * 6 / 10 : alpha;
    // Leaving here keeps the window's position, the cursor information and the selected records as
    // they were.
    if (!TpCameraFree() || TpCovered())
        return v;

    // The position is set before the quit test, so it follows the screen size even while the panel
    // is held back.
    GameWindowRecord& w = g_GameWindows[kTargetWindow];
    w.x = g_UiOriginX;
    w.y = g_UiScreenHeight - g_UiOriginY - 5;
    v.X = w.x;
    v.Y = w.y;
    v.Width = ComputeTargetPanelWidth();
    if (g_QuitDimActive == 1)
        return v;

    v.Shown = true;
    // Without a pointer on the screen or a visible map cursor no cell is looked up, and the cursor
    // information and selections are not touched.
    if (!pointerOnScreen || !TpMapCursorVisible()) {
        TpEmptyPanel(v);
    } else {
        switch (g_CursorInfo.PickKind) {
        case kPickPointSchedule:
            TpPickedPoint(v);
            break;
        case kPickStation:
            TpPickedStation(v);
            break;
        default:
            TpCursorCell(v);
            break;
        }
    }
    // Set only after the lookup, so the cursor information and the build tool's target are updated
    // even when the options leave nothing to draw.
    v.Framed = v.ShowName || v.ShowData;
    return v;
}

void DrawTargetPanel(int /*x*/, int /*y*/, int alpha)
{
    // The update runs on each draw, before the early return, because its writes to shared state
    // are wanted even when no panel appears.
    const TargetPanelView v = UpdateTargetPanel(alpha);
    if (!v.Shown || !v.Framed)
        return;
    for (int i = 0; i < v.DataRowCount; ++i)
        TpDrawDataRow(v, v.Data[i], kTpDataTop + kTpRowHeight * i);
    if (v.HasNameRow)
        TpDrawNameRow(v);
    // The frame follows the topmost row: with data and name rows that is -64, so it starts at -70.
    DrawPanelFrame(kTargetWindow, 0, v.TopmostRowTop - kTpFrameRaise, v.Width, v.Alpha);
    // The corner part straddles the right edge: it starts 13 pixels inside and is 27 wide, so 14
    // pixels lie outside. Its top is 29 above the topmost row, at -93 for a full panel.
    RegisterPartRectAlways(kTargetPanelCornerPart, v.X + v.Width - kTpCornerLeft,
                           v.Y + v.TopmostRowTop - kTpCornerRaise, kTpCornerWidth, kTpCornerHeight);
}
