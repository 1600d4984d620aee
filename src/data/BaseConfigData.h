#pragma once

namespace game {

// A placeholder data asset kept for the designers' tooling.
struct BaseConfigData {
  int yourData = 10000;
};

}  // namespace game
