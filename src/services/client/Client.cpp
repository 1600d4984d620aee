#include "services/client/Client.h"

namespace game {

ENG_REGISTER(Client, "Client") {}

}  // namespace game
