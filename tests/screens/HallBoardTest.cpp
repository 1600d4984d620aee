// The cooking boards' station queues: fed over the bus per tray group (restaurants 2-4) or directly
// (restaurant 1), the lowest waiting id first, and deaf once closed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/messaging/Messenger.h"
#include "engine/Element.h"
#include "screens/restaurant/HallBoardBase.h"
#include "screens/restaurant/HallFourBoard.h"
#include "screens/restaurant/HallOneBoard.h"
#include "support/TestSupport.h"

namespace {

using game::HallBoardBase;
using game::HallOneBoard;
using game::MessageId;
using game::Messenger;

class HallBoardTest : public ::testing::Test {
 protected:
  void TearDown() override { Messenger::Cleanup(); }
  test::TestWorld w;
};

TEST_F(HallBoardTest, TrayGroupsKeepTheirOwnQueuesAndTheLowestIdWaitsFirst) {
  auto* board = eng::CreateElement("Board")->AddComponent<game::HallFourBoard>();
  board->OnUIShow({});
  EXPECT_EQ(HallBoardBase::Ins(), board);
  EXPECT_EQ(game::HallFourBoard::Ins(), board);

  for (int id : {7, 3}) Messenger::BroadcastSync(MessageId::AddComalIndex, 1, id);
  Messenger::BroadcastSync(MessageId::AddComalIndex, 2, 1);
  EXPECT_EQ(HallBoardBase::GetCutIndex(*HallBoardBase::ForGroup(board->seqComals, 1)), 3);
  Messenger::BroadcastSync(MessageId::RemoveComalIndex, 1, 3);  // griddle 3 starts cooking
  EXPECT_EQ(HallBoardBase::GetCutIndex(board->seqComals[0]), 7);
  Messenger::BroadcastSync(MessageId::RemoveComalIndex, 1, 7);
  EXPECT_EQ(HallBoardBase::GetCutIndex(board->seqComals[0]), 0);  // nobody waits: 0 names no station
  EXPECT_EQ(board->seqComals[1], std::vector<int>{1});

  // Each message feeds its own queue; removing takes the first occurrence only.
  Messenger::BroadcastSync(MessageId::AddTrayPreIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::AddDoSingOneIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::AddDosingTwoIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::AddDosingTwoIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::RemoveDosingTwoIndex, 2, 5);
  Messenger::BroadcastSync(MessageId::RemoveDoSingOneIndex, 2, 9);  // absent: nothing happens
  EXPECT_EQ(board->preDishes[1], std::vector<int>{5});
  EXPECT_EQ(board->seqDoSingOne[1], std::vector<int>{5});
  EXPECT_EQ(board->seqDoSingTwo[1], std::vector<int>{5});
  Messenger::BroadcastSync(MessageId::RemoveTrayPreIndex, 2, 5);
  EXPECT_TRUE(board->preDishes[1].empty());

  EXPECT_FALSE(board->IsHasEmptyTrayPos(2));
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 2, 4);
  EXPECT_TRUE(board->IsHasEmptyTrayPos(2));
  EXPECT_FALSE(board->IsHasEmptyTrayPos(1));
  EXPECT_FALSE(board->IsHasEmptyTrayPos(3));                // no such group
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 3, 4);  // ignored, not a crash
  Messenger::BroadcastSync(MessageId::RemoveTrayIndex, 2, 4);
  EXPECT_FALSE(board->IsHasEmptyTrayPos(2));

  // Closed: none of the messages reaches it; shown again: fresh queues.
  board->OnUIClose();
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 8);
  EXPECT_TRUE(board->seqTrays[0].empty());
  board->OnUIShow({});
  EXPECT_TRUE(board->seqComals[1].empty());
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 8);
  EXPECT_TRUE(board->IsHasEmptyTrayPos(1));
  eng::DestroyImmediate(&board->element());
  EXPECT_EQ(HallBoardBase::Ins(), nullptr);
  Messenger::BroadcastSync(MessageId::AddTrayIndex, 1, 8);  // a destroyed board hears nothing
}

TEST_F(HallBoardTest, MuffinBoardQueuesAndSlotPicking) {
  auto* board = eng::CreateElement("Board")->AddComponent<HallOneBoard>();
  board->OnUIShow({});
  EXPECT_EQ(HallOneBoard::Ins(), board);
  for (int g : {1, 2}) Messenger::BroadcastSync(MessageId::AddComalIndex, g, 10 - g);  // group ignored
  EXPECT_EQ(HallOneBoard::GetCutIndex(board->seqComal), 8);
  Messenger::BroadcastSync(MessageId::RemoveComalIndex, 2, 8);
  EXPECT_EQ(board->seqComal, std::vector<int>{9});

  EXPECT_FALSE(board->IsPlatePosFull());
  board->AddPlateIndex(3);
  board->AddPlateIndex(2);
  EXPECT_TRUE(board->IsPlatePosFull());  // true means a plate is free
  EXPECT_EQ(HallOneBoard::GetCutIndex(board->seqPlate), 2);
  board->AddCheeseSeqIndexList(2);
  board->RemoveCheeseSeqIndexList(3);
  EXPECT_EQ(board->seqIndexForCheese, std::vector<int>{2});

  std::array<int, 5> slots = {1, 0, 3, 0, 0};
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(slots), 2);
  EXPECT_EQ(slots[1], 2);
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(slots), 4);
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(slots), 0);  // only the first four count
  std::array<int, 2> shortSlots = {5, 6};
  EXPECT_EQ(HallOneBoard::GetCutSeqIndex(shortSlots), 0);

  board->OnUIClose();
  Messenger::BroadcastSync(MessageId::AddComalIndex, 1, 4);
  EXPECT_EQ(board->seqComal, std::vector<int>{9});
}

}  // namespace
