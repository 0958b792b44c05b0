#include "ui/ImeRouter.h"

#include "platform/PlatInput.h"
#include "ui/UiFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RouterLoggingListener : public CImeListener {
public:
    void OnChar(int32_t code) override { Log.push_back("char " + std::to_string(code)); }
    void OnKeyDown(int32_t vk) override { Log.push_back("key " + std::to_string(vk)); }
    void OnImeChar(int32_t code) override { Log.push_back("ime " + std::to_string(code)); }
    void OnCandidateOpen() override { Log.push_back("open"); }
    void OnCandidateClose() override { Log.push_back("close"); }
    void OnCandidateChange() override { Log.push_back("change"); }
    std::vector<std::string> Log;
};

struct RouteCase {
    uint32_t Message;
    uintptr_t WParam;
    intptr_t LParam;
    int32_t WithFocus;    // result while a listener has the focus
    int32_t WithoutFocus; // result without one
    const char* Call;     // what the focused listener hears; "" nothing
};

} // namespace

// Keyboard messages reach the focused listener and go on to the window;
// the input method's messages are taken; an input-method character without a
// listener goes on to the window.
TEST(ImeRouterTest, MessagesReachTheListenerAndAreTakenOrPassedOn)
{
    const RouteCase cases[] = {
        {kPlatMsgKeyDown, kVkLeft, 0, 1, 1, "key 37"},
        {kPlatMsgKeyUp, kVkLeft, 0, 1, 1, ""},
        {kPlatMsgChar, 'a', 0, 1, 1, "char 97"},
        {kPlatMsgChar, 8, 0, 1, 1, "char 8"},
        {kPlatMsgChar, 9, 0, 1, 1, ""}, // Tab never reaches a text field
        {kPlatMsgImeStartComposition, 0, 0, 0, 0, ""},
        {kPlatMsgImeComposition, 0, kPlatGcsCompStr, 0, 0, ""},
        {kPlatMsgImeEndComposition, 0, 0, 1, 1, ""},
        {kPlatMsgImeSetContext, 1, kPlatIscShowUiCompositionWindow, 0, 0, ""},
        {kPlatMsgImeSetContext, 1, 1, 1, 1, ""},
        {kPlatMsgImeNotify, kPlatImnOpenCandidate, 0, 0, 0, "open"},
        {kPlatMsgImeNotify, kPlatImnCloseCandidate, 0, 0, 0, "close"},
        {kPlatMsgImeNotify, kPlatImnChangeCandidate, 0, 0, 0, "change"},
        {kPlatMsgImeNotify, 0x10, 0, 0, 0, ""}, // every notification is taken
        {kPlatMsgImeChar, 0x65E5, 0, 0, 1, "ime 26085"},
        {kPlatMsgImeChar, 0x1F600, 0, 0, 1, "ime 128512"},
        {kPlatMsgImeRequest, kPlatImrQueryCharPosition, 0, 0, 0, ""},
        {kPlatMsgImeRequest, kPlatImrDocumentFeed, 0, 0, 0, ""},
        {kPlatMsgImeRequest, 1, 0, 1, 1, ""},
        {kPlatMsgMouseMove, 0, 0, 1, 1, ""},
    };
    ImeFocusRecord record;
    RouterLoggingListener listener;
    for (const RouteCase& c : cases) {
        record.Focused = nullptr;
        EXPECT_EQ(RouteImeMessage(record, c.Message, c.WParam, c.LParam), c.WithoutFocus) << std::hex << c.Message;
        EXPECT_TRUE(listener.Log.empty());
        record.Focused = &listener;
        EXPECT_EQ(RouteImeMessage(record, c.Message, c.WParam, c.LParam), c.WithFocus) << std::hex << c.Message;
        const std::vector<std::string> want = *c.Call ? std::vector<std::string>{c.Call} : std::vector<std::string>{};
        EXPECT_EQ(listener.Log, want) << std::hex << c.Message;
        listener.Log.clear();
    }
}
