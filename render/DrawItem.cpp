/*
 * Sorts a draw item by its flag word alone into pass, shader programs and blending. The first
 * matching test decides, so the order of the tests is the precedence: flags 0x110 are blended, not
 * faded.
 */
#include "render/DrawItem.h"

DrawItemPass GetDrawItemPass(uint32_t flags)
{
    if (flags & kDrawFlagBlendBits)
        return DrawItemPass::Blended;
    if (flags & kDrawFlagFaded)
        return DrawItemPass::Faded;
    return DrawItemPass::Opaque;
}

DrawItemPrograms GetDrawItemPrograms(uint32_t flags)
{
    if (flags & kDrawFlagTrain)
        return DrawItemPrograms::Train;
    if (flags & kDrawFlagEventObject)
        return DrawItemPrograms::EventObject;
    return DrawItemPrograms::Structure;
}

DrawItemBlend GetDrawItemBlend(uint32_t flags)
{
    if (flags & kDrawFlagAdditive)
        return DrawItemBlend::Additive;
    if (flags & kDrawFlagSubtractive)
        return DrawItemBlend::Subtractive;
    if (flags & kDrawFlagAlphaBlend)
        return DrawItemBlend::Alpha;
    return DrawItemBlend::None;
}
