/*
 * Sorts one window message by its number and passes its parameter to the focused listener's
 * matching callback. The focus pointer comes from the caller's record and may be null. Only the
 * input method's character message lets the focus decide the result; the others answer from the
 * message and its parameters alone.
 */
#include "ui/ImeRouter.h"

#include "platform/PlatInput.h"
#include "ui/UiFocus.h"

namespace {

constexpr uintptr_t kTabCharacter = 9;

} // namespace

int32_t RouteImeMessage(ImeFocusRecord& record, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    CImeListener* focused = record.Focused;
    switch (message) {
    case kPlatMsgKeyDown:
        if (focused)
            focused->OnKeyDown(static_cast<int32_t>(wParam));
        return 1;
    case kPlatMsgChar:
        // Tab never reaches a text field.
        if (wParam != kTabCharacter && focused)
            focused->OnChar(static_cast<int32_t>(wParam));
        return 1;
    case kPlatMsgImeStartComposition:
        return 0;
    case kPlatMsgImeComposition:
        // The composition is read where it is drawn; results arrive as
        // character messages.
        return 0;
    case kPlatMsgImeSetContext:
        // Only this one bit of lParam decides, so other display flags set beside it make no
        // difference.
        return (static_cast<uintptr_t>(lParam) & static_cast<uintptr_t>(kPlatIscShowUiCompositionWindow)) != 0 ? 0
                                                                                                               : 1;
    case kPlatMsgImeNotify:
        if (focused) {
            switch (wParam) {
            case kPlatImnOpenCandidate:
                focused->OnCandidateOpen();
                break;
            case kPlatImnCloseCandidate:
                focused->OnCandidateClose();
                break;
            case kPlatImnChangeCandidate:
                focused->OnCandidateChange();
                break;
            default:
                break;
            }
        }
        return 0;
    case kPlatMsgImeChar:
        // With no listener to take the character, 1 leaves it to the window's own handling instead
        // of dropping it.
        if (!focused)
            return 1;
        focused->OnImeChar(static_cast<int32_t>(wParam));
        return 0;
    case kPlatMsgImeRequest:
        return wParam == kPlatImrQueryCharPosition || wParam == kPlatImrDocumentFeed ? 0 : 1;
    default:
        return 1;
    }
}
