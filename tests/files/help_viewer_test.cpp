// The help page's URL, and its opening by the first opener found, on the help thread.
#include "help/help_viewer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tavik {
namespace {

namespace fs = std::filesystem;

TEST(HelpViewerTest, FileUrlEscapesWhatUrlsDoNotAllow) {
  // Each byte a URL does not allow becomes % and two uppercase hex digits, while slashes stay. A %
  // in the path is escaped too, so "1%" gives "1%25", and ä, two bytes in UTF-8, gives two
  // escapes.
  const struct {
    const char* path;
    const char* url;
  } cases[] = {
      {"/opt/tavik/tavik-help.html", "file:///opt/tavik/tavik-help.html"},
      {"/a b/#1%/x?.html", "file:///a%20b/%231%25/x%3F.html"},
      {"/sp\xC3\xA4t/h.html", "file:///sp%C3%A4t/h.html"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUrl(c.path), c.url);
  }
}

TEST(HelpViewerTest, PageBesideTheProgramOpensOnTheHelpThread) {
  char pattern[] = "/tmp/tavik-help-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string bin = pattern;
  // The script writes to a .part file and renames it, so once the record exists its line is
  // complete.
  std::string record = bin + "/opened";
  // The first opener is missing; the second records what it was asked to open.
  std::ofstream(bin + "/sensible-browser") << "#!/bin/sh\necho \"$@\" > " << record << ".part\n"
                                           << "/bin/mv " << record << ".part " << record << "\n";
  chmod((bin + "/sensible-browser").c_str(), 0755);
  std::string savedPath = std::getenv("PATH");
  // With this folder alone on PATH no real browser can start, which is why the script calls mv by
  // its full path.
  setenv("PATH", bin.c_str(), 1);

  ASSERT_TRUE(OpenHelp());
  // The page is opened on another thread, so the test polls for up to ten seconds. After a timeout
  // the line read below stays empty and the comparison fails.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  setenv("PATH", savedPath.c_str(), 1);

  // SDL returns the folder with its trailing separator, so the file name is appended directly.
  char* folder = SDL_GetBasePath();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(HelpPagePath(), std::string(folder) + "tavik-help.html");
  SDL_free(folder);
  std::ifstream in(record);
  std::string opened;
  std::getline(in, opened);
  EXPECT_EQ(opened, FileUrl(HelpPagePath()));
  fs::remove_all(bin);
}

}  // namespace
}  // namespace tavik
