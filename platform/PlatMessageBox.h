#pragma once
#include <functional>
#include <string>

enum class PlatMessageBoxKind { Error, Warning, Information };

// Shows a modal message box with an OK button and returns when it is closed.
// Texts are UTF-8. Where no display can be opened (or the environment sets
// DOVRIN_MESSAGEBOX=stderr) the caption and text go to standard error.
void PlatShowMessageBox(const std::string& text, const std::string& caption, PlatMessageBoxKind kind);

// Replaces the box (tests watch what would be shown). An empty handler
// restores the real box.
using PlatMessageBoxHandler =
    std::function<void(const std::string& text, const std::string& caption, PlatMessageBoxKind kind)>;
void PlatSetMessageBoxHandler(PlatMessageBoxHandler handler);
