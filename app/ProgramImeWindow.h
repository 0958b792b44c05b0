#pragma once

class PlatInputTranslator;
class IGameFrameHost;
struct ImeWindow;

// The text entry's view of the main window: its text input and composition
// from the window's event translator, the clipboard, the keyboard state and
// the application's active flag. Installed at start-up (the returned record
// goes into the focus record) and removed at exit; one at a time.
const ImeWindow* InstallProgramImeWindow(PlatInputTranslator* input, const IGameFrameHost* host);
void RemoveProgramImeWindow();
