#include <cstdio>

// The program's entry. The main window comes with the window layers; until then
// the program says so and starts nothing else.
int main() {
  std::puts("Ferrowen Book I: the main window is not built yet; run the tests with tools/test.sh.");
  return 0;
}
