// Four Kitchens.
#include "app/App.h"

// A code from ParseArgs ends the program before Run starts.
int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseArgs(argc, argv, options)) return *code;
  return app::Run(options, argv[0]);
}
