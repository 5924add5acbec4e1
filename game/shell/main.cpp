// Entry point of the game program tavik.
#include "shell/startup.h"

int main(int argc, char** argv) {
  return tavik::RunTavik(argc, argv);
}
