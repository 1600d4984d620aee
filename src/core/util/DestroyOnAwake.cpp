#include "core/util/DestroyOnAwake.h"

#include "engine/Element.h"

namespace HollinUtility {

ENG_REGISTER(DestroyOnAwake, "HollinUtility.DestroyOnAwake") {}

void DestroyOnAwake::OnCreated() {
  // Freeing the element now would pull it from under the hook that is running; deactivated at once it
  // takes no further part, and it is freed at the end of the frame.
  element().SetActive(false);
  eng::Destroy(&element());
}

}  // namespace HollinUtility
