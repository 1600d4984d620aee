/*
 * Registers the screen base for reflection without any fields.
 */
#include "ui/stack/UIBehaviour.h"

namespace KelmUI {

ENG_REGISTER(UIBehaviour, "KelmUI.UIBehaviour") {}

}  // namespace KelmUI
