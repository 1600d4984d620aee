// Checks the authoring rules of the shipped design sheets: what the level flow, the HUD, the stations,
// the shop and the tutorial expect of them; and that every sprite a sheet, a template or a scene names is
// drawn in its atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/util/Config.h"
#include "data/DataController.h"
#include "data/player/FoodStateTables.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "support/TestSupport.h"

namespace {

using game::DataController;
using nlohmann::json;

// Food state id -> item slots, per restaurant: the dishes the data must be able to serve.
const game::FoodStateTables::StateForm& kFood = game::FoodStateTables::ResStateFoodForm();
// Restaurant to number of cells. That is 120 cells in total and, with three sub-levels each, the
// 360 levels counted further down.
const std::map<int, int> kCells = {{1, 20}, {2, 20}, {3, 40}, {4, 40}};

// Parsing runs with exceptions turned off, so a missing or broken sheet comes back as a discarded
// value. Callers must check the result before using it.
json ReadSheet(const char* name) {
  std::ifstream in(eng::Paths::ResourcesDir() / "Data" / (std::string(name) + ".json"));
  return json::parse(in, nullptr, false);
}

// Keeps empty pieces, so that a stray separator in the data is noticed and not swallowed. An empty
// string gives no pieces at all.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::stringstream in(s);
  while (std::getline(in, piece, sep)) out.push_back(piece);
  // getline yields nothing after a final separator; "1,5|" split at '|' would lose its empty last
  // piece without this.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

// Every {"asset": "Atlas#sprite"} inside a JSON document.
void CollectSpriteRefs(const json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      // An asset without '#' names no sprite of an atlas and is passed over, but the search still
      // descends into every value.
      if (key == "asset" && value.is_string() && value.get<std::string>().find('#') != std::string::npos)
        out.push_back(value.get<std::string>());
      CollectSpriteRefs(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) CollectSpriteRefs(v, out);
  }
}

// Loads the real sheets from the resource directory through DataController, so the tests check the
// data as the game reads it. The controller belongs to an element of the test world, and dc_
// merely points to it.
class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    dc_ = eng::CreateElement("Data")->AddComponent<DataController>();
    ASSERT_TRUE(dc_->OnInit());
  }
  // A dish can be served when each item slot it uses exists in the level's unlock row and is above
  // 0. A dish using slots 0, 5 and 8 fails if slot 5 holds 0. The lookup throws for an unknown
  // dish, so callers with ids from the data check them first.
  bool Servable(int hall, int food, const std::vector<int>& unlock) const {
    for (int slot : kFood.at(hall).at(food))
      if (slot >= static_cast<int>(unlock.size()) || unlock[static_cast<size_t>(slot)] <= 0) return false;
    return true;
  }
  test::TestWorld world_;
  DataController* dc_ = nullptr;
};

TEST_F(ShippedDataTest, CellTypesAndUniqueKeys) {
  int rows = 0;
  for (const char* asset : {"levelOrderConfig", "levelUnlockConfig", "ItemLvPriceValueImgConfig",
                            "DailySignRewardConfig", "AchievementConfig"}) {
    json doc = ReadSheet(asset);
    ASSERT_TRUE(doc.is_object()) << asset;
    std::set<int> levelKeys;  // the four order sheets share one key space
    for (const auto& [sheet, body] : doc.items()) {
      std::set<int> keys;
      const bool orderSheet = std::string(asset) == "levelOrderConfig" && sheet.rfind("restaurant_", 0) == 0;
      for (const auto& row : body.at("Values")) {
        ++rows;
        // A fatal check, since the key is read from column 0 below.
        ASSERT_TRUE(row.is_array() && !row.empty()) << sheet;
        const int n = static_cast<int>(row.size());
        for (int c = 0; c < n; ++c) {
          // Decides which columns must be text; all others must be whole numbers. Picture sheets
          // and the task and achievement content sheets are text after the key. Order sheets have
          // three text columns just before the last one: with 12 columns these are 8, 9 and 10.
          bool text = sheet.rfind("PictureShow", 0) == 0                                   ? c > 0
                      : sheet.ends_with("Content") && sheet.rfind("NumberContent", 0) != 0 ? c > 0
                      : orderSheet ? (c >= n - 4 && c <= n - 2)
                                   : false;
          if (text) {
            EXPECT_TRUE(row[c].is_string()) << sheet << " " << row.dump() << " column " << c;
          } else {
            EXPECT_TRUE(row[c].is_number_integer()) << sheet << " " << row.dump() << " column " << c;
          }
        }
        // Keys must be unique within a sheet, and for the order sheets across all four restaurants
        // as well.
        const int key = row[0].get<int>();
        EXPECT_TRUE(keys.insert(key).second) << sheet << " repeats " << key;
        if (orderSheet) {
          EXPECT_TRUE(levelKeys.insert(key).second) << key;
        }
      }
    }
  }
  // A lower bound, because empty sheets would pass the loops above without a single check.
  EXPECT_GE(rows, 1100);
  EXPECT_EQ(game::Config::Ins()->totalLevelNum, 120);
}

TEST_F(ShippedDataTest, EveryLevelIsComplete) {
  int levels = 0;
  for (const auto& [hall, cells] : kCells) {
    auto& unlockRows = *dc_->ItemUnlockSeqDict.find(hall)[0];
    // The first row sets the expected width; each level's row is compared with it.
    const size_t slots = unlockRows.at(0).second.size();
    for (int m = 1; m <= cells; ++m) {
      for (int s = 1; s <= 3; ++s) {
        // Restaurant, cell and sub-level in one number: restaurant 2, cell 3, sub-level 1 is
        // 20301.
        const int key = hall * 10000 + m * 100 + s;
        ++levels;
        SCOPED_TRACE(key);
        const auto* out = dc_->LevelOutSidesMap.find(key);
        const auto* rnd = dc_->randomLevelMap.find(key);
        const auto* fix = dc_->constantLevelMap.find(key);
        const auto* load = dc_->levelLoadTypeMap.find(key);
        const auto* unlock = unlockRows.find(key);
        // All five tables must know the level. The check is fatal because the pointers are
        // dereferenced from here on.
        ASSERT_TRUE(out && rnd && fix && load && unlock);
        EXPECT_EQ(unlock->size(), slots);

        EXPECT_EQ(out->levelMainIndex, m);
        EXPECT_EQ(out->levelSecondIndex, s);
        int goals = 0;
        // Each comparison adds 0 or 1, so this counts the goals that are set, not their amounts.
        for (int g : out->firstGoal) goals += g != 0;
        EXPECT_EQ(goals, 1) << "exactly one main goal";
        for (int g : out->firstGoal) EXPECT_GE(g, 0);
        EXPECT_GE(out->secondGoalType, 0);
        EXPECT_LE(out->secondGoalType, 3);
        if (out->secondGoalType == 1) {
          EXPECT_EQ(out->openPatience, 1) << "patience goal without patience";
        }
        EXPECT_GT(out->diamondReward, 0);
        // One count per food state of the restaurant, so a dish's position in the list is its id.
        EXPECT_EQ(rnd->dishes.size(), kFood.at(hall).size());

        // A load type of 0 or less means written-out orders. '|' separates the customers and ','
        // the dishes of one order: "1,5|3" is two customers, the first wanting dishes 1 and 5.
        if (*load <= 0) {
          const auto orders = Split(fix->OrderIndex, '|');
          EXPECT_FALSE(orders.empty());
          for (const auto& o : orders) {
            const auto dishes = Split(o, ',');
            EXPECT_FALSE(dishes.empty()) << "empty order in " << fix->OrderIndex;
            for (const auto& d : dishes) {
              // Reported and skipped, since stoi throws on an empty string.
              if (d.empty()) {
                ADD_FAILURE() << "empty dish in " << fix->OrderIndex;
                continue;
              }
              const int food = std::stoi(d);
              // Unknown ids are skipped as well, because Servable would throw on them.
              if (!kFood.at(hall).count(food)) {
                ADD_FAILURE() << "unknown dish " << d;
                continue;
              }
              EXPECT_TRUE(Servable(hall, food, *unlock)) << "dish " << food << " not unlocked";
            }
          }
          // The customer count, the roles and the time intervals are parallel to the orders, so
          // each must have as many entries as there are customers.
          EXPECT_EQ(rnd->personNum, static_cast<int>(orders.size()));
          EXPECT_EQ(Split(fix->RoleIndex, ',').size(), orders.size());
          EXPECT_EQ(Split(fix->TimeInterval, ',').size(), orders.size());
        } else {
          // A generated level has to be limited by a number of customers, by time or by both.
          EXPECT_TRUE(rnd->personNum > 0 || rnd->levelTime > 0);
          // The few-dishes rule always serves the last kind, whatever its count.
          EXPECT_TRUE(Servable(hall, static_cast<int>(rnd->dishes.size()) - 1, *unlock));
          // A dish with a count of 0 is not drawn from, so it may depend on locked items.
          for (size_t f = 0; f < rnd->dishes.size(); ++f)
            if (rnd->dishes[f] > 0) {
              EXPECT_TRUE(Servable(hall, static_cast<int>(f), *unlock)) << "dish " << f;
            }
        }
      }
    }
  }
  EXPECT_EQ(levels, 360);
  // Each expected level was found above, so equal sizes mean that the sheets contain no additional
  // ones.
  EXPECT_EQ(dc_->LevelOutSidesMap.size(), 360u);
  EXPECT_EQ(dc_->randomLevelMap.size(), 360u);
}

TEST_F(ShippedDataTest, ShopAndStationColumns) {
  for (int hall = 1; hall <= 4; ++hall) {
    SCOPED_TRACE(hall);
    const size_t slots = static_cast<size_t>(dc_->GetCutHallItemLvArrLength(hall));
    // Row 4 of the price sheet holds no prices: it gives the kind of each item slot, which must be
    // 1, 2 or 3.
    const auto& kinds = dc_->GetCutItemLvSellPrice(hall, 4);
    ASSERT_GE(kinds.size(), slots);
    for (size_t i = 0; i < slots; ++i) EXPECT_TRUE(kinds[i] >= 1 && kinds[i] <= 3) << "slot " << i;
    for (int lvl = 1; lvl <= 3; ++lvl) {
      const auto& row = dc_->GetCutItemLvSellPrice(hall, lvl);
      // The values after the item slots are cook times. Position 20 is the highest one read, so a
      // row needs at least 21 values.
      ASSERT_GE(row.size(), 21u);  // cook times are read up to position 20
      for (size_t i = slots; i < row.size(); ++i)
        EXPECT_GT(row[i], 0) << "cook time " << i << " level " << lvl;
      // Prices for upgrading and pictures are looked up by item slot, so each level needs one for
      // every slot.
      EXPECT_GE(dc_->ItemUpgradePriceDict.find(hall)[0]->find(lvl)->size(), slots);
      EXPECT_GE(dc_->ItemImgShowDict.find(hall)[0]->find(lvl)->size(), slots);
    }
    EXPECT_TRUE(dc_->comboRewardDict.find(hall));
  }
  for (int day = 1; day <= 7; ++day) EXPECT_GT(dc_->GetDailyReward(day), 0);
  // The type must equal the row's own number, here and for the daily tasks; the task and
  // achievement pictures are named by it.
  for (int t = 1; t <= 15; ++t) EXPECT_EQ(dc_->GetAchievementData(t).Type, t);
  for (int t = 1; t <= 7; ++t) EXPECT_EQ(dc_->GetDailyTaskData(t).Type, t);
}

// Gathers the sprite names from the sheets, templates and scenes first and then checks each one
// once, however many places use it. Because emplace keeps the first entry, a failure names the
// first place found.
TEST_F(ShippedDataTest, EverySpriteNamedByTheDataIsDrawnInItsAtlas) {
  // "Atlas#sprite" -> who names it, so that a failure says where the name comes from.
  std::map<std::string, std::string> wanted;
  // The pictures of all four restaurants are looked up in the same atlas.
  for (int hall = 1; hall <= 4; ++hall)
    for (const auto& [level, names] : *dc_->ItemImgShowDict.find(hall)[0])
      for (const auto& n : names)
        wanted.emplace("HallOneShop#" + n,
                       "PictureShow_" + std::to_string(hall) + " level " + std::to_string(level));
  // The task and achievement lists show the sprite named by the row's type.
  for (const auto& [type, data] : dc_->DailyTaskDict)
    wanted.emplace("Task#" + std::to_string(type), "DailyTask");
  for (const auto& [type, data] : dc_->AchievementDict)
    wanted.emplace("Achievement#" + std::to_string(type), "Achievement");
  const auto root = eng::Paths::ResourcesDir();
  size_t documents = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".tmpl.json") && !file.ends_with(".scene.json")) continue;
    std::ifstream in(entry.path());
    json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    ++documents;
    std::vector<std::string> refs;
    CollectSpriteRefs(doc, refs);
    for (auto& r : refs) wanted.emplace(r, std::filesystem::relative(entry.path(), root).string());
  }
  // Lower bounds again: if the search found no documents or names, the checks below would have
  // nothing to test.
  EXPECT_GT(documents, 40u);
  EXPECT_GT(wanted.size(), 150u);

  test::LogCapture log(eng::LogLevel::Warning);
  for (const auto& [ref, from] : wanted) {
    SCOPED_TRACE(ref + " named by " + from);
    const size_t hash = ref.find('#');
    const std::string atlasPath = ref.substr(0, hash), sprite = ref.substr(hash + 1);
    const auto* atlas = eng::Resources::Load<eng::SpriteAtlas>(atlasPath);
    // A missing atlas ends the test, while a missing sprite is recorded and the loop goes on, so
    // one run lists all missing sprites of the atlases that exist.
    ASSERT_NE(atlas, nullptr) << "no atlas " << atlasPath;
    const eng::Sprite* s = atlas->Get(sprite);
    if (!s) {
      ADD_FAILURE() << "atlas " << atlasPath << " has no sprite " << sprite;
      continue;
    }
    // Inside its picture and not empty: a wrong rect would draw a neighbour or nothing.
    const eng::Texture* t = s->texture.get();
    ASSERT_NE(t, nullptr);
    EXPECT_GT(s->rect.width, 0);
    EXPECT_GT(s->rect.height, 0);
    EXPECT_GE(s->rect.x, 0);
    EXPECT_GE(s->rect.y, 0);
    EXPECT_LE(s->rect.x + s->rect.width, static_cast<float>(t->width()));
    EXPECT_LE(s->rect.y + s->rect.height, static_cast<float>(t->height()));
    // Takes the highest alpha among every fourth pixel in both directions, so a 64 by 64 sprite
    // needs 256 reads. One nearly opaque sample is enough to count as drawn.
    float ink = 0;
    for (int y = static_cast<int>(s->rect.y); y < static_cast<int>(s->rect.y + s->rect.height); y += 4)
      for (int x = static_cast<int>(s->rect.x); x < static_cast<int>(s->rect.x + s->rect.width); x += 4)
        ink = std::max(ink, t->GetPixel(x, t->height() - 1 - y).a);  // rects count from the bottom
    EXPECT_GT(ink, 0.9f) << "the sprite is blank";
  }
  // Loading must not have logged a warning either. The message after << is built only on failure,
  // so front() is not called on an empty list.
  EXPECT_TRUE(log.records().empty()) << eng::Log::Format(log.records().front());
}

TEST_F(ShippedDataTest, TutorialLevels) {
  // Type 0 selects the written-out orders, which makes the first customer's dishes on the next
  // line fixed and not random.
  EXPECT_EQ(*dc_->levelLoadTypeMap.find(10101), 0);
  EXPECT_EQ(Split(dc_->constantLevelMap.find(10101)->OrderIndex, '|').at(0), "1,5");
  EXPECT_EQ(dc_->GetCutLvMainGoalNum(10101)[0], 0);  // a coin goal
  // The combo tip needs a level with customers to chain.
  EXPECT_GE(dc_->randomLevelMap.find(10801)->personNum, 3);
  EXPECT_GT(dc_->randomLevelMap.find(10901)->levelTime, 0) << "the time-mode tip needs a timed level";
  EXPECT_GT(dc_->LevelOutSidesMap.find(11001)->firstGoal[2], 0) << "the good-mood tip needs a good-mood goal";
  // The props open at 10501 (candy) and 11301 (dessert): those levels exist in the first restaurant.
  EXPECT_TRUE(dc_->LevelOutSidesMap.find(10501));
  EXPECT_TRUE(dc_->LevelOutSidesMap.find(11301));
  // The guidance wins 10101 then 10201: both keys are levels of their own.
  EXPECT_TRUE(dc_->LevelUnlockedMapOne.find(10201));
}

}  // namespace
