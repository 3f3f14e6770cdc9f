/*
 * Keeps refresh functions in two independent tables and decides when they run. An ordinary ask
 * only posts runRefresh to the main task queue, which later walks the functions by serial number.
 * byControl_ leads from a control to its serial and bySerial_ holds the function, so the two must
 * change together. Special functions skip the queue and run inside the call that names them.
 */
#include "component/ui/UIRefreshTable.h"

#include <vector>

#include "component/ui/UIBase.h"
#include "engine/core/TaskQueue.h"

namespace kx {

void UIRefreshTable::registerUIRefreshFunction(const UIBase* control, RefreshFunction function) {
  if (!control || !function) return;
  auto shared = std::make_shared<RefreshFunction>(std::move(function));
  // A replacement goes in under the old serial: with A at 0 and B at 1, refiling A keeps 0, so A
  // still runs before B.
  if (auto it = byControl_.find(control); it != byControl_.end()) {
    bySerial_[it->second].function = std::move(shared);
    return;
  }
  const uint64_t serial = nextSerial_++;
  bySerial_[serial] = {control, std::move(shared)};
  byControl_[control] = serial;
}

void UIRefreshTable::removeUIRefreshFunction(const UIBase* control) {
  auto it = byControl_.find(control);
  if (it == byControl_.end()) return;
  bySerial_.erase(it->second);
  byControl_.erase(it);
}

void UIRefreshTable::callUIRefreshFunctions() {
  if (pending_) return;
  pending_ = true;
  const uint64_t generation = generation_;
  // Lets the task learn that the table is gone before it touches any member.
  std::weak_ptr<void> alive = watcher_.watch();
  engine::TaskQueue::main().post([this, alive, generation] {
    if (!alive.expired()) runRefresh(generation);
  });
}

void UIRefreshTable::runRefresh(uint64_t generation) {
  // A task posted at generation 0 stops here once a clear has made it 1. It leaves pending_ alone,
  // since the flag may by now belong to a newer ask.
  if (generation != generation_) return;
  // Cleared first: a function that asks for a refresh gets one on the next turn instead of none.
  pending_ = false;
  // Only the entries filed before the refresh began, each looked up again before its call, since an
  // earlier function may have dropped it (a control it removed left the scene).
  std::vector<uint64_t> serials;
  serials.reserve(bySerial_.size());
  for (const auto& [serial, entry] : bySerial_) serials.push_back(serial);
  for (uint64_t serial : serials) {
    auto it = bySerial_.find(serial);
    if (it == bySerial_.end()) continue;
    // Held while it runs: the function may replace or drop itself.
    const std::shared_ptr<RefreshFunction> function = it->second.function;
    (*function)();
    // The function just called may have cleared the tables, which makes the rest of the collected
    // serials stale.
    if (generation != generation_) return;
  }
}

void UIRefreshTable::registerSpecialUIRefreshFunction(const UIBase* control, RefreshFunction function) {
  if (!control || !function) return;
  special_[{control->getFormName(), control->getElementName()}] = {
      control, std::make_shared<RefreshFunction>(std::move(function))};
}

void UIRefreshTable::registerSpecialUIRefreshFunction(std::string_view form, std::string_view element,
                                                      RefreshFunction function) {
  if (!function) return;
  special_[{std::string(form), std::string(element)}] = {nullptr,
                                                         std::make_shared<RefreshFunction>(std::move(function))};
}

void UIRefreshTable::removeSpecialUIRefreshFunction(std::string_view form, std::string_view element) {
  special_.erase({std::string(form), std::string(element)});
}

void UIRefreshTable::removeSpecialUIRefreshFunctions(const UIBase* owner) {
  // Entries filed by name alone have a null owner, so a null argument would otherwise erase them
  // all.
  if (!owner) return;
  std::erase_if(special_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void UIRefreshTable::callSpecialUIRefreshFunctions(std::string_view form, std::string_view element) {
  auto it = special_.find({std::string(form), std::string(element)});
  if (it == special_.end()) return;
  // This copy keeps the function alive if it removes or replaces its own entry while running.
  const std::shared_ptr<RefreshFunction> function = it->second.function;
  (*function)();
}

bool UIRefreshTable::hasSpecialUIRefreshFunction(std::string_view form, std::string_view element) const {
  return special_.count({std::string(form), std::string(element)}) != 0;
}

void UIRefreshTable::clearRefreshTables() {
  bySerial_.clear();
  byControl_.clear();
  special_.clear();
  pending_ = false;
  // nextSerial_ is not reset with the rest, so a serial from before the clear can't match an entry
  // filed after it.
  ++generation_;
}

}  // namespace kx
