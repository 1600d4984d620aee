/*
 * Holds the bus's shared state and runs its delivery passes. Broadcasts put records in the queue,
 * Update swaps that queue into a working list and executes it, and finished records become spares
 * for their id. Forgetting an id removes its table entry, which is also how a running pass learns
 * to drop its remaining records.
 */
#include "core/messaging/Messenger.h"

#include <algorithm>
#include <iterator>

#include "core/messaging/MessengerHelper.h"
#include "engine/Element.h"
#include "engine/World.h"

namespace game {

namespace {
eng::Ref<MessengerHelper>& Driver() {
  static eng::Ref<MessengerHelper>* driver = new eng::Ref<MessengerHelper>();
  return *driver;
}
}  // namespace

Messenger::State& Messenger::S() {
  // Never destroyed: listeners may still be removed by components torn down after static destruction began.
  static State* state = new State();
  return *state;
}

MessengerHelper* Messenger::Helper() {
  eng::Ref<MessengerHelper>& driver = Driver();
  // The reference turns null once the driver is destroyed, and a new one is then made.
  if (driver) return driver.get();
  if (!eng::World::CurrentOrNull()) return nullptr;
  eng::Element* object = eng::CreateElement("[MessengerHelper]");
  eng::KeepAcrossScenes(object);
  driver = object->AddComponent<MessengerHelper>();
  return driver.get();
}

bool Messenger::IsDriver(const MessengerHelper* helper) {
  return helper && Driver().get() == helper;
}

void Messenger::Enqueue(std::unique_ptr<AsyncMsgInfoBase> record) {
  S().queue.push_back(std::move(record));
  // Without a world the record simply stays queued, and the next broadcast tries again to make a
  // driver.
  if (!Driver()) Helper();
}

void Messenger::ReturnToPool(std::unique_ptr<AsyncMsgInfoBase> record) {
  // Only the listeners are let go; the arguments stay in the spare until its next SetParam.
  record->Release();
  std::unique_ptr<AsyncMsgInfoBase>& spare = S().pool[record->eventType];
  if (!spare) spare = std::move(record);
}

void Messenger::Forget(uint32_t id) {
  State& s = S();
  std::erase_if(s.queue, [id](const std::unique_ptr<AsyncMsgInfoBase>& r) { return r->eventType == id; });
  s.table.erase(id);
}

void Messenger::MarkAsPermanent(uint32_t id) {
  S().permanentMessages.push_back(id);
}

void Messenger::Cleanup() {
  State& s = S();
  // Ids are collected first because Forget erases from the table being walked.
  std::vector<uint32_t> forget;
  for (auto& [id, entry] : s.table)
    if (std::find(s.permanentMessages.begin(), s.permanentMessages.end(), id) == s.permanentMessages.end())
      forget.push_back(id);
  for (uint32_t id : forget) Forget(id);
}

void Messenger::Update() {
  State& s = S();
  // A nested pass would swap the working list away from under the running one.
  if (s.delivering || s.queue.empty()) return;
  // The queue is empty after this, so messages queued by handlers wait for the next pass.
  s.working.swap(s.queue);
  s.delivering = true;
  // Declared outside the try so the catch knows where delivery stopped: if the second of three
  // records throws, i is 1 and only the third is requeued.
  size_t i = 0;
  try {
    for (; i < s.working.size(); ++i) {
      std::unique_ptr<AsyncMsgInfoBase> record = std::move(s.working[i]);
      if (!s.table.count(record->eventType)) continue;  // its id was forgotten meanwhile
      record->Execute();
      ReturnToPool(std::move(record));
    }
  } catch (...) {
    // What the failing listener's pass did not reach goes first in the next pass.
    s.queue.insert(s.queue.begin(),
                   std::make_move_iterator(s.working.begin() + static_cast<std::ptrdiff_t>(i + 1)),
                   std::make_move_iterator(s.working.end()));
    s.working.clear();
    // Must be cleared before rethrowing, or every later pass would return at once.
    s.delivering = false;
    throw;
  }
  s.working.clear();
  s.delivering = false;
}

void Messenger::Reset() {
  State& s = S();
  s.table.clear();
  s.permanentMessages.clear();
  s.queue.clear();
  s.pool.clear();
}

Messenger::BroadcastException Messenger::CreateBroadcastSignatureException(uint32_t id) {
  return BroadcastException(Text::Format(
      "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", id));
}

// Also true for an entry without a holder, which adding an empty handler can leave.
bool Messenger::HasEntry(uint32_t id) {
  return S().table.count(id) != 0;
}

size_t Messenger::QueuedCount() {
  return S().queue.size();
}

bool Messenger::HasSpareRecord(uint32_t id) {
  auto& pool = S().pool;
  auto it = pool.find(id);
  // Taking a spare leaves a null pointer under its id, so finding the key is not enough.
  return it != pool.end() && it->second != nullptr;
}

}  // namespace game
