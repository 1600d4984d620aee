#pragma once
// The level HUD's two prop buttons: the magic candy refills the least patient waiting customer, the
// magic dessert every customer. Each shows from its unlock level with the owned amount; with none owned
// a tap opens the props shop. The buttons sit on child elements, since a locked one is hidden.
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class FinishAnimCtrl;
class IOrderSlot;
class IPropShop;
class OrdersGenerator;

class Props : public eng::Behaviour {
 public:
  ENG_OBJECT(Props, eng::Behaviour)

  // The flights of FinishAnimCtrl::Props.
  static constexpr int kCandyFlight = 0;
  static constexpr int kDessertFlight = 1;

  // From the template: the owned amounts, where the flights start, the two buttons and their unlock
  // level keys (candy, dessert).
  eng::Ref<eng::ui::Text> magicCandyNum, magicDessertNum;
  eng::Ref<eng::Element> CandyImg, DessertImg;
  eng::Ref<eng::ui::Button> Candy, Dessert;
  std::vector<int> unlockLevel = {10501, 11301};
  // The level's neighbours, set by the scene: the order slots, the prop flights and the props shop.
  eng::Ref<OrdersGenerator> ordersGenerator;
  eng::Ref<FinishAnimCtrl> finishAnimCtrl;
  eng::Ref<IPropShop> propShop;

  // Shows the buttons unlocked at the current level and the owned amounts.
  void RefreshUI();
  void OnMagicCandyClick();
  void OnMagicDessertClick();

 protected:
  void OnEnabled() override;
  void OnFirstRun() override;

 private:
  void OpenShop();
  // The running slot with the least patience that no candy is flying to; null when there is none.
  IOrderSlot* CandyTarget(const OrdersGenerator& og);
  eng::Vec3 StartOf(const eng::Ref<eng::Element>& img) const;

  // Slots a candy is flying to: a second tap meanwhile goes to the next customer, or costs nothing.
  std::vector<eng::Ref<eng::Object>> candyInFlight_;
};

}  // namespace game
