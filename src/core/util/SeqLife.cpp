#include "core/util/SeqLife.h"

namespace game {

ENG_REGISTER(SeqLife, "SeqLife") {}

}  // namespace game
