/*
 * Builds the cursor box as plain vertex lists and draws them additively through the simple effect.
 * The two public draw calls differ only in where the cell rectangle comes from; both end in one
 * routine that takes the level from the cursor, has the geometry built for that level, then draws
 * faces, edges and drop lines in turn. The geometry builder touches no device or map, so it can be
 * called by itself. Drawing changes shared render states and sets them to fixed values on the way
 * out, not to the values found on entry.
 */
#include "world/TerrainCursorBox.h"

#include "Common/CDirectGraphics.h"
#include "math/MapView.h"
#include "math/MatrixMath.h"
#include "platform/GfxDevice.h"
#include "world/AreaSelector.h"
#include "world/MapData.h"

#include <algorithm>

namespace {

constexpr float kCursorBoxCell = 20.0f;
constexpr float kCursorBoxHeight = 120.0f;
// Keeps the faces clear of the corner lines and of the planes at the box's bottom and top, so that
// they do not share the same depth there.
constexpr float kCursorBoxInset = 0.07f;
// Levels above this draw the drop lines and the bottom outline.
constexpr int32_t kCursorBoxGroundLevel = 2;
// The alpha reference left behind after drawing. The box itself uses 0, because its side alphas,
// 46 and 32 at the bottom and less above, all lie below 0x40 = 64.
constexpr uint32_t kCursorBoxAlphaRefAfter = 0x40;

constexpr uint32_t CursorBoxArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}
constexpr uint32_t kCursorBoxSideZ = CursorBoxArgb(46, 240, 240, 160);
constexpr uint32_t kCursorBoxSideX = CursorBoxArgb(32, 240, 240, 164);
constexpr uint32_t kCursorBoxEdge = CursorBoxArgb(176, 240, 255, 184);
constexpr uint32_t kCursorBoxLine = CursorBoxArgb(64, 240, 255, 184);
// Zero alpha adds nothing under the additive blend, so a vertex of this colour makes its face or
// line fade out toward it.
constexpr uint32_t kCursorBoxClear = 0;

SimpleVertex CursorBoxVertex(float x, float y, float z, uint32_t colour)
{
    return SimpleVertex{x, y, z, colour, 0.0f, 0.0f};
}

// Draws `count` vertices of `type` from the effect's buffer; a batch whose
// vertices cannot be reserved is skipped.
void CursorBoxDraw(GfxDevice* device, CSimpleShaders* simple, uint32_t type, const SimpleVertex* vertices,
                   uint32_t count, uint32_t primitives)
{
    SimpleVertex* out = simple->LockVertices(count);
    if (!out)
        return;
    // The copy must be finished before the unlock, and the unlock must come before the draw that
    // reads the buffer.
    std::copy(vertices, vertices + count, out);
    simple->UnlockVertices();
    device->SetStreamSource(0, simple->GetVertexBuffer(), 0, CSimpleShaders::kVertexSize);
    // The draw starts at m_LockStart, the place of this batch in the shared buffer, so each batch
    // has to be drawn before the next one is locked.
    device->DrawPrimitive(type, simple->m_LockStart, primitives);
}

void DrawCursorBox(CMapData* map, const Matrix4& view, const Matrix4& projection, int32_t x, int32_t y,
                   int32_t w, int32_t d)
{
    GfxDevice* device = g_pD3DDevice;
    // Leaves before the first state change, so a hidden cursor costs nothing and disturbs no other
    // drawing.
    if (!map || map->ToolCursorFlag == 0 || !device)
        return;
    int cursorX = 0, cursorY = 0, level = 0;
    // Only the level is used; the cells come from the arguments, since the box may cover more than
    // the cursor's own cell.
    GetCursorBlock(&cursorX, &cursorY, &level);
    const CursorBoxGeometry box = MakeCursorBoxGeometry(x, y, w, d, level);

    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendOne);
    // Without culling the far sides show through the near ones, and the winding of the faces does
    // not matter.
    device->SetRenderState(kRsCullMode, kCullNone);
    device->SetRenderState(kRsZEnable, 1);
    // Depth is tested but not written: terrain in front hides the box, while its translucent faces
    // do not hide one another.
    device->SetRenderState(kRsZWriteEnable, 0);
    device->SetRenderState(kRsAlphaRef, 0);

    CSimpleShaders* simple = g_pSimpleShaders;
    GfxEffect* effect = simple ? simple->GetEffect() : nullptr;
    if (effect) {
        // World, then view, then projection: the box is built in the terrain's object space and
        // must move with the terrain's matrix.
        const Matrix4 wvp = MatrixMultiply(MatrixMultiply(map->WorldMatrix, view), projection);
        effect->SetMatrix(simple->m_hWorldViewProj, &wvp.m[0][0]);
        simple->Begin(simple->m_hVertexColorTechnique);
        // The effect's pass sets the usual alpha blending; the box glows:
        // its colours are added.
        device->SetRenderState(kRsAlphaBlendEnable, 1);
        device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
        device->SetRenderState(kRsDestBlend, kBlendOne);
        // 24 vertices make 8 triangles, two for each side; the 8 edge vertices below make 4 lines.
        CursorBoxDraw(device, simple, kPrimTriangleList, box.Faces, 24, 8);
        CursorBoxDraw(device, simple, kPrimLineList, box.Edges, 8, 4);
        if (box.DropVertexCount)
            CursorBoxDraw(device, simple, kPrimLineList, box.Drops, box.DropVertexCount, box.DropVertexCount / 2);
        effect->EndPass();
        effect->End();
    }

    // Runs even when there was no effect to draw with, because the states above have been changed
    // by then.
    device->SetRenderState(kRsAlphaRef, kCursorBoxAlphaRefAfter);
    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    device->SetRenderState(kRsZEnable, 1);
    device->SetRenderState(kRsZWriteEnable, 1);
    device->SetRenderState(kRsCullMode, kCullCcw);
}

} // namespace

CursorBoxGeometry MakeCursorBoxGeometry(int32_t x, int32_t y, int32_t w, int32_t d, int32_t level)
{
    // A size of zero or less would collapse or invert the box, and the insets below rely on x0 <
    // x1 and z1 < z0.
    w = std::max(w, 1);
    d = std::max(d, 1);
    const float x0 = kCursorBoxCell * static_cast<float>(x);
    const float x1 = kCursorBoxCell * static_cast<float>(x + w);
    // Rows run toward negative z. Cell (3, 2) with w 2, d 1 on level 3 gives x 60 to 100, z -40 to
    // -60 and heights 60 to 180.
    const float z0 = -kCursorBoxCell * static_cast<float>(y);
    const float z1 = -kCursorBoxCell * static_cast<float>(y + d);
    const float y0 = kCursorBoxCell * static_cast<float>(level);
    const float y1 = y0 + kCursorBoxHeight;
    const float bottom = y0 + kCursorBoxInset, top = y1 - kCursorBoxInset;

    CursorBoxGeometry box;
    // Start and end edge of each side, in the order of the outline.
    struct Side {
        float sx, sz, ex, ez;
        uint32_t colour;
    };
    // The four sides run round the outline, each shortened by the inset at both ends. As z1 is
    // below z0, the inset is subtracted at z0 and added at z1.
    const Side sides[4] = {
        {x0 + kCursorBoxInset, z0, x1 - kCursorBoxInset, z0, kCursorBoxSideZ},
        {x1, z0 - kCursorBoxInset, x1, z1 + kCursorBoxInset, kCursorBoxSideX},
        {x1 - kCursorBoxInset, z1, x0 + kCursorBoxInset, z1, kCursorBoxSideZ},
        {x0, z1 + kCursorBoxInset, x0, z0 - kCursorBoxInset, kCursorBoxSideX},
    };
    SimpleVertex* f = box.Faces;
    // Each side is two triangles sharing the diagonal from topS to bottomE; colour at the bottom
    // and clear at the top give the upward fade.
    for (const Side& s : sides) {
        const SimpleVertex bottomS = CursorBoxVertex(s.sx, bottom, s.sz, s.colour);
        const SimpleVertex topS = CursorBoxVertex(s.sx, top, s.sz, kCursorBoxClear);
        const SimpleVertex bottomE = CursorBoxVertex(s.ex, bottom, s.ez, s.colour);
        const SimpleVertex topE = CursorBoxVertex(s.ex, top, s.ez, kCursorBoxClear);
        *f++ = bottomS;
        *f++ = topS;
        *f++ = bottomE;
        *f++ = topE;
        *f++ = bottomE;
        *f++ = topS;
    }

    // The corners are not inset, so the vertical lines stand just outside the ends of the faces.
    const float corners[4][2] = {{x0, z0}, {x1, z0}, {x0, z1}, {x1, z1}};
    for (int i = 0; i < 4; ++i) {
        box.Edges[2 * i] = CursorBoxVertex(corners[i][0], y0, corners[i][1], kCursorBoxEdge);
        box.Edges[2 * i + 1] = CursorBoxVertex(corners[i][0], y1, corners[i][1], kCursorBoxClear);
    }

    if (level > kCursorBoxGroundLevel) {
        // Four drop lines and four outline lines take 8 + 8 = 16 vertices, which fills Drops
        // exactly; another line needs a larger array. At level 2 or below the count stays 0 and
        // the draw is skipped.
        SimpleVertex* l = box.Drops;
        for (const auto& c : corners) {
            *l++ = CursorBoxVertex(c[0], y0, c[1], kCursorBoxLine);
            *l++ = CursorBoxVertex(c[0], 0.0f, c[1], kCursorBoxLine);
        }
        const float outline[4][4] = {{x0, z0, x1, z0}, {x0, z0, x0, z1}, {x1, z1, x1, z0}, {x1, z1, x0, z1}};
        for (const auto& e : outline) {
            *l++ = CursorBoxVertex(e[0], y0, e[1], kCursorBoxLine);
            *l++ = CursorBoxVertex(e[2], y0, e[3], kCursorBoxLine);
        }
        box.DropVertexCount = 16;
    }
    return box;
}

void DrawCursorCellBox(CMapData* map, const Matrix4& view, const Matrix4& projection, int32_t x, int32_t y,
                       int32_t w, int32_t d)
{
    DrawCursorBox(map, view, projection, x, y, std::max(w, 1), std::max(d, 1));
}

void DrawCursorFootprintBox(CMapData* map, const Matrix4& view, const Matrix4& projection,
                            const ToolCursorFootprint& footprint)
{
    // The footprint is turned into a cell rectangle first; a width or depth below 1 is then drawn
    // as one cell.
    int32_t x = 0, y = 0, w = 0, d = 0;
    GetToolCursorFootprintRect(footprint, &x, &y, &w, &d);
    DrawCursorBox(map, view, projection, x, y, std::max(w, 1), std::max(d, 1));
}
