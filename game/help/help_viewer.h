// The help page, an HTML file beside the program, opened in the desktop's browser on a thread
// of its own so that the game runs on while the page is shown.
#pragma once

#include <string>

namespace tavik {

// The page's file name beside the program.
constexpr const char* kHelpPageName = "tavik-help.html";

// The programs tried in turn to open the page. Plain constants: a help thread may still read
// them while the program ends.
constexpr const char* kHelpOpeners[] = {"xdg-open", "sensible-browser", "x-www-browser"};

// The help page's full path; empty when the program's folder cannot be found.
std::string HelpPagePath();

// The file URL of an absolute path, with every byte outside letters, digits and -._~/ escaped.
std::string FileUrl(const std::string& path);

// Whether one of the openers is an executable program on the PATH.
bool HelpOpenerInstalled();

// Starts the help thread and returns without waiting; true when the thread was started. When
// no program can open the page nothing is shown.
bool OpenHelp();

}  // namespace tavik
