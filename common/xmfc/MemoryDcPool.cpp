/*
 * Recycles memory device contexts through a queue: Take removes from the front and hands over
 * ownership, Return appends at the back. A toolkit module empties the queue at shutdown.
 */
#include "common/xmfc/MemoryDcPool.h"

#include <wx/dcmemory.h>
#include <wx/module.h>

MemoryDcPool& MemoryDcPool::Instance() {
  static MemoryDcPool pool;
  return pool;
}

// Defined here, where wxMemoryDC is a complete type; the header only declares it, and deleting the
// queued contexts needs the full class.
MemoryDcPool::~MemoryDcPool() = default;

std::unique_ptr<wxMemoryDC> MemoryDcPool::Take() {
  if (idle_.empty()) {
    ++created_;
    return std::make_unique<wxMemoryDC>();
  }
  std::unique_ptr<wxMemoryDC> context = std::move(idle_.front());
  idle_.pop_front();
  return context;
}

void MemoryDcPool::Return(std::unique_ptr<wxMemoryDC> context) {
  idle_.push_back(std::move(context));
}

void MemoryDcPool::Drain() {
  idle_.clear();
}

namespace {

// Drains the pool while the toolkit is still there to delete the contexts.
class MemoryDcPoolModule : public wxModule {
public:
  bool OnInit() override { return true; }
  void OnExit() override { MemoryDcPool::Instance().Drain(); }

private:
  wxDECLARE_DYNAMIC_CLASS(MemoryDcPoolModule);
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MemoryDcPoolModule, wxModule);
