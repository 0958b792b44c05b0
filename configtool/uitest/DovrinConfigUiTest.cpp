// The settings program on a real X server: the program's own application
// object with the dialog it opens, driven by mouse clicks through the X test
// extension.
//
//   DovrinBenchConfigUiTest <path of DovrinBenchConfig> <screenshot folder>
//
// It opens the dialog in a fresh folder (so Dovrin.ini is created), saves a
// screenshot of each page, starts DovrinBenchConfig a second time (which must
// bring this dialog to the front and end without opening its own), ticks full
// screen (the resolution list and Apply must light up) and applies it, ticks
// software mixing and presses OK. Dovrin.ini must then hold every key, with
// what was chosen, and be accepted as the benchmark reads it. Exit code 0
// when every check holds.

#include "configtool/DovrinConfigApp.h"
#include "configtool/DovrinConfigDlg.h"
#include "configtool/DovrinConfigLayout.h"
#include "platform/PlatProfileIni.h"
#include "settings/AppProfile.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Makes a new folder under the system's temporary folder and returns its path, or an empty string
// on failure. mkdtemp overwrites the six X characters in place, so the pattern has to be a
// writable string.
std::string MakeTempFolder(const char* what)
{
    std::string pattern = (fs::temp_directory_path() / (std::string("dovrin-config-") + what + "-XXXXXX")).string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? made : "";
}

// What the X server shows where the window is, read from the screen.
bool SaveScreenshot(wxWindow* window, const std::string& path)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const wxRect rect = window->GetScreenRect();
    // Reading from the root window gives what is really visible, including other windows lying
    // over the dialog. The rectangle must be wholly on the screen, or X answers with an error
    // instead of an image.
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height,
                             AllPlanes, ZPixmap);
    bool saved = false;
    if (shot) {
        wxImage image(rect.width, rect.height, false);
        unsigned char* rgb = image.GetData();
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x, rgb += 3) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue in
                // 0 to 7: pixel 0x336699 gives 0x33, 0x66 and 0x99.
                rgb[0] = static_cast<unsigned char>((pixel & shot->red_mask) >> 16);
                rgb[1] = static_cast<unsigned char>((pixel & shot->green_mask) >> 8);
                rgb[2] = static_cast<unsigned char>(pixel & shot->blue_mask);
            }
        }
        XDestroyImage(shot);
        // Saving as PNG needs the image handlers that OnInit registers.
        saved = image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }
    XCloseDisplay(display);
    return saved;
}

// One step of the script: `Run` is called on every tick until it returns
// true; a step that takes longer than its time fails the test.
struct Step {
    const char* Name;
    // Counted from the end of the previous step. Tick calls Run before it looks at the time, so a
    // step that succeeds on its first call cannot time out.
    int TimeoutMs;
    std::function<bool()> Run;
};

// Runs the settings program with a script on top. OnDialogShown builds the steps and starts a
// timer, Tick works through them while the dialog is open, and OnRun gives the verdict after the
// dialog has closed. Failures are only counted along the way, so one run can report several.
class CUiTestApp : public CDovrinConfigApp {
public:
    bool OnInit() override
    {
        if (argc < 3) {
            std::fprintf(stderr, "usage: DovrinBenchConfigUiTest <DovrinBenchConfig> <screenshot folder>\n");
            return false;
        }
        m_Program = std::string(argv[1].utf8_str());
        m_ShotFolder = std::string(argv[2].utf8_str());
        // With an error code the call does not throw; a folder that cannot be made shows up later
        // as a screenshot that cannot be saved.
        std::error_code ec;
        fs::create_directories(m_ShotFolder, ec);

        // A lock and socket folder of our own, so that a settings program the
        // user runs is left alone; the second copy inherits it.
        m_Runtime = MakeTempFolder("runtime");
        // The program under test works in m_Work, where Dovrin.ini is expected. The second copy is
        // started in m_Spare, so that a file it creates can be told apart.
        m_Work = MakeTempFolder("work");
        m_Spare = MakeTempFolder("spare");
        if (m_Runtime.empty() || m_Work.empty() || m_Spare.empty() || ::chdir(m_Work.c_str()) != 0) {
            std::fprintf(stderr, "cannot make the test folders\n");
            return false;
        }
        ::setenv("XDG_RUNTIME_DIR", m_Runtime.c_str(), 1);
        wxInitAllImageHandlers();
        // Messages go to the test's output instead of boxes nobody closes.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return CDovrinConfigApp::OnInit();
    }

    int OnRun() override
    {
        // The base's result is dropped: the exit code depends on the failure count alone.
        CDovrinConfigApp::OnRun();
        m_Timer.Stop();
        // Steps left over mean that the dialog closed too early. Tick moves m_Step to the end
        // after a timeout, so the file is checked in that case too.
        if (m_Step < m_Steps.size())
            Fail(std::string("the dialog closed before the step \"") + m_Steps[m_Step].Name + "\"");
        else
            CheckFile();
        std::printf("%s\n", m_Failures == 0 ? "PASSED" : "FAILED");
        return m_Failures == 0 ? 0 : 1;
    }

    int OnExit() override
    {
        // The lock goes with the base's exit; the folders after it.
        const int code = CDovrinConfigApp::OnExit();
        std::error_code ec;
        // Errors are ignored here, since a folder that stays behind must not change the result.
        for (const std::string& folder : {m_Work, m_Spare, m_Runtime})
            fs::remove_all(folder, ec);
        return code;
    }

protected:
    void OnDialogShown(CDovrinConfigDlg& dialog) override
    {
        // The script and the start time have to be in place before the timer starts, because the
        // first tick already uses them.
        m_Dialog = &dialog;
        BuildScript();
        m_StepStart = Clock::now();
        m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_Timer.Start(100);
    }

    void OnSecondStart() override
    {
        // Counted before the base acts on it, so the script can tell how many knocks arrived.
        ++m_SecondStarts;
        CDovrinConfigApp::OnSecondStart();
    }

private:
    void Fail(const std::string& what)
    {
        ++m_Failures;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
    void Expect(bool ok, const std::string& what)
    {
        if (!ok)
            Fail(what);
    }

    // The OK button is looked up under the toolkit's standard id, the other controls under their
    // own. Click uses the result untested, so the id must belong to a control of the dialog.
    wxWindow* Control(int id) const { return m_Dialog->FindWindow(id == kIdOk ? wxID_OK : id); }

    void Click(int id)
    {
        wxWindow* window = Control(id);
        const wxRect rect = window->GetScreenRect();
        wxUIActionSimulator mouse;
        // Aims at the middle of the height but at most 12 pixels from the left edge, where a check
        // box has its box: a control 200 wide is hit at 12, one 16 wide at 8.
        mouse.MouseMove(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2);
        // The click goes to whatever lies under the pointer, so the control must be visible by
        // then. Its effect may come only after this returns, which is why a later step waits for
        // the result.
        mouse.MouseClick();
    }

    bool Waited(int ms) const { return Clock::now() - m_StepStart >= std::chrono::milliseconds(ms); }

    // Actions and waits are separate steps: an action returns true at once, so that it happens
    // only once, and the wait after it returns false until the dialog has caught up. Steps that
    // use Expect return true even when a check fails, or the same failure would be counted on each
    // tick.
    void BuildScript()
    {
        m_Steps = {
            {"the dialog appears", 10000, [this] { return m_Dialog->IsShownOnScreen() && Waited(800); }},
            {"the opening state", 1000,
             [this] {
                 const CDovrinConfigLogic& logic = m_Dialog->Logic();
                 Expect(!Control(kIdApply)->IsEnabled(), "Apply is enabled at start");
                 Expect(!logic.Adapters().empty(), "no adapter listed");
                 Expect(static_cast<wxChoice*>(Control(kIdResolution))->GetCount() > 0, "no resolution listed");
                 // The first row is type 0, no multisampling, and must be there whatever the
                 // adapter offers.
                 auto* samples = static_cast<wxChoice*>(Control(kIdMultiSample));
                 Expect(samples->GetCount() > 0 && samples->GetString(0) == wxString::FromUTF8("なし"),
                        "the multisample list does not start with \"なし\"");
                 Expect(fs::exists(m_Work + "/Dovrin.ini"), "opening did not create Dovrin.ini");
                 std::printf("layout scale %.2f, dialog %dx%d\n", m_Dialog->LayoutScale(),
                             m_Dialog->GetSize().x, m_Dialog->GetSize().y);
                 return true;
             }},
            {"screenshot of the graphics page", 2000,
             [this] {
                 Expect(SaveScreenshot(m_Dialog, m_ShotFolder + "/DovrinBenchConfig-graphics.png"),
                        "cannot save the graphics page");
                 return true;
             }},
            {"open the sound page", 1000,
             [this] {
                 m_Dialog->Tab()->SetSelection(1);
                 return true;
             }},
            {"the sound page appears", 5000,
             [this] { return Control(kIdSoftwareMixing)->IsShownOnScreen() && Waited(500); }},
            {"screenshot of the sound page", 2000,
             [this] {
                 Expect(SaveScreenshot(m_Dialog, m_ShotFolder + "/DovrinBenchConfig-sound.png"),
                        "cannot save the sound page");
                 return true;
             }},
            {"start a second copy", 2000,
             [this] {
                 m_Second = new wxProcess();
                 // The handler does not skip the event, so the toolkit leaves the process object
                 // alone and the script deletes it in the next step.
                 m_Second->Bind(wxEVT_END_PROCESS, [this](wxProcessEvent& event) {
                     m_SecondExit = event.GetExitCode();
                     m_SecondEnded = true;
                 });
                 wxExecuteEnv env;
                 env.cwd = wxString::FromUTF8(m_Spare);
                 // Fills in this process's environment, including the XDG_RUNTIME_DIR set in
                 // OnInit. The second copy needs that same folder to find the lock and the socket.
                 wxGetEnvMap(&env.env);
                 // The quotes keep a path with spaces together as one word.
                 const wxString command = wxString::FromUTF8("\"" + m_Program + "\"");
                 if (wxExecute(command, wxEXEC_ASYNC, m_Second, &env) <= 0) {
                     Fail("cannot start the second copy");
                     delete m_Second;
                     m_Second = nullptr;
                     m_SecondEnded = true;
                 }
                 return true;
             }},
            {"the second copy knocks and ends", 30000,
             [this] {
                 // The knock and the end of the process arrive as separate events in either order,
                 // so both must be in before the checks run.
                 if (!m_SecondEnded || m_SecondStarts == 0)
                     return false;
                 Expect(m_SecondExit == 0, "the second copy ended with " + std::to_string(m_SecondExit));
                 Expect(m_SecondStarts == 1, "the running copy heard " + std::to_string(m_SecondStarts) + " knocks");
                 // A copy that opened its own dialog would have created the file in its working
                 // folder.
                 Expect(!fs::exists(m_Spare + "/Dovrin.ini"), "the second copy opened a dialog of its own");
                 Expect(m_Dialog->IsShownOnScreen(), "the dialog is not on screen after the second start");
                 delete m_Second;
                 m_Second = nullptr;
                 return true;
             }},
            {"back to the graphics page", 1000,
             [this] {
                 m_Dialog->Tab()->SetSelection(0);
                 return true;
             }},
            {"the graphics page appears", 5000,
             [this] { return Control(kIdFullScreen)->IsShownOnScreen() && Waited(300); }},
            {"tick full screen", 1000,
             [this] {
                 Click(kIdFullScreen);
                 return true;
             }},
            {"the resolution list opens and Apply lights up", 5000,
             [this] {
                 // Polled on each tick until all four conditions hold together; otherwise the step
                 // times out.
                 return static_cast<wxCheckBox*>(Control(kIdFullScreen))->IsChecked() &&
                        Control(kIdResolution)->IsEnabled() && Control(kIdResolutionLabel)->IsEnabled() &&
                        Control(kIdApply)->IsEnabled();
             }},
            {"Apply", 1000,
             [this] {
                 Click(kIdApply);
                 return true;
             }},
            {"Apply goes dark and the file says full screen", 5000,
             [this] {
                 // The WINDOW key is 0 for full screen. The empty default keeps a missing key from
                 // passing as that.
                 return !Control(kIdApply)->IsEnabled() &&
                        PlatGetProfileString("WINDOW", "WINDOW", "", m_Work + "/Dovrin.ini") == "0";
             }},
            {"to the sound page", 1000,
             [this] {
                 m_Dialog->Tab()->SetSelection(1);
                 return true;
             }},
            {"the sound page is back", 5000,
             [this] { return Control(kIdSoftwareMixing)->IsShownOnScreen() && Waited(300); }},
            {"tick software mixing", 1000,
             [this] {
                 Click(kIdSoftwareMixing);
                 return true;
             }},
            {"Apply lights up", 5000,
             [this] {
                 return static_cast<wxCheckBox*>(Control(kIdSoftwareMixing))->IsChecked() &&
                        Control(kIdApply)->IsEnabled();
             }},
            {"press OK", 1000,
             [this] {
                 // The last step: once it is done Tick has nothing more to run, and closing the
                 // dialog leads OnRun to CheckFile.
                 Click(kIdOk);
                 return true;
             }},
        };
    }

    // Runs at most one step per tick. A step that finishes restarts the clock for the next one.
    void Tick()
    {
        if (!m_Dialog || m_Step >= m_Steps.size())
            return;
        Step& step = m_Steps[m_Step];
        if (step.Run()) {
            std::printf("done: %s\n", step.Name);
            // Flushed at once, so the output shows how far the script came even if the program
            // hangs afterwards.
            std::fflush(stdout);
            ++m_Step;
            m_StepStart = Clock::now();
            return;
        }
        if (Waited(step.TimeoutMs)) {
            Fail(std::string("timed out: ") + step.Name);
            // Set before the dialog ends, so that OnRun does not report the timeout a second time
            // as a dialog closed too early.
            m_Step = m_Steps.size();
            m_Timer.Stop();
            m_Dialog->EndModal(wxID_CANCEL);
        }
    }

    void CheckFile()
    {
        const std::string path = m_Work + "/Dovrin.ini";
        const std::vector<std::pair<const char*, const char*>> keys = {
            {"WINDOW", "ADAPTER"},        {"WINDOW", "FORMAT"},      {"WINDOW", "DEVICE_WIDTH"},
            {"WINDOW", "DEVICE_HEIGHT"},  {"WINDOW", "WINDOW"},      {"WINDOW", "WIDTH"},
            {"WINDOW", "HEIGHT"},         {"WINDOW", "MULTISAMPLETYPE"}, {"WINDOW", "POS_X"},
            {"WINDOW", "POS_Y"},          {"TEXTURE", "TEXTURE_LEVEL"}, {"TEXTURE", "MIPMAP"},
            {"RENDER", "SIMPLE"},         {"SOUND", "BGM"},          {"SOUND", "EFFECT"},
            {"SOUND", "LOCSOFTWARE"},
        };
        // The default is a text no setting holds, which tells a missing key from one that is
        // present but empty.
        for (const auto& [section, key] : keys)
            Expect(PlatGetProfileString(section, key, "<missing>", path) != "<missing>",
                   std::string("Dovrin.ini lacks ") + section + "/" + key);
        Expect(PlatGetProfileString("SOUND", "LOCSOFTWARE", "", path) == "1", "software mixing was not written");
        Expect(PlatGetProfileString("WINDOW", "WINDOW", "", path) == "0", "full screen was not written");

        // The benchmark must take the file as it is.
        CDVNAppProfile profile;
        uint32_t problems = 0;
        Expect(profile.Read(&problems), "the benchmark would refuse Dovrin.ini (flags " +
                                            std::to_string(problems) + ")");
        const wxRect screen = wxDisplay(0u).GetGeometry();
        const int screenWidth = screen.width, screenHeight = screen.height;
        // The expected position is half the screen less half the window, never below 0. On a 1920
        // x 1080 screen a 1280 x 720 window belongs at 320, 180; on a screen 800 wide the same
        // window gives 400 - 640 = -240, which becomes 0.
        Expect(profile.PosX == std::max(0, screenWidth / 2 - profile.Width / 2) &&
                   profile.PosY == std::max(0, screenHeight / 2 - profile.Height / 2),
               "the window position is not centred");
        // The whole file goes to the output, so a failed check can be compared with what was
        // written.
        std::ifstream in(path, std::ios::binary);
        std::printf("Dovrin.ini:\n%s", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    }

    std::string m_Program;
    std::string m_ShotFolder;
    std::string m_Runtime;
    std::string m_Work;
    std::string m_Spare;
    // Not owned; null until OnDialogShown, and Tick does nothing while it is.
    CDovrinConfigDlg* m_Dialog = nullptr;
    wxTimer m_Timer;
    std::vector<Step> m_Steps;
    // Index of the current step; equal to the number of steps when the script has finished or was
    // given up.
    size_t m_Step = 0;
    Clock::time_point m_StepStart;
    wxProcess* m_Second = nullptr;
    bool m_SecondEnded = false;
    // Stays -1 until the end of the second copy is reported, so a missing report cannot look like
    // success.
    int m_SecondExit = -1;
    int m_SecondStarts = 0;
    int m_Failures = 0;
};

} // namespace

// Supplies the test's main function and makes CUiTestApp the application object in place of the
// program's own class.
wxIMPLEMENT_APP(CUiTestApp);
