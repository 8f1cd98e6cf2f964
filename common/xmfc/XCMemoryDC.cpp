/*
 * Takes a context from the shared pool and gives it back with its bitmap deselected.
 */
#include "common/xmfc/XCMemoryDC.h"

#include "common/xmfc/MemoryDcPool.h"

XCMemoryDC::XCMemoryDC() : context_(MemoryDcPool::Instance().Take()) {}

XCMemoryDC::~XCMemoryDC() {
  SelectInitialBitmap();
  MemoryDcPool::Instance().Return(std::move(context_));
}

void XCMemoryDC::SelectInitialBitmap() {
  context_->SelectObject(wxNullBitmap);
}
