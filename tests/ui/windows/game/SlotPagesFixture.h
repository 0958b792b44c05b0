#pragma once
// The file pages on the recording device: the window contents' fixture plus
// the slot previews, the current slot, the game header, the list positions
// and the pending save, saved and put back around each test. Every slot
// starts empty; the game interface is up at 1280 x 720 in a game (not map
// construction) with five list rows.
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "ui/GameMessages.h"
#include "ui/windows/WindowContentsFixture.h"
#include "ui/windows/game/FilePageState.h"

#include <vector>

class SlotPagesFixture : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Previews.assign(g_SlotPreviews, g_SlotPreviews + kSlotCount);
        m_Header = g_GameHeader;
        m_Date = GameDate;
        m_Slot = g_CurrentSlot;
        m_Kind = g_CurrentSlotKind;
        m_Rows = g_FileListRows;
        m_Construction = g_MapConstructionMode;
        m_SaveRequest = g_SlotSaveRequest;
        m_Status = g_StatusWindowState;
        m_Lists = {g_NewGameSource,       g_NewGameListFirstRow, g_NewGameListSelectedRow,
                   g_RegisteredListFirstRow, g_RegisteredListSelectedRow, g_SaveListFirstRow,
                   g_SaveListSelectedRow};

        for (int slot = 0; slot < kSlotCount; ++slot)
            ClearSlotPreview(slot);
        g_GameHeader = GameHeader{};
        g_CurrentSlot = 30;
        g_CurrentSlotKind = 2;
        g_FileListRows = 5;
        g_MapConstructionMode = 0;
        g_SlotSaveRequest = 0;
        g_StatusWindowState = UiNoticeWindowState{};
        g_InGameUi = 1;
        g_NewGameSource = g_NewGameListFirstRow = g_NewGameListSelectedRow = 0;
        g_RegisteredListFirstRow = g_RegisteredListSelectedRow = 0;
        g_SaveListFirstRow = g_SaveListSelectedRow = 0;
    }
    void TearDown() override
    {
        std::copy(m_Previews.begin(), m_Previews.end(), g_SlotPreviews);
        g_GameHeader = m_Header;
        GameDate = m_Date;
        g_CurrentSlot = m_Slot;
        g_CurrentSlotKind = m_Kind;
        g_FileListRows = m_Rows;
        g_MapConstructionMode = m_Construction;
        g_SlotSaveRequest = m_SaveRequest;
        g_StatusWindowState = m_Status;
        g_NewGameSource = m_Lists[0];
        g_NewGameListFirstRow = m_Lists[1];
        g_NewGameListSelectedRow = m_Lists[2];
        g_RegisteredListFirstRow = m_Lists[3];
        g_RegisteredListSelectedRow = m_Lists[4];
        g_SaveListFirstRow = m_Lists[5];
        g_SaveListSelectedRow = m_Lists[6];
        WindowContentsFixture::TearDown();
    }

    // A slot with a file: names, dates and the given goal grade.
    static SlotPreviewRecord& MakePresent(int slot, int grade = 1)
    {
        SlotPreviewRecord& r = g_SlotPreviews[slot];
        r.Present = 1;
        r.Damaged = 0;
        r.StartDate = HeaderGameDate{2008, 4, 1, 7, 0};
        r.SaveDate = HeaderGameDate{2010, 5, 2, 8, 30};
        r.RealStart = HeaderLocalTime{2026, 1, 2, 3, 4, 5};
        r.RealSave = HeaderLocalTime{2026, 2, 3, 4, 5, 6};
        r.SavedCash = 5'000'000'000;
        r.GoalGrade = grade;
        return r;
    }
    static void MakeDamaged(int slot)
    {
        ClearSlotPreview(slot);
        g_SlotPreviews[slot].Present = 1;
        g_SlotPreviews[slot].Damaged = 1;
    }

    // The star picture (part 15) as a 16 x 16 texture, so that every star
    // leaves a draw record of its own.
    void ProvideStar()
    {
        AddPicture("cmd1.tga", 16, 16);
        SetPart(15, kUiPartDrawn, 21, 16, 16, 36);
    }
    // The draws of that picture: star quads of 8 x 8 pixels.
    std::vector<std::array<float, 4>> Stars() const
    {
        std::vector<std::array<float, 4>> out;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            if (b[2] - b[0] == 8.0f && b[3] - b[1] == 8.0f)
                out.push_back(b);
        }
        return out;
    }

    // The fills of one colour (RGB) at any alpha: their left and top.
    std::vector<std::pair<float, float>> FillsOf(uint32_t rgb) const
    {
        std::vector<std::pair<float, float>> out;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb)
                out.emplace_back(f.Left, f.Top);
        return out;
    }

    // The colour (RGB) and alpha of every draw of a constant colour, in
    // drawing order.
    std::vector<std::pair<uint32_t, uint32_t>> ColoursDrawn() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
        for (const GfxDrawRecord& d : Draws()) {
            const auto& c = d.State.PixelConstants[0];
            out.emplace_back(byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]), byte(c[3]));
        }
        return out;
    }
    bool DrewColour(uint32_t rgb, uint32_t alpha) const
    {
        for (const auto& [colour, a] : ColoursDrawn())
            if (colour == rgb && a == alpha)
                return true;
        return false;
    }
    bool DrewColour(uint32_t rgb) const
    {
        for (const auto& [colour, a] : ColoursDrawn())
            if (colour == rgb)
                return true;
        return false;
    }

    // Marks the hit rectangles of parts first..last as not registered.
    static void ForgetHits(int first, int last)
    {
        for (int part = first; part <= last; ++part)
            g_UiParts[part].HitLeft = kNotRegistered;
    }
    static bool Registered(int part) { return g_UiParts[part].HitLeft != kNotRegistered; }

    static constexpr int32_t kNotRegistered = -99999;

private:
    std::vector<SlotPreviewRecord> m_Previews;
    GameHeader m_Header{};
    GameDateRecord m_Date{};
    int32_t m_Slot = 0;
    int32_t m_Kind = 0;
    int m_Rows = 0;
    int32_t m_Construction = 0;
    int32_t m_SaveRequest = 0;
    UiNoticeWindowState m_Status;
    std::array<int32_t, 7> m_Lists{};
};
