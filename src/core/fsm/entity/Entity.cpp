/*
 * Registers the entity component base with the engine as "Dunmar.Entity".
 */
#include "core/fsm/entity/Entity.h"

ENG_REGISTER(Dunmar::Entity, "Dunmar.Entity") {}
