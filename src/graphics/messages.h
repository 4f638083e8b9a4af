// The plain message box and the program's end, as the graphics engine reaches
// them. The program installs its own; the defaults write to standard error and
// exit.
#pragma once

#include <functional>
#include <string>

enum class TMessageIcon { None, Information, Warning, Error };

using TMessageBoxProc = std::function<void(const std::string& text, const std::string& caption, TMessageIcon icon)>;
using TEndProgramProc = std::function<void()>;

// Shows the system's plain message box (no translation).
void GraphicsMessageBox(const std::string& text, const std::string& caption = "",
                        TMessageIcon icon = TMessageIcon::None);
// Ends the program after a fatal device error.
void GraphicsEndProgram();

// Installs replacements; an empty function restores the default.
void SetGraphicsMessageBox(TMessageBoxProc proc);
void SetGraphicsEndProgram(TEndProgramProc proc);
