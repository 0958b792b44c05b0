// The settings program on a real X server: the program's own application
// object with the dialog it opens, driven by mouse clicks through the X test
// extension. It runs as the test xvfb.DovrinBenchConfig (on Xvfb) and is
// skipped elsewhere.
//
// It opens the dialog in a fresh folder (so Dovrin.ini is created), saves a
// screenshot of each page into <build>/screenshots, starts DovrinBenchConfig
// a second time (which must bring this dialog to the front and end without
// opening its own), ticks full screen (the resolution list and Apply must
// light up) and applies it, ticks software mixing and presses OK. Dovrin.ini
// must then hold every key, with what was chosen, and be accepted as the
// benchmark reads it.
#ifdef DOVRIN_HAVE_CONFIGTOOL_UI

#include "configtool/DovrinConfigApp.h"
#include "configtool/DovrinConfigDlg.h"
#include "configtool/DovrinConfigLayout.h"
#include "platform/DisplayAdapters.h"
#include "platform/PlatProfileIni.h"
#include "settings/AppProfile.h"
#include "settings/AppProfileEditor.h"

#include "configtool/SettingsKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the X server shows where the window is, read from the screen.
bool SaveScreenshot(wxWindow* window, const std::string& path)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const wxRect rect = window->GetScreenRect();
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height,
                             AllPlanes, ZPixmap);
    bool saved = false;
    if (shot) {
        wxImage image(rect.width, rect.height, false);
        unsigned char* rgb = image.GetData();
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x, rgb += 3) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                rgb[0] = static_cast<unsigned char>((pixel & shot->red_mask) >> 16);
                rgb[1] = static_cast<unsigned char>((pixel & shot->green_mask) >> 8);
                rgb[2] = static_cast<unsigned char>(pixel & shot->blue_mask);
            }
        }
        XDestroyImage(shot);
        saved = image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }
    XCloseDisplay(display);
    return saved;
}

// One step of the script: `Run` is called on every tick until it returns
// true; a step that takes longer than its time fails the test.
struct Step {
    const char* Name;
    int TimeoutMs;
    std::function<bool()> Run;
};

// Sets environment entries for the test's life and puts the old ones back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_Saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::string& value)
    {
        if (!m_Saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_Saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::optional<std::string>> m_Saved;
};

// The program's application object with the script on top: the script starts
// once the dialog is up and ends with OK (or, when a step fails, Cancel).
class CDialogScriptApp : public CDovrinConfigApp {
public:
    CDialogScriptApp(std::string program, std::string work, std::string spare, std::string shots)
        : m_Program(std::move(program)), m_Work(std::move(work)), m_Spare(std::move(spare)),
          m_Shots(std::move(shots))
    {
    }

    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // Messages go to the test's output instead of boxes nobody closes.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return CDovrinConfigApp::OnInit();
    }

    int OnRun() override
    {
        CDovrinConfigApp::OnRun();
        m_Timer.Stop();
        if (m_Steps.empty())
            ADD_FAILURE() << "the dialog never opened";
        else if (m_Step < m_Steps.size())
            ADD_FAILURE() << "the dialog closed before the step \"" << m_Steps[m_Step].Name << "\"";
        else
            m_Finished = true;
        return 0;
    }

    bool Finished() const { return m_Finished; }

protected:
    void OnDialogShown(CDovrinConfigDlg& dialog) override
    {
        m_Dialog = &dialog;
        BuildScript();
        m_StepStart = Clock::now();
        m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_Timer.Start(100);
    }

    void OnSecondStart() override
    {
        ++m_SecondStarts;
        CDovrinConfigApp::OnSecondStart();
    }

private:
    wxWindow* Control(int id) const { return m_Dialog->FindWindow(id == kIdOk ? wxID_OK : id); }

    void Click(int id)
    {
        wxWindow* window = Control(id);
        const wxRect rect = window->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2);
        mouse.MouseClick();
    }

    bool Waited(int ms) const { return Clock::now() - m_StepStart >= std::chrono::milliseconds(ms); }

    void BuildScript()
    {
        m_Steps = {
            {"the dialog appears", 10000, [this] { return m_Dialog->IsShownOnScreen() && Waited(800); }},
            {"the opening state", 1000,
             [this] {
                 const CDovrinConfigLogic& logic = m_Dialog->Logic();
                 EXPECT_FALSE(Control(kIdApply)->IsEnabled()) << "Apply is enabled at start";
                 EXPECT_FALSE(logic.Adapters().empty()) << "no adapter listed";
                 EXPECT_GT(static_cast<wxChoice*>(Control(kIdResolution))->GetCount(), 0u) << "no resolution listed";
                 auto* samples = static_cast<wxChoice*>(Control(kIdMultiSample));
                 EXPECT_TRUE(samples->GetCount() > 0 && samples->GetString(0) == wxString::FromUTF8("なし"))
                     << "the multisample list does not start with \"なし\"";
                 EXPECT_TRUE(fs::exists(m_Work + "/Dovrin.ini")) << "opening did not create Dovrin.ini";
                 std::printf("layout scale %.2f, dialog %dx%d\n", m_Dialog->LayoutScale(), m_Dialog->GetSize().x,
                             m_Dialog->GetSize().y);
                 return true;
             }},
            {"screenshot of the graphics page", 2000,
             [this] {
                 EXPECT_TRUE(SaveScreenshot(m_Dialog, m_Shots + "/DovrinBenchConfig-graphics.png"))
                     << "cannot save the graphics page";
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
                 EXPECT_TRUE(SaveScreenshot(m_Dialog, m_Shots + "/DovrinBenchConfig-sound.png"))
                     << "cannot save the sound page";
                 return true;
             }},
            {"start a second copy", 2000,
             [this] {
                 m_Second = new wxProcess();
                 m_Second->Bind(wxEVT_END_PROCESS, [this](wxProcessEvent& event) {
                     m_SecondExit = event.GetExitCode();
                     m_SecondEnded = true;
                 });
                 wxExecuteEnv env;
                 env.cwd = wxString::FromUTF8(m_Spare);
                 wxGetEnvMap(&env.env);
                 const wxString command = wxString::FromUTF8("\"" + m_Program + "\"");
                 if (wxExecute(command, wxEXEC_ASYNC, m_Second, &env) <= 0) {
                     ADD_FAILURE() << "cannot start the second copy " << m_Program;
                     delete m_Second;
                     m_Second = nullptr;
                     m_SecondEnded = true;
                     m_SecondStarts = 1;
                 }
                 return true;
             }},
            {"the second copy knocks and ends", 30000,
             [this] {
                 if (!m_SecondEnded || m_SecondStarts == 0)
                     return false;
                 EXPECT_EQ(m_SecondExit, 0) << "the second copy's exit status";
                 EXPECT_EQ(m_SecondStarts, 1) << "knocks the running copy heard";
                 EXPECT_FALSE(fs::exists(m_Spare + "/Dovrin.ini")) << "the second copy opened a dialog of its own";
                 EXPECT_TRUE(m_Dialog->IsShownOnScreen()) << "the dialog is not on screen after the second start";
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
                 Click(kIdOk);
                 return true;
             }},
        };
    }

    void Tick()
    {
        if (!m_Dialog || m_Step >= m_Steps.size())
            return;
        Step& step = m_Steps[m_Step];
        if (step.Run()) {
            std::printf("done: %s\n", step.Name);
            std::fflush(stdout);
            ++m_Step;
            m_StepStart = Clock::now();
            return;
        }
        if (Waited(step.TimeoutMs)) {
            ADD_FAILURE() << "timed out: " << step.Name;
            m_Timer.Stop();
            m_Dialog->EndModal(wxID_CANCEL);
        }
    }

    std::string m_Program;
    std::string m_Work;
    std::string m_Spare;
    std::string m_Shots;
    CDovrinConfigDlg* m_Dialog = nullptr;
    wxTimer m_Timer;
    std::vector<Step> m_Steps;
    size_t m_Step = 0;
    Clock::time_point m_StepStart;
    wxProcess* m_Second = nullptr;
    bool m_SecondEnded = false;
    int m_SecondExit = -1;
    int m_SecondStarts = 0;
    bool m_Finished = false;
};

TEST(DovrinConfigDialogXTest, ScreenshotsSecondStartApplyAndOk)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || !driver || std::strcmp(driver, "x11") != 0)
        GTEST_SKIP() << "runs on an X server, as the test xvfb.DovrinBenchConfig";

    TempDir work(true);
    TempDir spare;
    TempDir runtime;
    const fs::path build = fs::path(DOVRIN_RUN_DIR).parent_path();
    const std::string shots = (build / "screenshots").string();
    std::error_code ec;
    fs::create_directories(shots, ec);

    // A lock and socket folder of our own, so that a settings program the
    // user runs is left alone; the second copy inherits it. The toolkit talks
    // to the X server only, without the desktop's services.
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", runtime.Path());
    environment.Set("GDK_BACKEND", "x11");
    environment.Set("NO_AT_BRIDGE", "1");
    environment.Set("GSETTINGS_BACKEND", "memory");

    // The program's one record names the file of this folder. The program
    // installs its display provider; the one before comes back at the end.
    GetProfileEditor().Path = work.File("Dovrin.ini");
    struct RestoreAdapters {
        DisplayAdaptersFactory Previous = SetDisplayAdaptersFactory(nullptr);
        RestoreAdapters() { SetDisplayAdaptersFactory(Previous); }
        ~RestoreAdapters() { SetDisplayAdaptersFactory(Previous); }
    } restoreAdapters;

    auto* app = new CDialogScriptApp((build / "DovrinBenchConfig").string(), work.Path(), spare.Path(), shots);
    wxApp::SetInstance(app);
    int argc = 1;
    char name[] = "DovrinBenchConfig";
    char* argv[] = {name, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit cannot start on this display";
    bool finished = false;
    if (app->CallOnInit()) {
        app->OnRun();
        finished = app->Finished();
    } else {
        ADD_FAILURE() << "the program did not start";
    }
    app->OnExit();
    wxEntryCleanup();
    ASSERT_TRUE(finished);

    const std::string path = work.File("Dovrin.ini");
    for (const SettingsKey& key : kSettingsKeys)
        EXPECT_NE(PlatGetProfileString(key.Section, key.Name, "<missing>", path), "<missing>")
            << key.Section << "/" << key.Name;
    EXPECT_EQ(PlatGetProfileString("SOUND", "LOCSOFTWARE", "", path), "1") << "software mixing";
    EXPECT_EQ(PlatGetProfileString("WINDOW", "WINDOW", "", path), "0") << "full screen";

    // The benchmark takes the file as it is, with its window centred on the
    // X screen.
    CDVNAppProfile profile;
    profile.Path = path;
    uint32_t problems = 0;
    EXPECT_TRUE(profile.Read(&problems)) << "flags " << problems;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    EXPECT_EQ(profile.PosX, std::max(0, screenWidth / 2 - profile.Width / 2));
    EXPECT_EQ(profile.PosY, std::max(0, screenHeight / 2 - profile.Height / 2));
}

} // namespace

#endif
